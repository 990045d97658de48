#include "engine/physics/detail/Scene.h"

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>

#include <algorithm>
#include <stdexcept>

#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BodyProxy.h"
#include "engine/physics/detail/ColliderProxy.h"
#include "engine/physics/detail/Convert.h"
#include "engine/physics/detail/JointProxy.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace engine::physdetail {

Scene* Scene::current_ = nullptr;

namespace {

// Up to this many bodies in the world, a wake goes through them rather than through the broadphase.
constexpr size_t kScanBodiesToWake = 64;
// A transform still showing the pose we wrote (within these) was not moved by anyone else.
constexpr float kSamePositionSquared = 1e-10f;
constexpr float kSameRotationDot = 0.9999999f;

float Combine(PhysicsMaterial::Combine rule, float a, float b) {
  switch (rule) {
    case PhysicsMaterial::Combine::Minimum:
      return std::min(a, b);
    case PhysicsMaterial::Combine::Multiply:
      return a * b;
    case PhysicsMaterial::Combine::Maximum:
      return std::max(a, b);
    case PhysicsMaterial::Combine::Average:
      break;
  }
  return (a + b) * 0.5f;
}

const PhysicsMaterial* MaterialOf(const btCollisionObject* object) {
  PhysicsObject* record = PhysicsObject::Of(object);
  if (record == nullptr || record->colliders.empty()) return nullptr;
  return &record->colliders.front()->collider.Material();
}

// The stronger rule of the two decides, in the order of the enumeration.
btScalar CombinedFriction(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicsMaterial* ma = MaterialOf(a);
  const PhysicsMaterial* mb = MaterialOf(b);
  if (ma == nullptr || mb == nullptr) return a->getFriction() * b->getFriction();
  return Combine(std::max(ma->frictionCombine, mb->frictionCombine), ma->friction, mb->friction);
}

btScalar CombinedRestitution(const btCollisionObject* a, const btCollisionObject* b) {
  const PhysicsMaterial* ma = MaterialOf(a);
  const PhysicsMaterial* mb = MaterialOf(b);
  if (ma == nullptr || mb == nullptr) return a->getRestitution() * b->getRestitution();
  return Combine(std::max(ma->bounceCombine, mb->bounceCombine), ma->bounciness, mb->bounciness);
}

struct Waker : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (BodyProxy* body = BodyProxy::Of(object); body != nullptr && !body->IsKinematic()) object->activate();
    return true;
  }
};

bool SamePose(const btVector3& p, const btQuaternion& q, const btVector3& writtenP, const btQuaternion& writtenQ,
              bool& moved, bool& turned) {
  moved = (p - writtenP).length2() > kSamePositionSquared;
  turned = std::abs(q.dot(writtenQ)) < kSameRotationDot;
  return !moved && !turned;
}

/// Whether contact algorithms made for `before` serve `after` as well.
bool SameConvexType(const Shape* before, const Shape& after) {
  return before != nullptr && before->IsConvex() && after.IsConvex() &&
         before->Get()->getShapeType() == after.Get()->getShapeType();
}

}  // namespace

// --- Bullet's hooks ---

/// Decides for each pair in each step whether Bullet works it out (one side awake), leaves it as it was (both
/// rest: its contacts keep their last state) or clears it (the filters keep it apart now).
class Scene::Dispatcher : public btCollisionDispatcher {
 public:
  enum class Decision { Process, Rest, Reject };

  Dispatcher(btCollisionConfiguration* configuration, Scene& scene)
      : btCollisionDispatcher(configuration), scene_(scene) {}

  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    PhysicsObject* x = PhysicsObject::Of(a);
    PhysicsObject* y = PhysicsObject::Of(b);
    if (x == nullptr || y == nullptr) {
      decision = Decision::Process;
    } else if (!scene_.CanMeet(*x, *y)) {
      decision = Decision::Reject;
    } else {
      uint64_t step = scene_.NextStep();
      decision = x->IsAwake(step) || y->IsAwake(step) ? Decision::Process : Decision::Rest;
    }
    return decision == Decision::Process;
  }

  Decision decision = Decision::Process;

 private:
  Scene& scene_;
};

/// Keeps pairs out of the broadphase that can never matter: two solids that nothing moves, or parts of one body.
class Scene::PairFilter : public btOverlapFilterCallback {
 public:
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    PhysicsObject* x = PhysicsObject::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    PhysicsObject* y = PhysicsObject::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    if (x == nullptr || y == nullptr) return true;
    if (x->body != nullptr && x->body == y->body) return false;
    return x->kind == PhysicsObject::Kind::Body || y->kind == PhysicsObject::Kind::Body || x->HasTrigger() ||
           y->HasTrigger();
  }
};

