// A capsule collider: a cylinder with half-sphere caps along one local axis. The height follows the scale
// along that axis, the radius the larger scale of the other two.
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };

  float Radius() const { return radius_; }
  void SetRadius(float radius);
  /// The whole length along the axis, caps included; never less than twice the radius in effect.
  float Height() const { return height_; }
  void SetHeight(float height);
  Axis Direction() const { return axis_; }
  void SetDirection(Axis axis);

 protected:
  std::unique_ptr<physdetail::Shape> BuildShape(Vec3 scale) const override;
  render::Bounds ComputeBounds() const override;

 private:
  /// Radius and half the distance between the two cap centres, after scale.
  void ScaledDimensions(Vec3 scale, float& radius, float& halfSegment) const;

  float radius_ = 0.5f;
  float height_ = 2.0f;
  Axis axis_ = Axis::Y;
};

}  // namespace engine
