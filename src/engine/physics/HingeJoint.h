// A joint that turns about one axis only, optionally between two angles.
#pragma once

#include "engine/physics/Joint.h"

namespace engine {

class HingeJoint : public Joint {
 public:
  bool UseLimits() const { return useLimits_; }
  /// Degrees about the axis from the pose in which the joint was made; min below max.
  float MinAngle() const { return minAngle_; }
  float MaxAngle() const { return maxAngle_; }
  void SetLimits(float minDegrees, float maxDegrees);
  void ClearLimits();

 private:
  bool useLimits_ = false;
  float minAngle_ = 0.0f;
  float maxAngle_ = 0.0f;
};

}  // namespace engine