/// Hears Bullet add a pair, which may move its pair list, and drop one, which ends whatever contact the pair had.
class Scene::PairWatcher : public btOverlappingPairCallback {
 public:
  explicit PairWatcher(Scene& scene) : scene_(scene) {}
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) override {
    scene_.contacts_.PairAdded();
    return nullptr;
  }
  void* removeOverlappingPair(btBroadphaseProxy* p0, btBroadphaseProxy* p1, btDispatcher*) override {
    PhysicsObject* x = PhysicsObject::Of(static_cast<btCollisionObject*>(p0->m_clientObject));
    PhysicsObject* y = PhysicsObject::Of(static_cast<btCollisionObject*>(p1->m_clientObject));
    scene_.contacts_.PairRemoved(*p0, *p1, x, y);
    return nullptr;
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}

 private:
  Scene& scene_;
};

/// The first solid in the way of a fast body's sweep: not the body itself, not a trigger, nothing that the
/// filters keep apart from it, and nothing it is moving away from.
class SweepBlocker : public btCollisionWorld::ClosestConvexResultCallback {
 public:
  SweepBlocker(btRigidBody& body, const btVector3& to, btDispatcher& dispatcher)
      : ClosestConvexResultCallback(body.getWorldTransform().getOrigin(), to), body_(body), dispatcher_(dispatcher) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (other == &body_ || !other->hasContactResponse()) return false;
    return dispatcher_.needsCollision(&body_, other) && dispatcher_.needsResponse(&body_, other);
  }

  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
    if (result.m_hitCollisionObject == &body_ || !result.m_hitCollisionObject->hasContactResponse()) return 1;
    btVector3 motion = m_convexToWorld - m_convexFromWorld;
    if (result.m_hitNormalLocal.dot(motion) >= -allowedPenetration) return 1;
    return ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  btScalar allowedPenetration = 0;

 private:
  btRigidBody& body_;
  btDispatcher& dispatcher_;
};

/// Islands over the bodies only. Bullet's own pass walks every collision object each step, static ones too,
/// just to skip them; this one walks the world's bodies, so resting scenery costs nothing per step. Static
/// objects keep the island tag -1 they are made with, which is all that pass gave them.
class Scene::Islands : public btSimulationIslandManager {
 public:
  void updateActivationState(btCollisionWorld* world, btDispatcher* dispatcher) override {
    const auto& bodies = static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    int index = 0;
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* body = bodies[i];
      if (!body->isStaticOrKinematicObject()) body->setIslandTag(index++);
      body->setCompanionId(-1);
      body->setHitFraction(1);
    }
    initUnionFind(index);
    findUnions(dispatcher, world);
  }

  void storeIslandActivationState(btCollisionWorld* world) override {
    const auto& bodies = static_cast<btDiscreteDynamicsWorld*>(world)->getNonStaticRigidBodies();
    int index = 0;
    for (int i = 0; i < bodies.size(); ++i) {
      btRigidBody* body = bodies[i];
      if (!body->isStaticOrKinematicObject()) {
        body->setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = body->getWorldArrayIndex();
        body->setCompanionId(-1);
        ++index;
      } else {
        body->setIslandTag(-1);
        body->setCompanionId(-2);
      }
    }
  }
};

/// The dynamics world with its per-step passes over bodies only: bounds, kinematic velocities and islands.
/// Static and attached objects update their bounds when they are moved.
class Scene::Simulation : public btDiscreteDynamicsWorld {
 public:
  Simulation(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
             btCollisionConfiguration* configuration)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration) {
    // Bullet allocates its island manager this way and frees it this way in its destructor.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands();
  }

  void updateAabbs() override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->isActive()) updateSingleAabb(body);
    }
  }

 protected:
  /// Bullet's integration with its sweep for fast bodies, which Bullet runs only for single convex shapes; a
  /// body's shape here is always a compound, so the sweep is run for any body that asked for it.
  void integrateTransforms(btScalar timeStep) override {
    btTransform predicted;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      body->setHitFraction(1);
      if (!body->isActive() || body->isStaticOrKinematicObject()) continue;
      body->predictIntegratedTransform(timeStep, predicted);
      btScalar motion2 = (predicted.getOrigin() - body->getWorldTransform().getOrigin()).length2();
      if (getDispatchInfo().m_useContinuous && body->getCcdSquareMotionThreshold() > 0 &&
          body->getCcdSquareMotionThreshold() < motion2) {
        SweepBlocker sweep(*body, predicted.getOrigin(), *getDispatcher());
        sweep.allowedPenetration = getDispatchInfo().m_allowedCcdPenetration;
        btSphereShape sphere(body->getCcdSweptSphereRadius());
        btTransform to = predicted;
        to.setBasis(body->getWorldTransform().getBasis());
        convexSweepTest(&sphere, body->getWorldTransform(), to, sweep);
        if (sweep.hasHit() && sweep.m_closestHitFraction < 1) {
          // Stop at the first thing in the way; the contact pushes back in the next step.
          body->setHitFraction(sweep.m_closestHitFraction);
          body->predictIntegratedTransform(timeStep * body->getHitFraction(), predicted);
          body->setHitFraction(0);
        }
      }
      body->proceedToTransform(predicted);
    }
  }

  void saveKinematicState(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getActivationState() != ISLAND_SLEEPING && body->isKinematicObject()) {
        body->saveKinematicState(timeStep);
      }
    }
  }
};

