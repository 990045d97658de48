// An axis-aligned box in world space: what a collider covers, for placing labels, drops and bars.
#pragma once

#include <glm/glm.hpp>

namespace engine {

struct Bounds {
  glm::vec3 center{0.0f};
  /// Half the size along each axis.
  glm::vec3 extents{0.0f};

  static Bounds FromMinMax(glm::vec3 min, glm::vec3 max) { return Bounds{(min + max) * 0.5f, (max - min) * 0.5f}; }
  glm::vec3 Min() const { return center - extents; }
  glm::vec3 Max() const { return center + extents; }
  glm::vec3 Size() const { return extents * 2.0f; }
  bool Contains(glm::vec3 p) const { return glm::all(glm::lessThanEqual(glm::abs(p - center), extents)); }
  void Encapsulate(glm::vec3 p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
};

}  // namespace engine
