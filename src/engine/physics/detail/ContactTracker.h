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
  void Record(btBroadphasePair& pair, bool rejected) { processed_.push_back(Processed{&pair, rejected}); }
  /// Turns the recorded pairs into events for the step that just ran.
  void Gather(uint64_t step);
  /// Bullet dropped the pair of these two objects.
  void PairRemoved(PhysicsObject& x, PhysicsObject& y);
  /// Ends every pair of this collider and returns the exits, to be sent once the collider is out.
  std::vector<Event> TakeContacts(ColliderProxy& collider);
  /// Sends events at once, outside the event phase.
  void SendNow(const std::vector<Event>& events);
  /// Delivers what the last steps queued, then a stay for each trigger pair that did not begin in this step.
  void Deliver(uint64_t step);

  size_t PairCount() const { return pairs_.size(); }

 private:
  struct Processed {
    btBroadphasePair* pair;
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
  std::vector<Event> queued_;
  std::vector<Touch> touches_;  // reused by Update
};

}  // namespace engine::physdetail
