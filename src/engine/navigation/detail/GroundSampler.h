// Private to the navigation folder: the height of the walkable ground triangles under a point. Mesh polygons
// are flat between their corners and their samples sit up to a cell height above the ground, so an agent that
// stood on them would sink into hills and float over plains; agents and query results stand on this instead.
#pragma once

#include <array>
#include <vector>

#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"

namespace engine::navdetail {

class GroundSampler {
 public:
  GroundSampler() = default;
  /// Keeps the triangles of `geometry` that are walkable and no steeper than the settings allow, binned in
  /// squares of `binSize`.
  GroundSampler(const NavMeshGeometry& geometry, const NavMeshSettings& settings, float binSize);

  /// The ground under (x, z) nearest in height to `near`, when some lies within `reach` of it; else `near`.
  float Height(Vec3 position, float near, float reach) const;

 private:
  using Triangle = std::array<Vec3, 3>;
  size_t BinAt(int x, int z) const {
    return static_cast<size_t>(x) + static_cast<size_t>(z) * static_cast<size_t>(binsX_);
  }
  std::vector<Triangle> triangles_;
  std::vector<std::vector<int>> bins_;
  Vec2 origin_{0.0f};
  float binSize_ = 1;
  int binsX_ = 0;
  int binsZ_ = 0;
};

}  // namespace engine::navdetail
