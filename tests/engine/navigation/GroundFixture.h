// Ground for navigation tests: generated height fields, small enough that a mesh builds in a few milliseconds.
#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshGeometry.h"
#include "engine/navigation/NavMeshSettings.h"
#include "engine/scene/Runtime.h"

namespace borl::test {

using HeightFn = std::function<float(float x, float z)>;

/// A square of ground from `lo` to `hi` in x and z, one vertex every `spacing` units, walked on from above.
inline void AddGround(engine::NavMeshGeometry& geometry, engine::Vec2 lo, engine::Vec2 hi, float spacing,
                      const HeightFn& height) {
  const int nx = static_cast<int>(std::round((hi.x - lo.x) / spacing));
  const int nz = static_cast<int>(std::round((hi.y - lo.y) / spacing));
  std::vector<engine::Vec3> vertices;
  for (int j = 0; j <= nz; ++j) {
    for (int i = 0; i <= nx; ++i) {
      float x = lo.x + static_cast<float>(i) * spacing;
      float z = lo.y + static_cast<float>(j) * spacing;
      vertices.emplace_back(x, height(x, z), z);
    }
  }
  std::vector<uint32_t> indices;
  auto at = [&](int i, int j) { return static_cast<uint32_t>(i + j * (nx + 1)); };
  for (int j = 0; j < nz; ++j) {
    for (int i = 0; i < nx; ++i) {
      // Clockwise seen from above: x to the right, z up the page.
      indices.insert(indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1)});
      indices.insert(indices.end(), {at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  }
  geometry.AddTriangles(vertices, indices);
}

inline float Flat(float, float) {
  return 0.0f;
}

/// Flat ground with a round hill, 6 high and 20 across its foot, centred on the origin.
constexpr float kHillHeight = 6.0f;
constexpr float kHillRadius = 20.0f;
inline float Hill(float x, float z) {
  float d = std::sqrt(x * x + z * z) / kHillRadius;
  if (d >= 1.0f) return 0.0f;
  float s = std::cos(d * 3.14159265f) * 0.5f + 0.5f;
  return kHillHeight * s;
}

/// Test meshes: tiles of 32 cells of 1 unit, so a 128-unit square has 16 tiles.
inline engine::NavMeshSettings SmallSettings() {
  engine::NavMeshSettings settings;
  settings.tileSize = 32;
  settings.cellSize = 1.0f;
  settings.cellHeight = 0.25f;
  settings.agentRadius = 0.5f;
  settings.threads = 4;
  return settings;
}

inline engine::NavMesh& Nav() {
  return engine::Runtime::Current().Service<engine::NavMesh>();
}

/// A flat square of ground from -half to half at height `y`.
inline engine::NavMeshGeometry FlatSquare(float half, float y = 0.0f) {
  engine::NavMeshGeometry geometry;
  AddGround(geometry, engine::Vec2(-half), engine::Vec2(half), 4.0f, [y](float, float) { return y; });
  return geometry;
}

inline float FlatDistance(engine::Vec3 a, engine::Vec3 b) {
  return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace borl::test
