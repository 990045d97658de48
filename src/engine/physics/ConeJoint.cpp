/*
 * Checks and stores a cone joint's limits, then marks the joint for rebuilding.
 */
#include "engine/physics/ConeJoint.h"

#include <stdexcept>

namespace engine {

void ConeJoint::SetSwingLimits(float degrees1, float degrees2) {
  // Written as negated comparisons so that NaN, which fails any ordered comparison, is rejected
  // too.
  if (!(degrees1 >= 0) || !(degrees2 >= 0)) throw std::invalid_argument("swing limits must be 0 or more");
  swing1_ = degrees1;
  swing2_ = degrees2;
  Changed();
}

void ConeJoint::SetTwistLimits(float lowDegrees, float highDegrees) {
  if (!(lowDegrees <= highDegrees)) throw std::invalid_argument("the low twist limit must not exceed the high one");
  lowTwist_ = lowDegrees;
  highTwist_ = highDegrees;
  Changed();
}

}  // namespace engine