void Scene::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto& ours = static_cast<Dispatcher&>(dispatcher);
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
  Scene& scene = *current_;
  switch (ours.decision) {
    case Dispatcher::Decision::Process:
      scene.contacts_.Record(pair, false);
      break;
    case Dispatcher::Decision::Reject:
      // Points left from before would still push; a pair that never touched has nothing to end.
      if (pair.m_algorithm != nullptr) {
        scene.broadphase_->getOverlappingPairCache()->cleanOverlappingPair(pair, &dispatcher);
        scene.contacts_.Record(pair, true);
      }
      break;
    case Dispatcher::Decision::Rest:
      break;
  }
}

bool Scene::ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b) {
  ColliderProxy* x = ColliderProxy::Of(a);
  ColliderProxy* y = ColliderProxy::Of(b);
  if (x == nullptr || y == nullptr || current_ == nullptr) return true;
  return current_->Meet(*x, *y);
}

// --- life ---

Scene::Scene(Runtime& runtime) : runtime_(runtime), contacts_(*this) {
  if (current_ != nullptr) throw std::logic_error("only one physics world may exist at a time");
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
  dispatcher_->setNearCallback(&Scene::NearCallback);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // The pairs of what moved are looked for once, as the step begins, for everything that moved since the last
  // one, rather than each time a collider is placed: a frame places every walking mob.
  broadphase_->m_deferedcollide = true;
  pairFilter_ = std::make_unique<PairFilter>();
  pairWatcher_ = std::make_unique<PairWatcher>(*this);
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(pairFilter_.get());
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(pairWatcher_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ = std::make_unique<Simulation>(dispatcher_.get(), broadphase_.get(), solver_.get(), configuration_.get());
  world_->setGravity(btVector3(0, PhysicsWorld::kDefaultGravity, 0));
  layerMatrix_.fill(0xffffffffu);

  current_ = this;
  gCompoundChildShapePairCallback = &Scene::ChildPairAllowed;
  gCompoundCompoundChildShapePairCallback = &Scene::ChildPairAllowed;
  gCalculateCombinedFrictionCallback = &CombinedFriction;
  gCalculateCombinedRestitutionCallback = &CombinedRestitution;
  Transform::SetListener(&Scene::OnTransformChanged);
}

Scene::~Scene() {
  Transform::SetListener(nullptr);
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(nullptr);
  for (JointProxy* joint : std::vector<JointProxy*>(joints_)) joint->Unbuild();
  world_.reset();
  gCompoundChildShapePairCallback = nullptr;
  gCompoundCompoundChildShapePairCallback = nullptr;
  gCalculateCombinedFrictionCallback = &btManifoldResult::calculateCombinedFriction;
  gCalculateCombinedRestitutionCallback = &btManifoldResult::calculateCombinedRestitution;
  current_ = nullptr;
}

Vec3 Scene::Gravity() const {
  return ToVec(world_->getGravity());
}

void Scene::SetGravity(Vec3 gravity) {
  world_->setGravity(ToBt(gravity));
  // Bodies without gravity keep none.
  for (BodyProxy* body : bodies_) body->ApplySettings();
}

// --- registration ---

void Scene::Watch(Transform& transform, BodyProxy* body, ColliderProxy* collider) {
  Node& node = nodes_[&transform];
  if (body != nullptr) node.body = body;
  if (collider != nullptr) node.colliders.push_back(collider);
  transform.AddWatcher();
}

void Scene::Unwatch(Transform& transform, BodyProxy* body, ColliderProxy* collider) {
  auto it = nodes_.find(&transform);
  if (it == nodes_.end()) return;
  if (body != nullptr && it->second.body == body) it->second.body = nullptr;
  if (collider != nullptr) std::erase(it->second.colliders, collider);
  if (it->second.body == nullptr && it->second.colliders.empty()) nodes_.erase(it);
  transform.RemoveWatcher();
}

BodyProxy* Scene::FindBody(const Collider& collider) const {
  for (const Object* o = &collider.GetObject(); o != nullptr; o = o->Parent()) {
    if (const Rigidbody* body = o->Get<Rigidbody>(); body != nullptr && body->InWorld() != nullptr) {
      return body->InWorld();
    }
  }
  return nullptr;
}

void Scene::AddCollider(ColliderProxy& collider) {
  if (collider.scene != nullptr) return;
  collider.scene = this;
  Watch(collider.collider.transform(), nullptr, &collider);
  Insert(collider);
}

void Scene::RemoveCollider(ColliderProxy& collider) {
  if (collider.scene != this) return;
  auto exits = contacts_.TakeContacts(collider);
  Extract(collider);
  Unwatch(collider.collider.transform(), nullptr, &collider);
  std::erase(reshaped_, &collider);
  collider.scene = nullptr;
  contacts_.SendNow(exits);
}

void Scene::ShapeChanged(ColliderProxy& collider) {
  collider.MarkShapeDirty();
  if (collider.scene != this) return;
  if (std::find(reshaped_.begin(), reshaped_.end(), &collider) == reshaped_.end()) reshaped_.push_back(&collider);
}

void Scene::Insert(ColliderProxy& collider) {
  Shape* shape = collider.CurrentShape();
  if (shape == nullptr) return;
  shape->Get()->setUserPointer(&collider);
  BodyProxy* body = FindBody(collider.collider);
  collider.body = body;
  collider.syncedStamp = collider.collider.transform().Stamp();
  if (PlaceFor(collider, *shape) == PhysicsObject::Kind::Body) {
    collider.childIndex = static_cast<int>(body->record.colliders.size());
    body->record.colliders.push_back(&collider);
    collider.host = &body->record;
    body->RebuildCompound();
    return;
  }
  auto kind = body != nullptr ? PhysicsObject::Kind::Attached : PhysicsObject::Kind::Static;
  collider.ownRecord = std::make_unique<PhysicsObject>(kind);
  collider.own = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider.own;
  PhysicsObject& record = *collider.ownRecord;
  record.object = &object;
  record.body = body;
  record.colliders.push_back(&collider);
  record.stirredStep = NextStep();
  object.setUserPointer(&record);
  object.setCollisionShape(shape->Get());
  int flags = btCollisionObject::CF_STATIC_OBJECT;
  if (collider.IsTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object.setCollisionFlags(flags);
  object.setFriction(collider.collider.Material().friction);
  object.setRestitution(collider.collider.Material().bounciness);
  btTransform pose = collider.PoseFromTransform();
  if (body != nullptr) {
    collider.offset = body->PoseFromTransform().inverse() * pose;
    pose = body->rigid->getWorldTransform() * collider.offset;
    body->attached.push_back(&collider);
  }
  object.setWorldTransform(pose);
  world_->addCollisionObject(&object);
  object.setActivationState(ISLAND_SLEEPING);
  collider.host = &record;
  if (!collider.IsTrigger()) {
    // Something new to rest on or be pushed by.
    btVector3 aabbMin, aabbMax;
    object.getCollisionShape()->getAabb(pose, aabbMin, aabbMax);
    WakeAround(aabbMin, aabbMax);
  }
}

void Scene::Extract(ColliderProxy& collider) {
  PhysicsObject* host = collider.host;
  if (host == nullptr) return;
  if (host->kind == PhysicsObject::Kind::Body) {
    BodyProxy& body = *host->body;
    std::erase(body.record.colliders, &collider);
    body.RebuildCompound();
  } else {
    btCollisionObject& object = *collider.own;
    btVector3 aabbMin, aabbMax;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), aabbMin, aabbMax);
    world_->removeCollisionObject(&object);
    if (host->kind == PhysicsObject::Kind::Attached) std::erase(host->body->attached, &collider);
    bool solid = !collider.IsTrigger();
    collider.own.reset();
    collider.ownRecord.reset();
    if (solid) WakeAround(aabbMin, aabbMax);  // what rested on it falls
  }
  collider.host = nullptr;
  collider.childIndex = -1;
  collider.body = nullptr;
}

