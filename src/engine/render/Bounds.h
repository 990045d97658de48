// An axis-aligned box in world or mesh space: what culling tests against the view.
#pragma once

#include <algorithm>
#include <limits>

#include <glm/glm.hpp>

namespace engine::render {

struct Bounds {
  glm::vec3 min{std::numeric_limits<float>::max()};
  glm::vec3 max{std::numeric_limits<float>::lowest()};

  static Bounds FromMinMax(glm::vec3 lo, glm::vec3 hi) { return Bounds{lo, hi}; }
  bool IsEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
  glm::vec3 Center() const { return (min + max) * 0.5f; }
  glm::vec3 Extents() const { return (max - min) * 0.5f; }
  void Encapsulate(glm::vec3 p) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
  void Encapsulate(const Bounds& b) {
    if (b.IsEmpty()) return;
    min = glm::min(min, b.min);
    max = glm::max(max, b.max);
  }
  /// The box around this box after `m`: the centre moves, the extents grow by the absolute matrix.
  Bounds Transformed(const glm::mat4& m) const {
    if (IsEmpty()) return *this;
    glm::vec3 c = glm::vec3(m * glm::vec4(Center(), 1.0f));
    glm::vec3 e = Extents();
    glm::vec3 r{0};
    for (int col = 0; col < 3; ++col) r += glm::abs(glm::vec3(m[col])) * e[col];
    return Bounds{c - r, c + r};
  }
};

}  // namespace engine::render
