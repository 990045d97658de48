/*
 * Sets or clears a hinge's angle range and marks the joint changed.
 */
#include "engine/physics/HingeJoint.h"

#include <stdexcept>

namespace engine {

void HingeJoint::SetLimits(float minDegrees, float maxDegrees) {
  if (!(minDegrees <= maxDegrees)) throw std::invalid_argument("a hinge's lower limit must not exceed its upper one");
  useLimits_ = true;
  minAngle_ = minDegrees;
  maxAngle_ = maxDegrees;
  Changed();
}

// The stored angles stay, so MinAngle and MaxAngle go on returning the old range.
void HingeJoint::ClearLimits() {
  useLimits_ = false;
  Changed();
}

}  // namespace engine
