// The flat part of a vector: what flat distances and directions on the ground are taken from.
#pragma once

#include <glm/glm.hpp>

namespace borl {

class VectorExtensions {
 public:
  /// (v.x, 0, v.z): `v` on the horizontal plane.
  static glm::vec3 XZVector(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
};

}  // namespace borl