void Scene::Reattach(std::vector<ColliderProxy*> colliders) {
  std::vector<ContactTracker::Event> exits;
  for (ColliderProxy* c : colliders) {
    auto taken = contacts_.TakeContacts(*c);
    exits.insert(exits.end(), taken.begin(), taken.end());
    Extract(*c);
  }
  for (ColliderProxy* c : colliders) {
    if (c->scene == this && c->collider.IsActiveAndEnabled()) Insert(*c);
  }
  contacts_.SendNow(exits);
}

void Scene::AddBody(BodyProxy& body) {
  world_->addRigidBody(body.rigid.get());
  body.ApplySettings();
  bodies_.push_back(&body);
  Transform& transform = body.body.transform();
  Watch(transform, &body, nullptr);
  body.syncedStamp = transform.Stamp();
  body.writtenPosition = body.rigid->getWorldTransform().getOrigin();
  body.writtenRotation = body.rigid->getWorldTransform().getRotation();
  body.record.stirredStep = NextStep();

  // Colliders already in the world below this body now move with it.
  std::vector<ColliderProxy*> claimed;
  for (Collider* c : body.body.GetObject().GetAllInChildren<Collider>()) {
    if (c->proxy_ && c->proxy_->scene == this && c->proxy_->body != &body && FindBody(*c) == &body) {
      claimed.push_back(c->proxy_.get());
    }
  }
  Reattach(claimed);
  // Joints that waited for this body can be made now; made ones keep the frames they were made with.
  for (JointProxy* joint : joints_) {
    if (!joint->constraint) joint->dirty = true;
  }
}

