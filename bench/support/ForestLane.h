// Where the walks through the island's forest go: the densest pine grove of a generated island, and the straight
// lane through it that passes the most pines.
#pragma once

#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "world/registry/ResourceManager.h"

namespace bench {

inline constexpr float kGroveRadius = 50.0f;  // pines this close count towards the densest spot
inline constexpr float kLaneWidth = 15.0f;    // pines this close to a line count towards the densest direction
inline constexpr int kLaneHeadings = 16;      // headings tried over half a turn

inline std::vector<glm::vec3> Pines(const borl::ResourceManager& registry) {
  std::vector<glm::vec3> pines;
  for (const auto& [id, object] : registry.list) {
    if (object && object->Name() == "Pine") pines.push_back(object->transform().Position());
  }
  return pines;
}

/// The lane's middle and direction: the pine with the most pines around it, and the heading through it that
/// passes the most within `length`.
inline std::pair<glm::vec3, glm::vec3> DensestLane(const std::vector<glm::vec3>& pines, float length) {
  glm::vec3 middle(0);
  size_t best = 0;
  for (const glm::vec3& p : pines) {
    size_t count = 0;
    for (const glm::vec3& q : pines) count += glm::distance(p, q) < kGroveRadius ? 1 : 0;
    if (count > best) {
      best = count;
      middle = p;
    }
  }
  glm::vec3 heading(0, 0, 1);
  best = 0;
  for (int turn = 0; turn < kLaneHeadings; ++turn) {
    float angle = static_cast<float>(turn) * 3.14159265f / static_cast<float>(kLaneHeadings);
    glm::vec3 dir(std::sin(angle), 0, std::cos(angle));
    size_t count = 0;
    for (const glm::vec3& q : pines) {
      glm::vec3 d(q.x - middle.x, 0, q.z - middle.z);
      float along = glm::dot(d, dir);
      if (std::abs(along) < length / 2 && glm::length(d - dir * along) < kLaneWidth) ++count;
    }
    if (count > best) {
      best = count;
      heading = dir;
    }
  }
  return {middle, heading};
}

/// The height of whatever of `layers` a ray from high above meets at (x, z).
inline std::optional<float> Ground(float x, float z, engine::LayerMask layers = engine::kAllLayers) {
  auto hit = engine::PhysicsWorld::Get().Raycast({x, 1000, z}, {0, -1, 0}, 2000, layers);
  if (!hit) return std::nullopt;
  return hit->point.y;
}

}  // namespace bench
