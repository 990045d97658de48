// The physics world: the engine service that steps bodies, reports contacts and triggers, and answers rays,
// sweeps and overlap queries.
//
// Each fixed step of the runtime (0.02 s) brings moved colliders up to date, applies the forces gathered
// since the last step, simulates, writes the bodies' poses to their transforms and then, in the step's event
// phase, tells every component on both objects of each pair what began, went on or ended. Queries bring
// moved colliders up to date first, so they see what was made or moved earlier in the same frame. Work per
// step grows with the awake bodies and the pairs that touch; resting static colliders cost nothing, and a
// sleeping body no more than a glance.
//
// What meets: a dynamic body meets every collider; a trigger notices everything it overlaps, bodies or not,
// asleep or not, the terrain too; solids that the simulation does not move (static colliders, kinematic bodies)
// never meet each other, nor do the parts of one body. Colliders without a body under one root object are
// parts of one thing and never meet each other either.
//
// Layers filter everything: a collision matrix says which layers meet, queries take a mask, and single pairs
// of colliders can be told to ignore each other.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Runtime.h"

namespace engine {

class Collider;

namespace physdetail {
class Scene;
}

/// Whether a query reports triggers.
enum class QueryTriggers {
  UseGlobal,  ///< as PhysicsWorld::queriesHitTriggers says
  Ignore,
  Collide,
};

/// Whether a sweep reports colliders that its shape already overlaps where it starts. Those come first, at
/// distance 0, with the point of each collider nearest to the start and a normal facing back along the sweep.
enum class StartingOverlaps { Ignore, Include };

class PhysicsWorld final : public Module {
 public:
  static constexpr float kDefaultGravity = -9.81f;
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;

  /// The runtime's physics world.
  static PhysicsWorld& Get() { return Runtime::Current().Service<PhysicsWorld>(); }

  /// Metres per second squared; (0, -9.81, 0) unless changed.
  Vec3 Gravity() const;
  void SetGravity(Vec3 gravity);
  /// What QueryTriggers::UseGlobal means.
  bool queriesHitTriggers = true;

  // --- filtering ---
  /// Whether colliders on these two layers meet; all layers meet each other unless told otherwise.
  void SetLayersCollide(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  /// Makes two colliders pass through each other (or meet again), for as long as both exist.
  void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
  bool IsIgnoringCollision(const Collider& a, const Collider& b) const;

  // --- queries: the direction need not be unit length; a zero direction hits nothing ---
  /// The nearest front face or convex surface along the ray, skipping colliders the ray starts inside.
  std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                    LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// One hit for each collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                     LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);
  /// The first collider that a sphere moved along the direction meets.
  std::optional<RaycastHit> SphereCast(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                       LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal,
                                       StartingOverlaps overlaps = StartingOverlaps::Ignore);
  /// One hit for each collider that the moving sphere meets, nearest first.
  std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance = kInfinity,
                                        LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal,
                                        StartingOverlaps overlaps = StartingOverlaps::Include);
  /// The colliders that touch or lie inside the sphere, in no particular order.
  std::vector<Ref<Collider>> OverlapSphere(Vec3 center, float radius, LayerMask mask = kAllLayers,
                                           QueryTriggers triggers = QueryTriggers::UseGlobal);
  std::vector<Ref<Collider>> OverlapBox(Vec3 center, Vec3 halfExtents, Quat rotation = kIdentity,
                                        LayerMask mask = kAllLayers, QueryTriggers triggers = QueryTriggers::UseGlobal);

  /// Brings colliders and bodies whose transforms changed up to date; queries and steps do this themselves.
  void SyncTransforms();

  // --- the frame ---
  void OnPhysicsStep(float dt) override;
  void OnPhysicsEvents() override;
  void OnAfterPhysics() override;

  physdetail::Scene& Scene() { return *scene_; }

 private:
  std::vector<RaycastHit> RaycastAllOrFirst(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                                            QueryTriggers triggers, bool all);
  std::vector<RaycastHit> SphereCastAllOrFirst(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               LayerMask mask, QueryTriggers triggers, StartingOverlaps overlaps,
                                               bool all);
  bool HitsTriggers(QueryTriggers triggers) const;

  std::unique_ptr<physdetail::Scene> scene_;
};

}  // namespace engine