void Scene::RemoveBody(BodyProxy& body) {
  for (JointProxy* joint : std::vector<JointProxy*>(body.joints)) {
    joint->Unbuild();
    joint->dirty = true;
  }
  std::vector<ContactTracker::Event> exits;
  std::vector<ColliderProxy*> carried = body.record.colliders;
  carried.insert(carried.end(), body.attached.begin(), body.attached.end());
  for (ColliderProxy* c : carried) {
    auto taken = contacts_.TakeContacts(*c);
    exits.insert(exits.end(), taken.begin(), taken.end());
    Extract(*c);
  }
  world_->removeRigidBody(body.rigid.get());
  std::erase(bodies_, &body);
  std::erase(pendingBodies_, &body);
  Unwatch(body.body.transform(), &body, nullptr);
  body.body.velocity_ = ToVec(body.rigid->getLinearVelocity());
  body.body.angularVelocity_ = ToVec(body.rigid->getAngularVelocity());
  // Colliders that stay shown become static or move with a body further up.
  for (ColliderProxy* c : carried) {
    if (c->scene == this && c->collider.IsActiveAndEnabled()) Insert(*c);
  }
  contacts_.SendNow(exits);
}

void Scene::AddJoint(JointProxy& joint) {
  joint.scene = this;
  joint.dirty = true;
  joints_.push_back(&joint);
}

void Scene::RemoveJoint(JointProxy& joint) {
  joint.Unbuild();
  std::erase(joints_, &joint);
  joint.scene = nullptr;
}

void Scene::MarkPending(BodyProxy& body) {
  if (body.pending) return;
  body.pending = true;
  pendingBodies_.push_back(&body);
}

void Scene::WakeAround(const btVector3& aabbMin, const btVector3& aabbMax) {
  Waker waker;
  if (bodies_.size() > kScanBodiesToWake) {
    broadphase_->aabbTest(aabbMin, aabbMax, waker);
    return;
  }
  // A moved collider asks this every time, and the bodies are few beside the scenery that the broadphase would
  // walk past for them: each body's own box in the broadphase is tested as the broadphase would test it.
  const btDbvtVolume bounds = btDbvtVolume::FromMM(aabbMin, aabbMax);
  for (BodyProxy* body : bodies_) {
    auto* proxy = static_cast<btDbvtProxy*>(body->rigid->getBroadphaseHandle());
    if (proxy != nullptr && proxy->leaf != nullptr && Intersect(proxy->leaf->volume, bounds)) waker.process(proxy);
  }
}

// --- filtering ---

void Scene::SetLayersCollide(int a, int b, bool collide) {
  uint32_t bitA = Layers::Bit(a), bitB = Layers::Bit(b);
  auto& rowA = layerMatrix_[static_cast<size_t>(a)];
  auto& rowB = layerMatrix_[static_cast<size_t>(b)];
  rowA = collide ? rowA | bitB : rowA & ~bitB;
  rowB = collide ? rowB | bitA : rowB & ~bitA;
}

bool Scene::LayersCollide(int a, int b) const {
  return (layerMatrix_[static_cast<size_t>(a)] & Layers::Bit(b)) != 0;
}

