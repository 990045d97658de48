/*
 * Gathers world-space triangles into one set of vertex, index and walkable arrays, with bounds
 * around their vertices. Ground meshes and boxes both end in AddTriangles, which checks its whole
 * input before appending, so bad indices throw with nothing added.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include <array>
#include <stdexcept>

#include "engine/render/Mesh.h"

namespace engine {

void NavMeshGeometry::AddVertex(Vec3 v) {
  // The first vertex sets both bounds; starting from their zero defaults would stretch them to the
  // world origin.
  if (vertices_.empty()) {
    boundsMin_ = boundsMax_ = v;
  } else {
    boundsMin_ = glm::min(boundsMin_, v);
    boundsMax_ = glm::max(boundsMax_, v);
  }
  vertices_.push_back(v);
}

void NavMeshGeometry::AddTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices, bool walkable) {
  if (indices.size() % 3 != 0) throw std::invalid_argument("triangle indices come in threes");
  for (uint32_t index : indices) {
    if (index >= vertices.size()) throw std::out_of_range("triangle index past the vertices");
  }
  // Taken before the vertices go in: with 8 already held, incoming index 2 becomes 10.
  auto base = static_cast<uint32_t>(vertices_.size());
  for (Vec3 v : vertices) AddVertex(v);
  for (uint32_t index : indices) indices_.push_back(base + index);
  walkable_.insert(walkable_.end(), indices.size() / 3, walkable ? 1 : 0);
}

void NavMeshGeometry::AddMesh(const render::Mesh& mesh, const Mat4& toWorld) {
  std::vector<Vec3> world;
  world.reserve(mesh.positions.size());
  for (Vec3 p : mesh.positions) world.push_back(Vec3(toWorld * Vec4(p, 1.0f)));
  AddTriangles(world, mesh.indices, true);
}

void NavMeshGeometry::AddBox(Vec3 center, Vec3 halfExtents, Quat rotation) {
  // Corner i has x from bit 0, y from bit 1, z from bit 2; each face is listed clockwise seen from outside.
  std::array<Vec3, 8> corners;
  for (int i = 0; i < 8; ++i) {
    Vec3 local((i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f);
    // Scaled in the box's own axes before turning. Corner 5 (bits 101) starts at +x, -y, +z.
    corners[static_cast<size_t>(i)] = center + rotation * (local * halfExtents);
  }
  static constexpr std::array<uint32_t, 36> kFaces = {
      2, 6, 7, 2, 7, 3,  // top
      0, 1, 5, 0, 5, 4,  // bottom
      0, 2, 3, 0, 3, 1,  // -z
      4, 5, 7, 4, 7, 6,  // +z
      0, 4, 6, 0, 6, 2,  // -x
      1, 3, 7, 1, 7, 5,  // +x
  };
  // Not walkable, yet the corners still widen the bounds.
  AddTriangles(corners, kFaces, false);
}

}  // namespace engine
