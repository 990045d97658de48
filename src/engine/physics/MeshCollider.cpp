/*
 * Feeds a mesh to the collider as either a convex hull or a triangle mesh, and measures its bounds
 * separately from the shape. The local box is cached by mesh address and version, so moving the
 * object only transforms it again.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/physics/detail/Shape.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const render::Mesh> mesh) {
  mesh_ = std::move(mesh);
  // Resets the cached version, since a new mesh may get the old one's address and the pointer
  // comparison alone would miss the change.
  boundsVersion_ = 0;
  ShapeChanged();
}

void MeshCollider::SetMesh(std::vector<Vec3> positions, std::vector<uint32_t> indices) {
  auto mesh = std::make_shared<render::Mesh>();
  mesh->positions = std::move(positions);
  mesh->indices = std::move(indices);
  mesh->RecalculateBounds();
  SetMesh(std::shared_ptr<const render::Mesh>(std::move(mesh)));
}

void MeshCollider::SetConvex(bool convex) {
  if (convex_ == convex) return;
  convex_ = convex;
  ShapeChanged();
}

std::unique_ptr<physdetail::Shape> MeshCollider::BuildShape(Vec3 scale) const {
  if (!mesh_ || mesh_->positions.empty() || mesh_->indices.empty()) return nullptr;
  if (convex_) return physdetail::Shape::ConvexHull(*mesh_, scale);
  return physdetail::Shape::TriangleMesh(mesh_, scale);
}

render::Bounds MeshCollider::ComputeBounds() const {
  // Without points the bounds shrink to a box of zero size at the centre.
  if (!mesh_ || mesh_->positions.empty()) return Around(WorldCenter(), Vec3(0.0f));
  if (boundsVersion_ != mesh_->Version() || boundsMesh_ != mesh_.get()) {
    localBounds_ = render::Bounds{};
    for (const Vec3& p : mesh_->positions) localBounds_.Encapsulate(p);
    boundsVersion_ = mesh_->Version();
    boundsMesh_ = mesh_.get();
  }
  // The centre is added before the transform, so scale and rotation act on it too: a centre of (0,
  // 1, 0) under a scale of 2 lies 2 units from the object's origin.
  render::Bounds shifted = render::Bounds::FromMinMax(localBounds_.min + Center(), localBounds_.max + Center());
  return shifted.Transformed(transform().LocalToWorld());
}

}  // namespace engine
