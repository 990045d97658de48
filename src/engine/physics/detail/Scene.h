// Private to the physics folder: the Bullet world behind PhysicsWorld, with its registries of colliders, bodies and
// joints, the filters that decide which pairs meet, the bringing up to date of moved transforms, and the step.
//
// Poses flow both ways. The transforms of watched objects report their changes (Transform::SetListener); the next query
// or step reads only those. After a step the awake bodies write their poses back, and those writes are not reported
// again.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/math/Rotation.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PhysicsObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Object;
class Rigidbody;
class Runtime;
class Transform;
}  // namespace engine

namespace engine::physdetail {

class BodyProxy;
class ColliderProxy;
class JointProxy;
class Shape;

class Scene {
 public:
  explicit Scene(Runtime& runtime);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  btDiscreteDynamicsWorld& World() { return *world_; }
  const btDiscreteDynamicsWorld& World() const { return *world_; }
  Runtime& GetRuntime() { return runtime_; }
  /// The number of the step that runs next; things stirred now are worked out in it.
  uint64_t NextStep() const { return completedSteps_ + 1; }
  uint64_t CompletedSteps() const { return completedSteps_; }
  ContactTracker& Contacts() { return contacts_; }
  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);

  // --- registration, from the components' enable and disable hooks ---
  void AddCollider(ColliderProxy& collider);
  void RemoveCollider(ColliderProxy& collider);
  void ShapeChanged(ColliderProxy& collider);
  /// Takes the collider out and puts it back, after a change that gives it another place (its trigger flag).
  void Replace(ColliderProxy& collider) { Reattach({&collider}); }
  void AddBody(BodyProxy& body);
  void RemoveBody(BodyProxy& body);
  void AddJoint(JointProxy& joint);
  void RemoveJoint(JointProxy& joint);
  /// A body whose gathered forces or moves must be applied in the next step.
  void MarkPending(BodyProxy& body);
  /// Wakes the bodies whose bounds overlap the box, after what they rested on moved or left.
  void WakeAround(const btVector3& aabbMin, const btVector3& aabbMax);

  // --- filtering ---
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;
  void Ignore(Collider& a, Collider& b, bool ignore);
  bool Meet(const ColliderProxy& a, const ColliderProxy& b) const;
  /// Whether two Bullet objects can ever interact; rejects pairs of resting solids and parts of one thing.
  bool CanMeet(const PhysicsObject& x, const PhysicsObject& y) const;

  // --- poses ---
  /// Brings everything whose transform or shape changed up to date.
  void Sync();
  /// Writes a pose to a transform without it being reported back.
  void WriteTransform(Transform& transform, const btVector3& position, const btQuaternion& rotation);
  /// Puts a body at a new pose at once, and its transform with it.
  void Teleport(BodyProxy& body, const btTransform& pose);

  // --- the frame ---
  void Step(float dt);
  void DeliverEvents();
  void Interpolate();

 private:
  struct Node {
    BodyProxy* body = nullptr;
    std::vector<ColliderProxy*> colliders;
  };
  class Dispatcher;
  class Islands;
  class PairFilter;
  class PairWatcher;
  class Simulation;

  static void OnTransformChanged(Transform& transform, bool reparented);
  static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
  static bool ChildPairAllowed(const btCollisionShape* a, const btCollisionShape* b);

  BodyProxy* FindBody(const Collider& collider) const;
  void Insert(ColliderProxy& collider);
  void Extract(ColliderProxy& collider);
  void Reattach(std::vector<ColliderProxy*> colliders);
  void Watch(Transform& transform, BodyProxy* body, ColliderProxy* collider);
  void Unwatch(Transform& transform, BodyProxy* body, ColliderProxy* collider);
  void SyncSubtree(Transform& root, bool reparented);
  void SyncBody(BodyProxy& body);
  void SyncCollider(ColliderProxy& collider);
  void PlaceOwnObject(ColliderProxy& collider, const btTransform& pose);
  /// Puts a rebuilt shape in place of the old one.
  void Reshape(ColliderProxy& collider);
  /// Where a collider with this shape belongs: static, following its body, or in the body's compound.
  static PhysicsObject::Kind PlaceFor(const ColliderProxy& collider, const Shape& shape);
  void PrepareBodies();
  void FinishBodies();
  void FollowBody(BodyProxy& body);

  Runtime& runtime_;
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<Dispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<PairFilter> pairFilter_;
  std::unique_ptr<PairWatcher> pairWatcher_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  ContactTracker contacts_;

  std::array<uint32_t, 32> layerMatrix_;
  std::unordered_map<const Transform*, Node> nodes_;
  std::vector<BodyProxy*> bodies_;
  std::vector<BodyProxy*> pendingBodies_;
  std::vector<BodyProxy*> moving_;  // awake in the current step
  std::vector<JointProxy*> joints_;
  std::vector<Ref<Object>> dirty_;
  std::vector<Ref<Object>> reparented_;
  std::vector<ColliderProxy*> reshaped_;
  uint64_t completedSteps_ = 0;
  double accumulated_ = 0;  // scaled time not yet simulated, for interpolation
  bool writing_ = false;    // our own writes to transforms are not changes to bring back

  static Scene* current_;
};

}  // namespace engine::physdetail
