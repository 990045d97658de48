// A sphere collider. Under non-uniform scale the radius follows the largest scale factor.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  std::unique_ptr<physdetail::Shape> BuildShape(Vec3 scale) const override;
  render::Bounds ComputeBounds() const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
