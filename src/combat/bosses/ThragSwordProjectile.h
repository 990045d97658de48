// Thrag's thrown sword: the blade is laid flat along its flight and, unless told otherwise, tumbles end over
// end from the spin its thrower gave it.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class ThragSwordProjectile : public engine::Component {
 public:
  /// Degrees about the model's z axis that lay the blade along the flight.
  static constexpr float kModelTurn = -90;
  /// The thrown spin becomes a torque this many times as strong.
  static constexpr float kSpinTorque = 2000;
  static constexpr float kMostAngularSpeed = 9999;

  // --- authored ---
  bool noRotation = false;
  /// The sword's model; the object itself when none.
  engine::Ref<engine::Object> model;

 protected:
  void OnStart() override;
};

}  // namespace borl
