// The sine ease that the interface camera's shake uses for each of its segments.
#pragma once

namespace borl {

class Easing {
 public:
  /// 0.5 - 0.5 cos(pi t) in single precision: 0 at 0, 0.5 at 0.5, 1 at 1. `t` is not clamped.
  static float SineInOut(float t);
};

}  // namespace borl
