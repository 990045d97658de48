/*
 * Turns the contact points Bullet found in a step into begin, stay and end events for pairs of
 * colliders, and hands these to the components that listen. Gather runs after the step: for each
 * recorded pair of objects, Update compares the colliders that touch now with the stored pairs and
 * queues the differences. Deliver later empties that queue and adds the stays of trigger pairs,
 * which are never queued. A stored pair is held in three places (the list, the map by key and the
 * contacts of both colliders), so it is made and removed through Add and Erase. Callbacks may
 * change all of this, so delivery works on copies and checks again before it calls.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/PhysicsObject.h"
#include "engine/physics/detail/Scene.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

namespace engine::physdetail {
namespace {

// Solids count as touching up to this gap, in metres; triggers only when they overlap.
constexpr float kTouchDistance = 0.01f;

// A body that the simulation moves reports the velocity stored before the step, because the solver
// may already have stopped or turned it by the time contacts are read. A collider without a body
// counts as standing still.
btVector3 VelocityOf(const ColliderProxy& c) {
  if (c.body == nullptr) return btVector3(0, 0, 0);
  return c.body->IsKinematic() ? c.body->rigid->getLinearVelocity() : c.body->velocityBeforeStep;
}

Ref<Rigidbody> BodyRef(const ColliderProxy& c) {
  return c.body != nullptr ? Ref<Rigidbody>(&c.body->body) : Ref<Rigidbody>();
}

Component::ContactHook HookOf(ContactTracker::Kind kind) {
  switch (kind) {
    case ContactTracker::Kind::TriggerEnter:
      return Component::ContactHook::TriggerEnter;
    case ContactTracker::Kind::TriggerStay:
      return Component::ContactHook::TriggerStay;
    case ContactTracker::Kind::TriggerExit:
      return Component::ContactHook::TriggerExit;
    case ContactTracker::Kind::CollisionEnter:
      return Component::ContactHook::CollisionEnter;
    case ContactTracker::Kind::CollisionStay:
      return Component::ContactHook::CollisionStay;
    case ContactTracker::Kind::CollisionExit:
      break;
  }
  // CollisionExit leaves the switch to arrive here, so the function returns a value on any path.
  return Component::ContactHook::CollisionExit;
}

/// Whether any component of `object` overrides `hook`, enabled or not.
bool AnyHears(const Object& object, Component::ContactHook hook) {
  for (size_t i = 0; i < object.ComponentCount(); ++i) {
    if (object.ComponentAt(i).Hears(hook)) return true;
  }
  return false;
}

/// Whether an event of `hook` to this collider reaches any component: on its object or its body's.
bool SideHears(const ColliderProxy& c, Component::ContactHook hook) {
  // The collider's own object is asked first; the body's object matters too, because Send passes
  // the event on to it.
  if (AnyHears(c.collider.GetObject(), hook)) return true;
  return c.body != nullptr && AnyHears(c.body->body.GetObject(), hook);
}

}  // namespace

ContactTracker::~ContactTracker() = default;

// The two may come in either order: sorted by serial, colliders 7 and 3 give the key {3, 7} both
// ways, the same order Add stores.
ContactPair* ContactTracker::Find(const ColliderProxy& a, const ColliderProxy& b) const {
  const ColliderProxy* lo = a.serial < b.serial ? &a : &b;
  const ColliderProxy* hi = a.serial < b.serial ? &b : &a;
  auto it = byKey_.find(Key{lo, hi});
  return it == byKey_.end() ? nullptr : it->second;
}

// Expects that these two have no pair yet, since the map entry would be overwritten while the
// older pair stayed in the list. Update calls it for touches it could not match to a stored pair.
ContactPair& ContactTracker::Add(ColliderProxy& a, ColliderProxy& b, bool trigger, uint64_t step) {
  auto pair = std::make_unique<ContactPair>();
  pair->a = a.serial < b.serial ? &a : &b;
  pair->b = a.serial < b.serial ? &b : &a;
  pair->trigger = trigger;
  pair->enteredStep = step;
  // The size before the push is the slot the pair is about to take; Erase relies on it.
  pair->index = pairs_.size();
  // The pair lives on the heap, so this reference and the pointers stored below stay valid when
  // the owning pointer moves into the list, and when the list grows.
  ContactPair& ref = *pair;
  byKey_[Key{ref.a, ref.b}] = &ref;
  ref.a->contacts.push_back(&ref);
  ref.b->contacts.push_back(&ref);
  pairs_.push_back(std::move(pair));
  return ref;
}

// Frees the pair, so callers copy what they need from it first. It also edits both colliders'
// contacts, so it must not run while one of those lists is being walked.
void ContactTracker::Erase(ContactPair& pair) {
  byKey_.erase(Key{pair.a, pair.b});
  std::erase(pair.a->contacts, &pair);
  std::erase(pair.b->contacts, &pair);
  // Copied because the pair may be destroyed by the move below. The last pair fills the gap: with
  // five pairs, erasing index 1 moves the pair at 4 to 1 and rewrites its index.
  size_t index = pair.index;
  if (index + 1 != pairs_.size()) {
    pairs_[index] = std::move(pairs_.back());
    pairs_[index]->index = index;
  }
  pairs_.pop_back();
}

// Must run before the recorded entries go stale for good: each is used once and the list is
// emptied at the end.
void ContactTracker::Gather(uint64_t step, btOverlappingPairCache& pairs) {
  for (const Processed& p : processed_) {
    // The stored address is used only if no pair came or went since it was recorded. Otherwise the
    // pair is looked up by its proxies, and null means it is gone.
    btBroadphasePair* pair = p.changes == pairChanges_ ? p.pair : pairs.findPair(p.proxy0, p.proxy1);
    if (pair == nullptr) continue;
    PhysicsObject* x = PhysicsObject::Of(static_cast<btCollisionObject*>(pair->m_pProxy0->m_clientObject));
    PhysicsObject* y = PhysicsObject::Of(static_cast<btCollisionObject*>(pair->m_pProxy1->m_clientObject));
    if (x == nullptr || y == nullptr) continue;
    // A rejected pair is passed without its algorithm, so Update finds no touches and ends
    // whatever the two objects had between them.
    Update(*x, *y, p.rejected ? nullptr : pair->m_algorithm, step);
  }
  processed_.clear();
}

// Works in three passes: collect the touching colliders, match them against the stored pairs, then
// add those left over. A null algorithm skips the first pass, which ends all pairs between x and
// y.
void ContactTracker::Update(PhysicsObject& x, PhysicsObject& y, btCollisionAlgorithm* algorithm, uint64_t step) {
  touches_.clear();
  if (algorithm != nullptr) {
    btManifoldArray manifolds;
    algorithm->getAllContactManifolds(manifolds);
    for (int m = 0; m < manifolds.size(); ++m) {
      btPersistentManifold& manifold = *manifolds[m];
      // Bullet may hold the two objects in the other order than x and y. The point's indices
      // follow the manifold's order, so the objects are sorted to match before the lookup.
      bool xFirst = manifold.getBody0() == x.object;
      PhysicsObject& first = xFirst ? x : y;
      PhysicsObject& second = xFirst ? y : x;
      for (int i = 0; i < manifold.getNumContacts(); ++i) {
        const btManifoldPoint& point = manifold.getContactPoint(i);
        ColliderProxy* c0 = first.ColliderAt(point.m_index0);
        ColliderProxy* c1 = second.ColliderAt(point.m_index1);
        if (c0 == nullptr || c1 == nullptr) continue;
        bool trigger = c0->IsTrigger() || c1->IsTrigger();
        // A gap of 0.005 counts as touching for two solids but not when one of them is a trigger.
        if (point.getDistance() > (trigger ? 0.0f : kTouchDistance)) continue;
        // Asked for the two colliders and not for the objects, because a body can carry several
        // colliders with different settings.
        if (!scene_.Meet(*c0, *c1)) continue;
        // Ordered by serial like a stored pair, so the passes below can compare a with a and b
        // with b.
        ColliderProxy* a = c0->serial < c1->serial ? c0 : c1;
        ColliderProxy* b = a == c0 ? c1 : c0;
        auto touch =
            std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.a == a && t.b == b; });
        if (touch == touches_.end()) {
          touches_.push_back(Touch{a, b, {}, {}});
          // The push may have moved the array, so the iterator is taken anew.
          touch = touches_.end() - 1;
          if (!trigger) {
            // Each side is told about the other one, with the velocity seen from its own side: if
            // a moves at (3, 0, 0) and b at (1, 0, 0), forA gets (2, 0, 0) and forB (-2, 0, 0).
            btVector3 relative = VelocityOf(*a) - VelocityOf(*b);
            touch->forA.collider = Ref<Collider>(&b->collider);
            touch->forA.rigidbody = BodyRef(*b);
            touch->forA.relativeVelocity = ToVec(relative);
            touch->forB.collider = Ref<Collider>(&a->collider);
            touch->forB.rigidbody = BodyRef(*a);
            touch->forB.relativeVelocity = -ToVec(relative);
          }
        }
        // For a trigger it is enough to know that the two touch; points and impulses are gathered
        // for solids.
        if (trigger) continue;
        // Bullet's normal points from the second object towards the first.
        Vec3 towardsC0 = ToVec(point.m_normalWorldOnB);
        // c0 may be either a or b, so the sign is flipped when it is b.
        Vec3 towardsA = a == c0 ? towardsC0 : -towardsC0;
        // Halfway between the points on the two surfaces, so both sides report the same place.
        Vec3 where = ToVec((point.m_positionWorldOnA + point.m_positionWorldOnB) * 0.5f);
        float separation = point.getDistance();
        touch->forA.contacts.push_back(ContactPoint{where, towardsA, separation, &a->collider, &b->collider});
        touch->forB.contacts.push_back(ContactPoint{where, -towardsA, separation, &b->collider, &a->collider});
        // Sums the impulse along the normal over all points, without friction. The two sides get
        // equal and opposite sums.
        touch->forA.impulse += towardsA * point.getAppliedImpulse();
        touch->forB.impulse -= towardsA * point.getAppliedImpulse();
      }
    }
  }

  // What was touching before and is no longer ends; what touches now begins or goes on.
  std::vector<ContactPair*> ended;
  for (ColliderProxy* c : x.colliders) {
    for (ContactPair* pair : c->contacts) {
      ColliderProxy* other = pair->a == c ? pair->b : pair->a;
      // The collider may also touch colliders of other objects; those pairs are not judged by this
      // call.
      if (other->host != &y) continue;
      auto touch = std::find_if(touches_.begin(), touches_.end(),
                                [&](const Touch& t) { return t.a == pair->a && t.b == pair->b; });
      if (touch == touches_.end()) {
        // Collected first and erased after the loop, because Erase would change the contacts being
        // walked.
        ended.push_back(pair);
      } else if (!pair->trigger) {
        // The touch's data is moved into the event, and its colliders are read before the mark
        // below clears one of them.
        queued_.push_back(Event{Kind::CollisionStay, &touch->a->collider, &touch->b->collider, std::move(touch->forA),
                                std::move(touch->forB)});
        touch->a = nullptr;  // handled
      } else {
        // A trigger pair that goes on queues nothing here, since Deliver creates its stays. The
        // mark keeps the last pass from adding the pair a second time.
        touch->a = nullptr;
      }
    }
  }
  for (ContactPair* pair : ended) {
    // The flag stored when the pair began decides the kind, so an exit matches its enter even if a
    // collider's trigger setting has changed since.
    bool trigger = pair->trigger;
    // Built before Erase, which frees the pair. A solid exit names the other collider and body but
    // carries no points, impulse or velocity.
    Event exit{trigger ? Kind::TriggerExit : Kind::CollisionExit, &pair->a->collider, &pair->b->collider, {}, {}};
    if (!trigger) {
      exit.forA.collider = exit.b;
      exit.forA.rigidbody = BodyRef(*pair->b);
      exit.forB.collider = exit.a;
      exit.forB.rigidbody = BodyRef(*pair->a);
    }
    Erase(*pair);
    queued_.push_back(std::move(exit));
  }
  for (Touch& touch : touches_) {
    if (touch.a == nullptr) continue;
    bool trigger = touch.a->IsTrigger() || touch.b->IsTrigger();
    // The step is stored with the pair so that Deliver does not send a stay in the same step as
    // the enter.
    Add(*touch.a, *touch.b, trigger, step);
    queued_.push_back(Event{trigger ? Kind::TriggerEnter : Kind::CollisionEnter, &touch.a->collider, &touch.b->collider,
                            std::move(touch.forA), std::move(touch.forB)});
  }
}

void ContactTracker::PairRemoved(btBroadphaseProxy& p0, btBroadphaseProxy& p1, PhysicsObject* x, PhysicsObject* y) {
  // Counted even when the objects are not ours, since any removal can shift the array that
  // recorded addresses point into.
  ++pairChanges_;
  // Its proxies may be freed before the gathering; what the pair touched ends here instead.
  std::erase_if(processed_, [&](const Processed& p) {
    // The two proxies may have been recorded in either order.
    return (p.proxy0 == &p0 && p.proxy1 == &p1) || (p.proxy0 == &p1 && p.proxy1 == &p0);
  });
  if (x == nullptr || y == nullptr) return;
  std::vector<ContactPair*> ended;
  for (ColliderProxy* c : x->colliders) {
    for (ContactPair* pair : c->contacts) {
      ColliderProxy* other = pair->a == c ? pair->b : pair->a;
      // Found through the hosts, so both colliders must still have their host set when Bullet
      // drops the pair.
      if (other->host == y) ended.push_back(pair);
    }
  }
  for (ContactPair* pair : ended) {
    Event exit{pair->trigger ? Kind::TriggerExit : Kind::CollisionExit, &pair->a->collider, &pair->b->collider, {}, {}};
    if (!pair->trigger) {
      exit.forA.collider = exit.b;
      exit.forA.rigidbody = BodyRef(*pair->b);
      exit.forB.collider = exit.a;
      exit.forB.rigidbody = BodyRef(*pair->a);
    }
    Erase(*pair);
    queued_.push_back(std::move(exit));
  }
}

// Each Erase shortens this collider's contacts, so the loop takes the last one until none is left.
// The exits are returned and not queued, which leaves the moment of sending to the caller.
std::vector<ContactTracker::Event> ContactTracker::TakeContacts(ColliderProxy& collider) {
  std::vector<Event> exits;
  while (!collider.contacts.empty()) {
    ContactPair& pair = *collider.contacts.back();
    Event exit{pair.trigger ? Kind::TriggerExit : Kind::CollisionExit, &pair.a->collider, &pair.b->collider, {}, {}};
    if (!pair.trigger) {
      exit.forA.collider = exit.b;
      exit.forA.rigidbody = BodyRef(*pair.b);
      exit.forB.collider = exit.a;
      exit.forB.rigidbody = BodyRef(*pair.a);
    }
    Erase(pair);
    exits.push_back(std::move(exit));
  }
  return exits;
}

// Sends without looking for the pair, unlike Deliver for an enter or stay, because events from
// TakeContacts belong to pairs already erased.
void ContactTracker::SendNow(const std::vector<Event>& events) {
  for (const Event& event : events) Send(event);
}

void ContactTracker::Deliver(uint64_t step) {
  // Taken out of the member first: a callback can end pairs and so queue more events, which then
  // wait for the next Deliver and do not disturb this loop.
  auto events = std::move(queued_);
  queued_.clear();
  for (const Event& event : events) {
    // The pair of an exit was erased before the exit was queued, so looking for it would drop
    // every exit.
    bool ending = event.kind == Kind::TriggerExit || event.kind == Kind::CollisionExit;
    // What began or went on is told only while the pair still exists: a callback may have ended it.
    if (!ending) {
      Collider* a = event.a.TryGet();
      Collider* b = event.b.TryGet();
      if (a == nullptr || b == nullptr || !a->proxy_ || !b->proxy_ || Find(*a->proxy_, *b->proxy_) == nullptr) {
        continue;
      }
    }
    Send(event);
  }
  struct Stay {
    Ref<Collider> a;
    Ref<Collider> b;
  };
  // Most trigger pairs touch nothing that listens to a stay (a blow's volume on the terrain, a pickup's range on a
  // tree): those cost no lookup and no call.
  scene_.Sync();
  // Copied as references before the first call, since a callback may add or erase entries of
  // pairs_.
  std::vector<Stay> stays;
  for (const auto& pair : pairs_) {
    // A pair that began in this step has had its enter; its stays start with the next step.
    if (!pair->trigger || pair->enteredStep == step) continue;
    if (!SideHears(*pair->a, Component::ContactHook::TriggerStay) &&
        !SideHears(*pair->b, Component::ContactHook::TriggerStay)) {
      continue;
    }
    stays.push_back(Stay{&pair->a->collider, &pair->b->collider});
  }
  for (const Stay& stay : stays) {
    Collider* a = stay.a.TryGet();
    Collider* b = stay.b.TryGet();
    // An earlier stay's callback may have destroyed a collider, taken it out of the world or ended
    // this pair.
    if (a == nullptr || b == nullptr || !a->proxy_ || !b->proxy_ || Find(*a->proxy_, *b->proxy_) == nullptr) continue;
    Send(Event{Kind::TriggerStay, stay.a, stay.b, {}, {}});
  }
}

// Runs once from each side: a hears of b with forA, then b hears of a with forB.
void ContactTracker::Send(const Event& event) {
  for (int side = 0; side < 2; ++side) {
    const Ref<Collider>& self = side == 0 ? event.a : event.b;
    const Ref<Collider>& other = side == 0 ? event.b : event.a;
    const Collision& collision = side == 0 ? event.forA : event.forB;
    Collider* receiver = self.TryGet();
    // Tested for each side anew, because callbacks of the first side may have destroyed either
    // collider.
    if (receiver == nullptr || !other) continue;
    // The collider's own object, and the body's when the collider sits below it.
    Object& own = receiver->GetObject();
    SendTo(own, event.kind, other, collision);
    Rigidbody* body = receiver->AttachedRigidbody();
    // The second call is left out when body and collider share an object, which would otherwise
    // hear the event twice. The other collider is tested again because the first call may have
    // destroyed it.
    if (body != nullptr && &body->GetObject() != &own && other) SendTo(body->GetObject(), event.kind, other, collision);
  }
}

void ContactTracker::SendTo(Object& receiver, Kind kind, const Ref<Collider>& other, const Collision& collision) {
  const Component::ContactHook hook = HookOf(kind);
  // Asks for listeners before anything is copied, so an object that does not listen costs little.
  if (!AnyHears(receiver, hook) || !receiver.ActiveInHierarchy()) return;
  Runtime& runtime = receiver.GetRuntime();
  // The listeners are copied as references, since a callback may add, remove or destroy components
  // of this object.
  std::vector<Ref<Component>> components;
  components.reserve(receiver.ComponentCount());
  for (size_t i = 0; i < receiver.ComponentCount(); ++i) {
    Component& c = receiver.ComponentAt(i);
    if (c.Hears(hook)) components.emplace_back(&c);
  }
  for (const Ref<Component>& ref : components) {
    Component* c = ref.TryGet();
    Collider* o = other.TryGet();
    if (c == nullptr || o == nullptr || !c->IsActiveAndEnabled()) continue;
    // A component hears its first event only after its start.
    if (!c->HasStarted()) runtime.DrainStarts();
    // Draining the starts runs other code, which may destroy or disable this component. The
    // reference is tested first, because c must not be touched once the component is gone.
    if (!ref || !c->HasStarted() || !c->IsActiveAndEnabled()) continue;
    // Trigger callbacks receive the other collider itself, solid ones the collision record of the
    // receiving side.
    switch (kind) {
      case Kind::TriggerEnter:
        runtime.Guarded("OnTriggerEnter", [&] { c->OnTriggerEnter(*o); });
        break;
      case Kind::TriggerStay:
        runtime.Guarded("OnTriggerStay", [&] { c->OnTriggerStay(*o); });
        break;
      case Kind::TriggerExit:
        runtime.Guarded("OnTriggerExit", [&] { c->OnTriggerExit(*o); });
        break;
      case Kind::CollisionEnter:
        runtime.Guarded("OnCollisionEnter", [&] { c->OnCollisionEnter(collision); });
        break;
      case Kind::CollisionStay:
        runtime.Guarded("OnCollisionStay", [&] { c->OnCollisionStay(collision); });
        break;
      case Kind::CollisionExit:
        runtime.Guarded("OnCollisionExit", [&] { c->OnCollisionExit(collision); });
        break;
    }
  }
}

}  // namespace engine::physdetail