void Scene::Ignore(Collider& a, Collider& b, bool ignore) {
  ColliderProxy& pa = a.Proxy();
  ColliderProxy& pb = b.Proxy();
  std::erase(pa.ignored, &b);
  std::erase(pb.ignored, &a);
  if (ignore && &a != &b) {
    pa.ignored.push_back(&b);
    pb.ignored.push_back(&a);
  }
  // Both are looked at again in the next step, so a pair that just became ignored ends and one that no longer
  // is begins.
  for (ColliderProxy* p : {&pa, &pb}) {
    if (p->host != nullptr) p->host->stirredStep = NextStep();
    if (p->body != nullptr) p->body->WakeUp();
  }
}

bool Scene::Meet(const ColliderProxy& a, const ColliderProxy& b) const {
  return LayersCollide(a.Layer(), b.Layer()) && !a.Ignores(b);
}

bool Scene::CanMeet(const PhysicsObject& x, const PhysicsObject& y) const {
  if (&x == &y) return false;
  if (x.body != nullptr && x.body == y.body) return false;
  if (!x.IsDynamicBody() && !y.IsDynamicBody() && !x.HasTrigger() && !y.HasTrigger()) return false;
  if (x.body == nullptr && y.body == nullptr && !x.colliders.empty() && !y.colliders.empty() &&
      &x.colliders.front()->GetObject().Root() == &y.colliders.front()->GetObject().Root()) {
    return false;  // parts of one static thing
  }
  if (!x.object->checkCollideWith(y.object) || !y.object->checkCollideWith(x.object)) return false;
  for (const ColliderProxy* a : x.colliders) {
    for (const ColliderProxy* b : y.colliders) {
      if (Meet(*a, *b)) return true;
    }
  }
  return false;
}

// --- poses ---

void Scene::OnTransformChanged(Transform& transform, bool reparented) {
  Scene* scene = current_;
  if (scene == nullptr || scene->writing_) return;
  auto& list = reparented ? scene->reparented_ : scene->dirty_;
  Object& object = transform.GetObject();
  if (!list.empty() && list.back().TryGet() == &object) return;
  list.emplace_back(&object);
}

void Scene::WriteTransform(Transform& transform, const btVector3& position, const btQuaternion& rotation) {
  bool was = writing_;
  writing_ = true;
  transform.SetPositionAndRotation(ToVec(position), ToQuat(rotation));
  writing_ = was;
}

void Scene::Teleport(BodyProxy& body, const btTransform& pose) {
  btRigidBody& rigid = *body.rigid;
  rigid.setWorldTransform(pose);
  rigid.setInterpolationWorldTransform(pose);
  body.previousPose = pose;
  rigid.activate(true);
  world_->updateSingleAabb(&rigid);
  body.record.stirredStep = NextStep();
  WriteTransform(body.body.transform(), pose.getOrigin(), pose.getRotation());
  body.writtenPosition = pose.getOrigin();
  body.writtenRotation = pose.getRotation();
  body.settled = true;
  FollowBody(body);
}

void Scene::Sync() {
  // Bringing things up to date can make more to do (a collider that changes body); go until nothing is left.
  while (!dirty_.empty() || !reparented_.empty() || !reshaped_.empty()) {
    auto reparented = std::move(reparented_);
    reparented_.clear();
    for (auto& ref : reparented) {
      if (ref) SyncSubtree(ref->transform(), true);
    }
    auto dirty = std::move(dirty_);
    dirty_.clear();
    for (auto& ref : dirty) {
      if (ref) SyncSubtree(ref->transform(), false);
    }
    auto reshaped = std::move(reshaped_);
    reshaped_.clear();
    for (ColliderProxy* c : reshaped) {
      if (c->scene == this) Reshape(*c);
    }
  }
}

void Scene::SyncSubtree(Transform& root, bool reparented) {
  std::vector<ColliderProxy*> moved;
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    if (auto it = nodes_.find(t); it != nodes_.end()) {
      BodyProxy* body = it->second.body;
      std::vector<ColliderProxy*> colliders = it->second.colliders;
      if (body != nullptr) {
        if (reparented) body->UpdateDepth();
        SyncBody(*body);
      }
      for (ColliderProxy* c : colliders) {
        if (reparented && c->scene == this && FindBody(c->collider) != c->body) {
          moved.push_back(c);
        } else {
          SyncCollider(*c);
        }
      }
    }
    Object& object = t->GetObject();
    for (size_t i = object.ChildCount(); i-- > 0;) {
      Transform& child = object.Child(i).transform();
      if (child.Watchers() > 0) stack.push_back(&child);
    }
  }
  if (!moved.empty()) Reattach(moved);
}

