// A mesh collider. Without the convex option it is a static triangle mesh (the terrain, buildings, rocks): rays
// meet only its front faces. On a body it moves with the body and pushes what it meets, but takes no part in the
// body's own motion; a body that should bounce off things needs a convex mesh or primitives. With the convex
// option it is the convex hull of the mesh's points. Colliders of one mesh share one triangle tree.
#pragma once

#include <memory>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine::render {
class Mesh;
}

namespace engine {

class MeshCollider : public Collider {
 public:
  const std::shared_ptr<const render::Mesh>& Mesh() const { return mesh_; }
  /// The mesh is read when the shape is built: after this call, and again after its version changed and
  /// SetMesh was called once more. An empty pointer removes the shape.
  void SetMesh(std::shared_ptr<const render::Mesh> mesh);
  /// A mesh from raw arrays: positions and three indices for each triangle, clockwise fronts.
  void SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices);
  bool Convex() const { return convex_; }
  void SetConvex(bool convex);

 protected:
  std::unique_ptr<physdetail::Shape> BuildShape(Vec3 scale) const override;
  render::Bounds ComputeBounds() const override;

 private:
  std::shared_ptr<const render::Mesh> mesh_;
  bool convex_ = false;
  // The mesh's own box, measured once for each version of it.
  mutable render::Bounds localBounds_;
  mutable uint64_t boundsVersion_ = 0;
  mutable const render::Mesh* boundsMesh_ = nullptr;
};

}  // namespace engine
