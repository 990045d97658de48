/*
 * Draws random points in a disc, drops a ray on each and keeps the dry hits as spawn positions.
 * All draws come from one generator, so a result depends on the draws made before it. Survival
 * reseeds while it looks for its centre, which leaves the generator one draw past the seed when
 * the places around that centre are drawn.
 */
#include "core/match/SpawnSearch.h"

#include "engine/system/Log.h"

namespace borl {

glm::vec2 SpawnSearch::InDisc(float radius) {
  return random_.InsideUnitCircle() * radius;
}

std::optional<glm::vec3> SpawnSearch::DryGroundBelow(glm::vec3 base, float x, float z) {
  if (!ray_) return std::nullopt;
  // The height counts from base: a centre at y 20 is searched from 220 down to -280.
  auto hit = ray_(base + glm::vec3(x, kRayHeight, z), kRayLength);
  if (!hit || hit->water) return std::nullopt;
  return hit->point;
}

std::optional<glm::vec3> SpawnSearch::FindCentre(bool reseed) {
  for (int i = 0; i < kTries; ++i) {
    if (reseed) random_.Seed(seed_);
    glm::vec2 p = InDisc(mapRadius_);
    if (auto ground = DryGroundBelow(glm::vec3(0), p.x, p.y)) return ground;
  }
  return std::nullopt;
}

std::vector<glm::vec3> SpawnSearch::AroundCentre(glm::vec3 centre) {
  std::vector<glm::vec3> places;
  for (int i = 0; i < kTries; ++i) {
    glm::vec2 p = InDisc(kGroupRadius);
    if (auto ground = DryGroundBelow(centre, p.x, p.y)) places.push_back(*ground + kAboveGround);
  }
  return places;
}

std::vector<glm::vec3> SpawnSearch::Survival(int nPlayers) {
  auto centre = FindCentre(true);
  // Without a centre the places are still looked for around the origin, and the second search runs
  // only if that finds none either.
  std::vector<glm::vec3> positions = AroundCentre(centre.value_or(glm::vec3(0)));
  if (!centre && positions.empty()) {
    // The seed's point is sea and so is the water around the origin: the same draws would drop everyone into
    // it. Points drawn on from here differ, so this search can still find the island.
    centre = FindCentre(false);
    if (centre) positions = AroundCentre(*centre);
  }
  while (static_cast<int>(positions.size()) < nPlayers) positions.push_back(kFallback);
  return positions;
}

std::vector<glm::vec3> SpawnSearch::Versus(int nPlayers) {
  std::vector<glm::vec3> positions;
  for (int i = 0; i < kTries; ++i) {
    glm::vec2 p = InDisc(mapRadius_);
    if (auto ground = DryGroundBelow(glm::vec3(0), p.x, p.y)) positions.push_back(*ground + kAboveGround);
  }
  // The list must end up longer than nPlayers: four players and no dry hit give five fallbacks.
  while (static_cast<int>(positions.size()) <= nPlayers) {
    engine::log::Error("Couldnt find spawn positions");
    positions.push_back(kFallback);
  }
  return positions;
}

}  // namespace borl
