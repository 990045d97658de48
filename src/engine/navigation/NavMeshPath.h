// What the navigation mesh answers: a point found on it, and a path across it.
#pragma once

#include <vector>

#include "engine/math/Rotation.h"

namespace engine {

enum class NavPathStatus {
  Complete,  ///< the path ends at the goal
  Partial,   ///< the goal cannot be reached; the path ends at the reachable point nearest to it
  Invalid,   ///< no path: the start or the goal is off the mesh
};

/// A point on the mesh. For a ray, `hit` means that a wall stopped it before its end.
struct NavMeshHit {
  bool hit = false;
  Vec3 position{0.0f};
  /// Of the wall that stopped a ray; zero otherwise.
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

struct NavMeshPath {
  NavPathStatus status = NavPathStatus::Invalid;
  /// The turning points from start to end, both included.
  std::vector<Vec3> corners;

  float Length() const {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
    return length;
  }
};

}  // namespace engine
