// Dying and coming back in the real game: the player drowns in the deep sea, is offered a revive, watches the
// video and stands up again in the water with full vitals; drowns again, gives up, and falls as a ragdoll
// that comes apart, which the camera watches; with nobody left alive the match is lost.
#include <gtest/gtest.h>

#include <optional>

#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "player/camera/MoveCamera.h"
#include "player/movement/PlayerMovement.h"
#include "player/remote/PlayerRagdoll.h"
#include "player/vitals/PlayerStatus.h"
#include "support/Playthrough.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kIntoTheMatch = 15;
// Stamina runs out in under ten seconds under water; then 5 hp a second drown a full player in twenty.
constexpr float kToDrown = 45;
constexpr float kSwimmingDepth = 5;
constexpr const char* kRevive = "看视频复活";
// The offer's panel has zoomed in by then.
constexpr float kZoomedIn = 0.5f;
constexpr const char* kVideoWatched = "看完";

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing && PlayerMovement::Instance;
}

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

void Teleport(glm::vec3 at) {
  auto& rb = *PlayerMovement::Instance->GetRb();
  rb.SetPosition(at);
  rb.SetVelocity(glm::vec3(0));
  PlayerMovement::Instance->transform().SetPosition(at);
}

TEST(Playthrough, DrownReviveByVideoDrownAgainAndGiveUp) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch));
  play.Play(GameManager::kCoverFadeOut + 0.5f);
  auto sea = DeepSea();
  ASSERT_TRUE(sea) << "no deep sea around the island";
  Teleport(*sea);

  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(kRevive); }, kToDrown)) << "drowned, the offer shows";
  EXPECT_TRUE(Vitals().dead);
  EXPECT_FALSE(PlayerMovement::Instance->GetObject().ActiveSelf()) << "the body is gone while the offer waits";
  play.Play(kZoomedIn);
  play.Click(kRevive);
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(kVideoWatched); }, 2))
      << "the video plays\n"
      << [&] {
           std::string tail;
           const auto& lines = play.LogLines();
           for (size_t i = lines.size() > 40 ? lines.size() - 40 : 0; i < lines.size(); ++i) tail += lines[i] + "\n";
           return tail;
         }();
  play.Click(kVideoWatched);
  ASSERT_TRUE(play.PlayUntil([] { return !Vitals().dead; }, 2)) << "the watched video revives";
  EXPECT_FALSE(play.Shows(kRevive));
  EXPECT_TRUE(PlayerMovement::Instance->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Vitals().hp, static_cast<float>(Vitals().maxHp));
  EXPECT_GT(Vitals().stamina, Vitals().maxStamina - 1) << "refilled, and under water again";
  EXPECT_TRUE(Vitals().invincible) << "a moment of grace after standing up";

  // Still in the sea: out of breath again, and this time the player gives up.
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(kRevive); }, kToDrown)) << "drowned again";
  play.Play(kZoomedIn);
  play.Click("GiveUp");
  play.Play(0.1f);
  EXPECT_FALSE(play.Shows(kRevive));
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
