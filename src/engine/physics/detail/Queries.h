// Private to the physics folder: rays, sphere sweeps and overlap tests against the Bullet world, filtered by layer mask
// and trigger choice, each answer mapped back to the collider it came from.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Ref.h"

class btConvexShape;
class btTransform;

namespace engine {
class Collider;
}

namespace engine::physdetail {

class Scene;

class Queries {
 public:
  /// What a query looks for.
  struct Filter {
    LayerMask mask;
    bool triggers;
  };

  explicit Queries(Scene& scene) : scene_(scene) {}

  /// Hits along the ray; `all` keeps the nearest of each collider, otherwise only the nearest of all.
  std::vector<RaycastHit> Ray(Vec3 origin, Vec3 direction, float distance, Filter filter, bool all) const;
  std::optional<RaycastHit> FirstRay(Vec3 origin, Vec3 direction, float distance, Filter filter) const;
  /// Hits of a sphere moved along the direction; `overlapsToo` adds what it overlaps at the start, first.
  std::vector<RaycastHit> Sweep(Vec3 origin, float radius, Vec3 direction, float distance, Filter filter, bool all,
                                bool overlapsToo) const;
  /// The colliders that the shape at the pose touches or contains.
  std::vector<Ref<Collider>> Overlap(btConvexShape& shape, const btTransform& pose, Filter filter) const;

 private:
  Scene& scene_;
};

}  // namespace engine::physdetail
