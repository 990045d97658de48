// Private to the physics folder: which colliders touch, step by step, and the enter, stay and exit events that follow
// from it.
//
// After each step the tracker reads the contact points of the pairs that Bullet worked out in that step;
// pairs that were left alone because both sides rest (sleeping bodies, static colliders) keep their state, so
// a trigger keeps reporting a sleeping body or the terrain without the pair being tested again. Trigger pairs
// report a stay every step; solid pairs only while one side is awake. A collider that leaves the world ends
// its pairs at once, so the other side hears of it while the leaving collider can still be read.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collision.h"

namespace engine {
class Object;
}

namespace engine::physdetail {

class ColliderProxy;
class PhysicsObject;
class Scene;

struct ContactPair {
  ColliderProxy* a = nullptr;  // the lower serial
  ColliderProxy* b = nullptr;
  bool trigger = false;
  uint64_t enteredStep = 0;
  size_t index = 0;  // in the tracker's list
};

class ContactTracker {
 public:
  enum class Kind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter, CollisionStay, CollisionExit };
  struct Event {
    Kind kind;
    Ref<Collider> a;
    Ref<Collider> b;
    Collision forA;  // solid events only
    Collision forB;
  };

  explicit ContactTracker(Scene& scene) : scene_(scene) {}
  ~ContactTracker();

  /// A pair that Bullet looked at in this step; `rejected` when the filters now keep it apart.
  void Record(btBroadphasePair& pair, bool rejected) {
    processed_.push_back(Processed{&pair, pair.m_pProxy0, pair.m_pProxy1, pairChanges_, rejected});
  }
  /// Turns the recorded pairs into events for the step that just ran.
  void Gather(uint64_t step, btOverlappingPairCache& pairs);
  /// Bullet added a pair to its list.
  void PairAdded() { ++pairChanges_; }
  /// Bullet is dropping the pair of these two proxies; `x` and `y` are their objects, when they are ours.
  void PairRemoved(btBroadphaseProxy& p0, btBroadphaseProxy& p1, PhysicsObject* x, PhysicsObject* y);
  /// Ends every pair of this collider and returns the exits, to be sent once the collider is out.
  std::vector<Event> TakeContacts(ColliderProxy& collider);
  /// Sends events at once, outside the event phase.
  void SendNow(const std::vector<Event>& events);
  /// Delivers what the last steps queued, then a stay for each trigger pair that did not begin in this step.
  void Deliver(uint64_t step);

  size_t PairCount() const { return pairs_.size(); }

 private:
  // Bullet's pair list is an array: adding a pair can move it to a new block, removing one moves the last pair
  // into the gap. Between the step and the gathering (attached colliders follow their bodies then, and their new
  // overlaps are added at once) the address is trusted only while the list has not changed since it was taken;
  // otherwise the pair is looked up again by its proxies. A pair dropped in between is forgotten with its proxies.
  struct Processed {
    btBroadphasePair* pair;
    btBroadphaseProxy* proxy0;
    btBroadphaseProxy* proxy1;
    uint64_t changes;  // pairChanges_ when recorded
    bool rejected;
  };
  struct Key {
    const ColliderProxy* a;
    const ColliderProxy* b;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<const void*>()(k.a) * 31u ^ std::hash<const void*>()(k.b);
    }
  };
  struct Touch {
    ColliderProxy* a;
    ColliderProxy* b;
    Collision forA;
    Collision forB;
  };

  void Update(PhysicsObject& x, PhysicsObject& y, btCollisionAlgorithm* algorithm, uint64_t step);
  ContactPair* Find(const ColliderProxy& a, const ColliderProxy& b) const;
  ContactPair& Add(ColliderProxy& a, ColliderProxy& b, bool trigger, uint64_t step);
  void Erase(ContactPair& pair);
  void Send(const Event& event);
  void SendTo(Object& receiver, Kind kind, const Ref<Collider>& other, const Collision& collision);

  Scene& scene_;
  std::vector<std::unique_ptr<ContactPair>> pairs_;
  std::unordered_map<Key, ContactPair*, KeyHash> byKey_;
  std::vector<Processed> processed_;
  uint64_t pairChanges_ = 0;  // pairs Bullet added or removed so far
  std::vector<Event> queued_;
  std::vector<Touch> touches_;  // reused by Update
};

}  // namespace engine::physdetail
