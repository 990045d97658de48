// How a collider's surface slides and bounces against another.
//
// Two touching surfaces combine their values by the stronger of their two rules, in the order Average,
// Minimum, Multiply, Maximum: a frictionless player capsule (friction 0, Minimum) slides on any ground.
#pragma once

namespace engine {

struct PhysicsMaterial {
  enum class Combine { Average, Minimum, Multiply, Maximum };

  float friction = 0.6f;
  /// 0 keeps no speed along the normal, 1 keeps all of it.
  float bounciness = 0.0f;
  Combine frictionCombine = Combine::Average;
  Combine bounceCombine = Combine::Average;

  static PhysicsMaterial Frictionless() { return PhysicsMaterial{0.0f, 0.0f, Combine::Minimum, Combine::Minimum}; }
};

}  // namespace engine
