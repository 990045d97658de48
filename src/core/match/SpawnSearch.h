// The host's search for where the players enter the island, by rays cast straight down onto the ground.
//
// Survival puts everyone around one dry point: the point that the match seed picks in the disc of the map, so
// one seed always gives the same place. Versus spreads the players over the whole island. Whatever the
// rays find, the search hands back enough positions; where the island gave none, a player waits above the
// origin.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/math/Random.h"

namespace borl {

/// What a ray cast straight down met: the point, and whether the ground there is sea.
struct GroundHit {
  glm::vec3 point{0};
  bool water = false;
};

/// Casts a ray from `from` straight down over `length` units onto the ground.
using GroundRay = std::function<std::optional<GroundHit>(glm::vec3 from, float length)>;

class SpawnSearch {
 public:
  /// Where a player waits when the island gave no place for it.
  static constexpr glm::vec3 kFallback{0, 50, 0};
  /// Rays start this high above the point they look for, and reach this far down.
  static constexpr float kRayHeight = 200;
  static constexpr float kRayLength = 500;
  /// Tries for the centre, and for places around it or over the island.
  static constexpr int kTries = 100;
  /// Radius around the survival centre in which the players are placed.
  static constexpr float kGroupRadius = 50;
  /// A found place is raised this much above the ground it was found on.
  static constexpr glm::vec3 kAboveGround{0, 1, 0};

  SpawnSearch(GroundRay ray, float mapRadius, int32_t seed)
      : ray_(std::move(ray)), mapRadius_(mapRadius), seed_(seed) {}

  /// At least `nPlayers` positions around the seed's dry point.
  std::vector<glm::vec3> Survival(int nPlayers);
  /// More than `nPlayers` positions spread over the island.
  std::vector<glm::vec3> Versus(int nPlayers);

 private:
  /// A dry point of the island picked by the draws; reseeded before every try when `reseed`, so every try
  /// draws the seed's one point.
  std::optional<glm::vec3> FindCentre(bool reseed);
  /// Dry places in the group radius around `centre`.
  std::vector<glm::vec3> AroundCentre(glm::vec3 centre);
  /// The dry ground below (x, kRayHeight, z) relative to `base`, or none.
  std::optional<glm::vec3> DryGroundBelow(glm::vec3 base, float x, float z);
  /// A point of the disc of radius `radius`, as (x, z).
  glm::vec2 InDisc(float radius);

  GroundRay ray_;
  float mapRadius_;
  int32_t seed_;
  engine::Random random_;
};

}  // namespace borl