void Scene::SyncBody(BodyProxy& body) {
  Transform& transform = body.body.transform();
  uint64_t stamp = transform.Stamp();
  if (stamp == body.syncedStamp) return;
  body.syncedStamp = stamp;
  btRigidBody& rigid = *body.rigid;
  btTransform pose = body.PoseFromTransform();
  if (body.IsKinematic()) {
    // The transform leads a kinematic body; Bullet works out its velocity from the move at the next step.
    rigid.setWorldTransform(pose);
  } else {
    // Only what someone else changed: a transform that still shows the pose we wrote keeps the simulated one.
    bool moved = false, turned = false;
    if (SamePose(pose.getOrigin(), pose.getRotation(), body.writtenPosition, body.writtenRotation, moved, turned)) {
      return;
    }
    btTransform current = rigid.getWorldTransform();
    if (moved) current.setOrigin(pose.getOrigin());
    if (turned) current.setRotation(pose.getRotation());
    rigid.setWorldTransform(current);
    rigid.setInterpolationWorldTransform(current);
    body.previousPose = current;
  }
  body.writtenPosition = pose.getOrigin();
  body.writtenRotation = pose.getRotation();
  rigid.activate(true);
  body.record.stirredStep = NextStep();
  world_->updateSingleAabb(&rigid);
  FollowBody(body);
}

void Scene::SyncCollider(ColliderProxy& collider) {
  if (collider.scene != this) return;
  Transform& transform = collider.collider.transform();
  uint64_t stamp = transform.Stamp();
  if (stamp == collider.syncedStamp) return;
  collider.syncedStamp = stamp;
  if (collider.ShapeOutdated()) {
    Reshape(collider);
    return;
  }
  PhysicsObject* host = collider.host;
  if (host == nullptr) return;
  btTransform pose = collider.PoseFromTransform();
  switch (host->kind) {
    case PhysicsObject::Kind::Static:
      PlaceOwnObject(collider, pose);
      break;
    case PhysicsObject::Kind::Attached:
      collider.offset = collider.body->PoseFromTransform().inverse() * pose;
      PlaceOwnObject(collider, collider.body->rigid->getWorldTransform() * collider.offset);
      break;
    case PhysicsObject::Kind::Body: {
      BodyProxy& body = *collider.body;
      btTransform offset = body.PoseFromTransform().inverse() * pose;
      const btTransform& old = body.compound->getChildTransform(collider.childIndex);
      if ((offset.getOrigin() - old.getOrigin()).length2() > kSamePositionSquared ||
          std::abs(offset.getRotation().dot(old.getRotation())) < kSameRotationDot) {
        collider.offset = offset;
        body.compound->updateChildTransform(collider.childIndex, offset, true);
        world_->updateSingleAabb(body.rigid.get());
        body.WakeUp();
        body.record.stirredStep = NextStep();
      }
      break;
    }
  }
}

void Scene::PlaceOwnObject(ColliderProxy& collider, const btTransform& pose) {
  btCollisionObject& object = *collider.own;
  btVector3 oldMin, oldMax, newMin, newMax;
  object.getCollisionShape()->getAabb(object.getWorldTransform(), oldMin, oldMax);
  object.setWorldTransform(pose);
  world_->updateSingleAabb(&object);
  collider.host->stirredStep = NextStep();
  if (collider.host->kind == PhysicsObject::Kind::Static && !collider.IsTrigger()) {
    // Bodies resting on it, where it was and where it is, must notice.
    object.getCollisionShape()->getAabb(pose, newMin, newMax);
    oldMin.setMin(newMin);
    oldMax.setMax(newMax);
    WakeAround(oldMin, oldMax);
  }
}

void Scene::Reshape(ColliderProxy& collider) {
  if (collider.host == nullptr) {
    Insert(collider);
    return;
  }
  std::unique_ptr<Shape> fresh = collider.BuildFreshShape();
  if (fresh == nullptr || PlaceFor(collider, *fresh) != collider.host->kind) {
    // Gone (a mesh collider lost its mesh) or of another kind now: out of the world and in again.
    Reattach({&collider});
    return;
  }
  fresh->Get()->setUserPointer(&collider);
  // The old shape goes only after Bullet has let go of it.
  std::unique_ptr<Shape> old = collider.InstallShape(std::move(fresh));
  if (collider.host->kind == PhysicsObject::Kind::Body) {
    collider.body->RebuildCompound();
    return;
  }
  btCollisionObject& object = *collider.own;
  object.setCollisionShape(collider.BuiltShape()->Get());
  // Cached contact algorithms were chosen for the old shape; the pairs themselves stay, so nothing ends or
  // begins. A convex shape rescaled into one of its own type keeps them: the algorithms for convex shapes read
  // the shapes afresh each step. Cleaning walks every pair of the world, and a squashed build that springs back
  // is rescaled every frame.
  if (!SameConvexType(old.get(), *collider.BuiltShape())) {
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(object.getBroadphaseHandle(), dispatcher_.get());
  }
  btTransform pose = collider.PoseFromTransform();
  if (collider.host->kind == PhysicsObject::Kind::Attached) {
    collider.offset = collider.body->PoseFromTransform().inverse() * pose;
    pose = collider.body->rigid->getWorldTransform() * collider.offset;
  }
  PlaceOwnObject(collider, pose);
}

