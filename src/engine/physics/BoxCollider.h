// A box collider: an axis-aligned box in the object's frame, scaled with it.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  /// Full size along each local axis, before scale.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 size);

 protected:
  std::unique_ptr<physdetail::Shape> BuildShape(Vec3 scale) const override;
  render::Bounds ComputeBounds() const override;

 private:
  Vec3 size_{1.0f};
};

}  // namespace engine
