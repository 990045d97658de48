// A ball joint whose swing away from the twist axis stays inside a cone and whose twist about it stays
// within limits: a shoulder, a hip, a neck.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class ConeJoint : public Joint {
 public:
  /// The largest swing away from the axis, in degrees, towards each of the two other local axes.
  float SwingLimit1() const { return swing1_; }
  float SwingLimit2() const { return swing2_; }
  void SetSwingLimits(float degrees1, float degrees2);
  /// The twist about the axis, in degrees, from low to high.
  float LowTwistLimit() const { return lowTwist_; }
  float HighTwistLimit() const { return highTwist_; }
  void SetTwistLimits(float lowDegrees, float highDegrees);

 private:
  float swing1_ = 40.0f;
  float swing2_ = 40.0f;
  float lowTwist_ = -20.0f;
  float highTwist_ = 70.0f;
};

}  // namespace engine
