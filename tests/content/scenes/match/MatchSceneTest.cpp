// The match scene as the game registers it, entered from a lobby twice in one run: the lobby's start, the
// cover, the scene load, the island's steps, the spawn and the first frame of play; then back to the menu and
// into a second match with another seed. And the scene's day clock and banner, once a match is playing.
#include "content/scenes/match/MatchScene.h"

#include "combat/projectiles/ProjectileController.h"
#include "core/match/DayCycle.h"
#include "core/match/DayUi.h"
#include "core/match/MatchTest.h"
#include "core/tutorial/Tutorial.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "player/camera/MoveCamera.h"
#include "player/camera/SpectatorCamera.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

using test::MatchTest;

constexpr float kIntoTheMatch = 10;

class MatchScene : public MatchTest {
 protected:
  void SetUp() override {
    MatchTest::SetUp();
    // The menu's part: the objects that carry a match, made on the first visit and kept for the run.
    runtime().RegisterScene(GameManager::kMenuScene, [] {
      if (NetworkController::Instance) return;
      auto& network = engine::Object::Create("Network");
      network.DontDestroyOnLoad();
      network.Add<NetworkController>();
      network.Add<SteamLobby>();
      network.Add<SteamPacketManager>();
      network.Add<LocalClient>();
    });
    runtime().RegisterScene(NetworkController::kMatchScene, content::BuildMatchScene);
    runtime().LoadScene(GameManager::kMenuScene);
    Step();
  }

  /// What the lobby screen does for a player alone: seats the lobby, takes the seed text, presses start.
  void StartFromTheLobby(const std::string& seedText) {
    auto& lobby = SeatLobby({0});
    lobby.choices.seedText = seedText;
    lobby.StartGame(false);
  }

  /// Plays until a match scene's own hub has let the local player in.
  bool PlayUntilPlaying() {
    for (float t = 0; t < kIntoTheMatch; t += kFrame) {
      auto* hub = GameManager::instance.TryGet();
      if (hub != nullptr && hub->entered) return GameManager::state == GameManager::GameState::Playing;
      Step();
    }
    return false;
  }
};

TEST_F(MatchScene, TwoMatchesInOneRunEachWithItsOwnSeed) {
  StartFromTheLobby("2024");
  auto* controller = NetworkController::Instance.TryGet();
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->loading);
  ASSERT_TRUE(PlayUntilPlaying());
  EXPECT_EQ(runtime().SceneName(), NetworkController::kMatchScene);
  EXPECT_EQ(GameManager::GetSeed(), 2024);
  ASSERT_EQ(GameManager::players.count(0), 1u);
  EXPECT_EQ(GameManager::players[0]->Name(), "LocalPlayer");
  EXPECT_FALSE(runtime().Find("LobbyCamera"));
  // The small follow camera stands apart from the player's rig, which alone moves the view.
  ASSERT_EQ(runtime().FindAll<SpectatorCamera>().size(), 1u);
  EXPECT_TRUE(SpectatorCamera::Instance);
  EXPECT_FALSE(SpectatorCamera::Instance->GetObject().Get<MoveCamera>());
  EXPECT_TRUE(MoveCamera::Instance);
  EXPECT_TRUE(LoadingScreen::Instance->players[0]);
  EXPECT_TRUE(relayed.empty());  // a player alone never touches the network
  auto* items = ItemManager::Instance.TryGet();
  ASSERT_TRUE(items);
  EXPECT_EQ(items->allItems.size(), ItemTable::Get().Count());

  GameManager::instance->LeaveGame(false);
  Step();
  EXPECT_EQ(runtime().SceneName(), GameManager::kMenuScene);
  // TODO(MenuCamera): the menu's camera says the load is over when it starts; this stands in for it.
  NetworkController::Instance->loading = false;

  StartFromTheLobby("7");
  ASSERT_TRUE(PlayUntilPlaying());
  EXPECT_EQ(GameManager::GetSeed(), 7);
  EXPECT_EQ(GameManager::players.size(), 1u);
  EXPECT_EQ(runtime().FindAll<GameManager>().size(), 1u);
  EXPECT_EQ(NetworkController::Instance.TryGet(), controller);  // the menu's second visit made no other
  EXPECT_EQ(runtime().FindAll<ItemManager>().size(), 1u);       // each match scene has its own registry
  // The tutorial is built on this match's HUD, not on the menu's screens that are on their way out.
  ASSERT_TRUE(Tutorial::Instance);
  EXPECT_FALSE(Tutorial::Instance->steps.empty());
  for (const auto& step : Tutorial::Instance->steps) {
    if (step.state == Tutorial::TutorialState::Hotbar) {
      EXPECT_TRUE(step.arrowTargetPos);
    }
  }
}

