// The triangles that a navigation mesh is built from: ground that may be walked where it is not too steep, and
// solid shapes (rocks, trunks, walls) that block whatever they stand on. Everything is in world space.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Rotation.h"

namespace engine {

namespace render {
class Mesh;
}

class NavMeshGeometry {
 public:
  /// Ground: its triangles are walkable where their slope allows. `toWorld` places the mesh.
  void AddMesh(const render::Mesh& mesh, const Mat4& toWorld = Mat4(1.0f));
  void AddTriangles(std::span<const Vec3> vertices, std::span<const uint32_t> indices, bool walkable = true);
  /// A solid box that nothing walks on or through.
  void AddBox(Vec3 center, Vec3 halfExtents, Quat rotation = Quat(1, 0, 0, 0));

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  /// Three indices for each triangle, clockwise seen from the side that is walked on.
  const std::vector<uint32_t>& Indices() const { return indices_; }
  /// One flag for each triangle.
  const std::vector<uint8_t>& Walkable() const { return walkable_; }
  size_t TriangleCount() const { return walkable_.size(); }
  bool Empty() const { return walkable_.empty(); }
  Vec3 BoundsMin() const { return boundsMin_; }
  Vec3 BoundsMax() const { return boundsMax_; }

 private:
  void AddVertex(Vec3 v);

  std::vector<Vec3> vertices_;
  std::vector<uint32_t> indices_;
  std::vector<uint8_t> walkable_;
  Vec3 boundsMin_{0.0f};
  Vec3 boundsMax_{0.0f};
};

}  // namespace engine
