// The record of one pooled world object, handed to the object pool's activate and deactivate operations.
#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace borl {

struct PooledObject {
  int id = 0;
  int hp = 0;
  glm::vec3 position{0};
  glm::vec3 scale{1};
  glm::quat rotation{1, 0, 0, 0};
  /// Which template the object was made from.
  int kind = 0;
  int idInPool = 0;
  int poolId = 0;
  bool activeInPool = false;
};

}  // namespace borl