// The bosses' boulders, sword waves, thrown swords and spikes fly as projectiles: the match's controller must
// know how to make each of them, or the host's shot (and every peer's copy of it) comes to nothing.
TEST_F(MatchScene, TheProjectileControllerMakesEveryBossAttackThatFlies) {
  StartFromTheLobby("2024");
  ASSERT_TRUE(PlayUntilPlaying());
  auto* projectiles = ProjectileController::Instance.TryGet();
  ASSERT_TRUE(projectiles);
  for (const char* name : {"Boulder", "Sword Wave", "Thrag Sword", "Spike"}) {
    const InventoryItem* item = ItemTable::Get().Find(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(projectiles->prefabs.count(item->prefab), 1u) << name;
  }
}

TEST_F(MatchScene, TheDayClockRunsOncePlayingAndEachNewDayHasItsBanner) {
  StartFromTheLobby("2024");
  while (!DayCycle::Instance) Step();
  // While the island loads, the fog is the seed's, and the clock keeps it for the day.
  glm::vec3 seededFog = engine::Renderer::Get().environment.fogColor;
  ASSERT_TRUE(PlayUntilPlaying());
  auto* clock = DayCycle::Instance.TryGet();
  ASSERT_TRUE(clock);
  EXPECT_EQ(clock->dayFog, seededFog);
  EXPECT_TRUE(clock->water);
  EXPECT_EQ(DayCycle::dayDuration, static_cast<float>(GameManager::gameSettings.DayLength()));
  glm::vec3 sunrise = clock->sun->transform().Forward();
  float morning = DayCycle::GetTime();
  Advance(20, 0.25f);
  EXPECT_GT(DayCycle::GetTime(), morning);
  EXPECT_GT(glm::distance(clock->sun->transform().Forward(), sunrise), 0.1f);
  EXPECT_GT(clock->sunLight->intensity, 0.5f);

  // Night falls: the sun goes out, the moon comes up, the fog and the sky turn dark. The night's mobs must not
  // kill the player here, whose revive offer would stop the clock that this test watches.
  ASSERT_TRUE(PlayerStatus::Instance);
  PlayerStatus::Instance->StartInvincible(1000);
  DayCycle::SetTime(0.49f);
  Advance(40, 0.25f);
  EXPECT_GT(DayCycle::GetTime(), 0.6f);
  EXPECT_LT(clock->sunLight->intensity, DayCycle::kLightOut);
  EXPECT_GT(clock->moonLight->intensity, 0.5f);
  const auto& environment = engine::Renderer::Get().environment;
  EXPECT_LT(environment.fogColor.r + environment.fogColor.g + environment.fogColor.b, 0.5f);
  EXPECT_LT(environment.ambientSky.r, 0.1f);

  GameManager::instance->UpdateDay(1);
  auto* banner = GameManager::instance->dayUi->Get<DayUi>();
  ASSERT_TRUE(banner);
  Advance(2.5f);
  EXPECT_TRUE(banner->banner->ActiveSelf());
  EXPECT_EQ(banner->dayText->text, "-第1天-");
  Advance(6);  // shown from 2 s after the new day for 6 s
  EXPECT_FALSE(banner->banner->ActiveSelf());
}

}  // namespace
}  // namespace borl
