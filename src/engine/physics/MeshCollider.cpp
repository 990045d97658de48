#include "engine/physics/MeshCollider.h"

#include <limits>

#include "engine/physics/bullet/Shape.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshCollider::SetMesh(std::shared_ptr<const render::Mesh> mesh) {
  mesh_ = std::move(mesh);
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

std::unique_ptr<bullet::Shape> MeshCollider::BuildShape(Vec3 scale) const {
  if (!mesh_ || mesh_->positions.empty() || mesh_->indices.empty()) return nullptr;
  if (convex_) return bullet::Shape::ConvexHull(*mesh_, scale);
  return bullet::Shape::TriangleMesh(mesh_, scale);
}

Bounds MeshCollider::ComputeBounds() const {
  if (!mesh_ || mesh_->positions.empty()) return Bounds{WorldCenter(), Vec3(0.0f)};
  if (boundsVersion_ != mesh_->Version() || boundsMesh_ != mesh_.get()) {
    Vec3 lo(std::numeric_limits<float>::infinity());
    Vec3 hi(-std::numeric_limits<float>::infinity());
    for (const Vec3& p : mesh_->positions) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    localBounds_ = Bounds::FromMinMax(lo, hi);
    boundsVersion_ = mesh_->Version();
    boundsMesh_ = mesh_.get();
  }
  const Mat4& m = transform().LocalToWorld();
  Vec3 extents{0.0f};
  for (int axis = 0; axis < 3; ++axis) extents += glm::abs(Vec3(m[axis])) * localBounds_.extents[axis];
  return Bounds{transform().TransformPoint(localBounds_.center + Center()), extents};
}

}  // namespace engine
