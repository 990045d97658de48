// The host's spawn search over made-up islands: a ground that tells for each point whether it is dry.
#include "core/match/SpawnSearch.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "support/EngineTest.h"

namespace borl {
namespace {

constexpr float kMapRadius = 1100;
constexpr float kGroundHeight = 10;

/// Flat ground at kGroundHeight; `dry` says where it is land. Every ray's start is kept.
struct Island {
  std::function<bool(float x, float z)> dry;
  std::vector<glm::vec3> rays;

  GroundRay Ray() {
    return [this](glm::vec3 from, float length) -> std::optional<GroundHit> {
      rays.push_back(from);
      if (from.y - length > kGroundHeight) return std::nullopt;
      return GroundHit{glm::vec3(from.x, kGroundHeight, from.z), !dry(from.x, from.z)};
    };
  }
};

float Horizontal(glm::vec3 a, glm::vec3 b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

class SpawnSearchTest : public test::EngineTest {};

TEST_F(SpawnSearchTest, SurvivalPlacesEveryoneAroundTheSeedsDryPoint) {
  Island island{[](float, float) { return true; }};
  auto positions = SpawnSearch(island.Ray(), kMapRadius, 1234).Survival(3);

  // The first ray found land: that point is the centre, and the group stands within 50 of it, 1 above ground.
  glm::vec3 centre = island.rays.front();
  ASSERT_EQ(positions.size(), 100u);
  for (auto p : positions) {
    EXPECT_LE(Horizontal(p, centre), SpawnSearch::kGroupRadius + 0.01f);
    EXPECT_FLOAT_EQ(p.y, kGroundHeight + 1);
  }
  // One seed, one place, on every run.
  Island again{[](float, float) { return true; }};
  EXPECT_EQ(SpawnSearch(again.Ray(), kMapRadius, 1234).Survival(3), positions);
  Island other{[](float, float) { return true; }};
  EXPECT_NE(SpawnSearch(other.Ray(), kMapRadius, 99).Survival(3), positions);
}

TEST_F(SpawnSearchTest, WhenTheSeedsPointIsSeaEveryTryDrawsItAgainAndTheGroupGathersAtTheOrigin) {
  // Only a disc of 300 around the origin is land; find a seed whose point lies outside it.
  auto landNearOrigin = [](float x, float z) { return glm::length(glm::vec2(x, z)) < 300; };
  Island island{landNearOrigin};
  int32_t seed = 0;
  for (;; ++seed) {
    island.rays.clear();
    SpawnSearch(island.Ray(), kMapRadius, seed).Survival(1);
    if (!landNearOrigin(island.rays.front().x, island.rays.front().z)) break;
  }
  island.rays.clear();
  auto positions = SpawnSearch(island.Ray(), kMapRadius, seed).Survival(2);

  ASSERT_GE(island.rays.size(), 100u);
  for (int i = 1; i < 100; ++i) EXPECT_EQ(island.rays[i], island.rays[0]);
  ASSERT_FALSE(positions.empty());
  for (auto p : positions) EXPECT_LE(Horizontal(p, glm::vec3(0)), SpawnSearch::kGroupRadius + 0.01f);
}

TEST_F(SpawnSearchTest, WhenTheSeedsPointAndTheOriginAreSeaTheSearchGoesOnOverTheIsland) {
  // Land only far out: the seed's point (for this seed) and the whole origin are sea.
  auto farLand = [](float x, float z) { return glm::length(glm::vec2(x, z)) > 700; };
  Island island{farLand};
  int32_t seed = 0;
  for (;; ++seed) {
    island.rays.clear();
    SpawnSearch(island.Ray(), kMapRadius, seed).Survival(1);
    if (!farLand(island.rays.front().x, island.rays.front().z)) break;
  }
  auto positions = SpawnSearch(island.Ray(), kMapRadius, seed).Survival(4);

  ASSERT_GE(positions.size(), 4u);
  for (auto p : positions) {
    EXPECT_NE(p, SpawnSearch::kFallback);
    EXPECT_GT(glm::length(glm::vec2(p.x, p.z)), 700);
  }
}

TEST_F(SpawnSearchTest, WithNoLandAtAllEveryoneWaitsAboveTheOrigin) {
  for (bool versus : {false, true}) {
    Island sea{[](float, float) { return false; }};
    SpawnSearch search(sea.Ray(), kMapRadius, 5);
    auto positions = versus ? search.Versus(3) : search.Survival(3);
    EXPECT_EQ(positions, std::vector<glm::vec3>(versus ? 4 : 3, SpawnSearch::kFallback)) << versus;
  }
  Island nothing{[](float, float) { return true; }};
  EXPECT_EQ(SpawnSearch(GroundRay(), kMapRadius, 5).Survival(2), std::vector<glm::vec3>(2, SpawnSearch::kFallback));
}

TEST_F(SpawnSearchTest, VersusSpreadsOverTheIslandAndKeepsOneMoreThanThePlayers) {
  Island island{[](float x, float) { return x > 0; }};
  auto positions = SpawnSearch(island.Ray(), kMapRadius, 5).Versus(3);
  EXPECT_GT(positions.size(), 20u);
  float farthest = 0;
  for (auto p : positions) {
    EXPECT_GT(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, kGroundHeight + 1);
    farthest = std::max(farthest, Horizontal(p, glm::vec3(0)));
  }
  EXPECT_GT(farthest, 500);
  EXPECT_FALSE(Logged("Couldnt find spawn positions"));

  // Two dry places for three players: two more wait above the origin, each with a line in the log.
  int dryRays = 0;
  Island scarce{[&dryRays](float, float) { return dryRays++ < 2; }};
  auto few = SpawnSearch(scarce.Ray(), kMapRadius, 5).Versus(3);
  ASSERT_EQ(few.size(), 4u);
  EXPECT_EQ(few[2], SpawnSearch::kFallback);
  EXPECT_EQ(few[3], SpawnSearch::kFallback);
  size_t lines = 0;
  for (auto& line : LogLines()) lines += line.find("Couldnt find spawn positions") != std::string::npos;
  EXPECT_EQ(lines, 2u);
}

}  // namespace
}  // namespace borl
