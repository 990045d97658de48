// Dying and coming back in the real game: the player drowns in the deep sea, is offered a revive, watches the
// video and stands up again in the water with full vitals; drowns again, gives up, and falls as a ragdoll
// that comes apart, which the camera watches; with nobody left alive the match is lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/world/WorldLayers.h"
#include "core/match/NetworkController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/camera/MoveCamera.h"
#include "player/movement/PlayerMovement.h"
#include "player/remote/PlayerRagdoll.h"
#include "player/vitals/PlayerStatus.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

// Stamina runs out in under ten seconds under water; then 5 hp a second drown a full player in twenty.
constexpr float kToDrown = 45;
constexpr float kSwimmingDepth = 5;

PlayerStatus& Vitals() {
  return *PlayerStatus::Instance;
}

float WaterLevel() {
  return World::Instance->water->transform().Position().y;
}

std::optional<glm::vec3> DeepSea() {
  for (float x = 0; x < 2000; x += 20) {
    auto hit = engine::PhysicsWorld::Get().Raycast(glm::vec3(x, 400, 0), glm::vec3(0, -1, 0), 800,
                                                   engine::Layers::Bit(WorldLayers::kGround));
    if (hit && hit->point.y < WaterLevel() - kSwimmingDepth) return glm::vec3(x, WaterLevel() - 1, 0);
  }
  return std::nullopt;
}

/// The game's last lines of log, for a failure's message.
std::string LogTail(const Playthrough& play) {
  constexpr size_t kLines = 40;
  std::string tail;
  const auto& lines = play.LogLines();
  for (size_t i = lines.size() > kLines ? lines.size() - kLines : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
  return tail;
}

TEST(Playthrough, DrownReviveByVideoDrownAgainAndGiveUp) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  auto sea = DeepSea();
  ASSERT_TRUE(sea) << "no deep sea around the island";
  hands.Teleport(*sea);

  ASSERT_TRUE(hands.WaitForTheReviveOffer(kToDrown)) << "drowned, the offer shows";
  EXPECT_TRUE(Vitals().dead);
  EXPECT_FALSE(PlayerMovement::Instance->GetObject().ActiveSelf()) << "the body is gone while the offer waits";
  ASSERT_TRUE(hands.ReviveByVideo()) << "the watched video revives\n" << LogTail(play);
  EXPECT_FALSE(play.Shows(MatchHands::kRevive));
  EXPECT_TRUE(PlayerMovement::Instance->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Vitals().hp, static_cast<float>(Vitals().maxHp));
  EXPECT_GT(Vitals().stamina, Vitals().maxStamina - 1) << "refilled, and under water again";
  EXPECT_TRUE(Vitals().invincible) << "a moment of grace after standing up";

  // Still in the sea: out of breath again, and this time the player gives up.
  ASSERT_TRUE(hands.WaitForTheReviveOffer(kToDrown)) << "drowned again";
  hands.GiveUp();
  EXPECT_FALSE(play.Shows(MatchHands::kRevive));
  EXPECT_TRUE(Vitals().dead);
  auto* ragdoll = play.runtime().FindFirst<PlayerRagdoll>();
  ASSERT_NE(ragdoll, nullptr) << "the body falls as a ragdoll";
  ASSERT_TRUE(MoveCamera::Instance);
  EXPECT_EQ(MoveCamera::Instance->state, MoveCamera::CameraState::PlayerDeath);
  EXPECT_EQ(MoveCamera::Instance->target.TryGet(), ragdoll->CameraTarget()) << "the camera watches the body";
  // Nobody is left alive on the island: the match is lost, and the end panel says so.
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows("失败！"); }, 8)) << "the defeat screen";
  EXPECT_TRUE(play.Shows("返回菜单"));
}

}  // namespace
}  // namespace borl
