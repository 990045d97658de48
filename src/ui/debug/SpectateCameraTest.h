// A test orbit camera: it hangs 6 units behind its target, and the pointer turns the target, which eases towards
// the wanted angles, so the camera circles it.
#pragma once

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace borl {

class SpectateCameraTest : public engine::Component {
 public:
  static constexpr engine::Vec3 kOffset{0, 0, -6};
  static constexpr float kSensitivity = 1.5f;  // degrees for each unit of pointer axis
  static constexpr float kEase = 10;           // share of the way per second

  engine::Ref<engine::Object> target;
  /// The target's wanted angles in degrees: x from the pointer's vertical axis, y from its horizontal one.
  engine::Vec3 wanted{0};

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace borl