PhysicsObject::Kind Scene::PlaceFor(const ColliderProxy& collider, const Shape& shape) {
  if (collider.body == nullptr) return PhysicsObject::Kind::Static;
  if (collider.IsTrigger() || shape.IsConcave()) return PhysicsObject::Kind::Attached;
  return PhysicsObject::Kind::Body;
}

void Scene::FollowBody(BodyProxy& body) {
  for (ColliderProxy* c : body.attached) PlaceOwnObject(*c, body.rigid->getWorldTransform() * c->offset);
}

// --- the step ---

void Scene::PrepareBodies() {
  for (BodyProxy* body : pendingBodies_) {
    body->pending = false;
    body->ApplyGathered();
  }
  pendingBodies_.clear();
}

void Scene::Step(float dt) {
  Sync();
  for (JointProxy* joint : joints_) {
    if (joint->dirty) joint->Build(*this);
  }
  PrepareBodies();

  // The bodies that can move in this step, to be written back after it.
  moving_.clear();
  for (BodyProxy* body : bodies_) {
    btRigidBody& rigid = *body->rigid;
    if (!rigid.isActive()) continue;
    if (body->IsKinematic() && !body->moveWritesTransform) continue;
    body->velocityBeforeStep = rigid.getLinearVelocity();
    body->previousPose = rigid.getWorldTransform();
    moving_.push_back(body);
  }

  world_->stepSimulation(dt, 0, dt);
  ++completedSteps_;
  accumulated_ -= dt;
  FinishBodies();
  contacts_.Gather(completedSteps_, *broadphase_->getOverlappingPairCache());
}

void Scene::FinishBodies() {
  for (JointProxy* joint : joints_) {
    if (joint->constraint) joint->Project();
  }
  std::stable_sort(moving_.begin(), moving_.end(),
                   [](const BodyProxy* a, const BodyProxy* b) { return a->depth < b->depth; });
  for (BodyProxy* body : moving_) {
    btRigidBody& rigid = *body->rigid;
    // The cap limits simulated spin; a kinematic body turns as fast as its moves, and reads so.
    if (!body->IsKinematic()) body->CapAngularVelocity();
    const btTransform& pose = rigid.getWorldTransform();
    bool moved = body->moveWritesTransform;
    body->moveWritesTransform = false;
    if (body->IsKinematic()) {
      if (!moved) continue;
      WriteTransform(body->body.transform(), pose.getOrigin(), pose.getRotation());
      body->writtenPosition = pose.getOrigin();
      body->writtenRotation = pose.getRotation();
    } else if (body->body.GetInterpolation() == Rigidbody::Interpolation::Interpolate) {
      body->settled = false;
    } else {
      WriteTransform(body->body.transform(), pose.getOrigin(), pose.getRotation());
      body->writtenPosition = pose.getOrigin();
      body->writtenRotation = pose.getRotation();
    }
    FollowBody(*body);
  }
}

void Scene::Interpolate() {
  accumulated_ += Time::DeltaTime();
  float alpha = std::clamp(static_cast<float>(accumulated_ / Time::kFixedStep), 0.0f, 1.0f);
  for (BodyProxy* body : bodies_) {
    if (body->settled || body->body.GetInterpolation() != Rigidbody::Interpolation::Interpolate) continue;
    const btTransform& current = body->rigid->getWorldTransform();
    float t = body->rigid->isActive() ? alpha : 1.0f;
    btVector3 position = body->previousPose.getOrigin().lerp(current.getOrigin(), t);
    btQuaternion rotation = body->previousPose.getRotation().slerp(current.getRotation(), t);
    WriteTransform(body->body.transform(), position, rotation);
    body->writtenPosition = position;
    body->writtenRotation = rotation;
    if (t >= 1.0f) body->settled = true;
  }
}

void Scene::DeliverEvents() {
  contacts_.Deliver(completedSteps_);
}

}  // namespace engine::physdetail
