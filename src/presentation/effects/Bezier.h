// Points on a cubic Bezier curve, for paths that bend smoothly through two control points.
#pragma once

#include <glm/glm.hpp>

namespace borl::Bezier {

/// The point at `t` (0 at p0, 1 at p3) of the curve with control points p0 to p3.
inline glm::vec3 CalculateCubicBezierPoint(float t, glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3) {
  float u = 1 - t;
  return u * u * u * p0 + 3 * u * u * t * p1 + 3 * u * t * t * p2 + t * t * t * p3;
}

}  // namespace borl::Bezier
