#include "content/scenes/match/MatchScene.h"
#include "core/achievements/AchievementManager.h"

#include "content/builds/MatchBuilding.h"
#include "content/items/MatchItems.h"
#include "content/pets/PetTemplates.h"
#include "content/player/LocalPlayer.h"
#include "content/player/Ragdoll.h"
#include "content/player/RemotePlayer.h"
#include "content/scenes/match/MatchBosses.h"
#include "content/scenes/match/MatchCombat.h"
#include "content/scenes/match/MatchMobs.h"
#include "content/scenes/match/MatchNights.h"
#include "content/scenes/match/MatchTrading.h"
#include "content/scenes/match/MatchTutorial.h"
#include "content/screens/DayBanner.h"
#include "content/screens/LoadingScreen.h"
#include "content/screens/gameover/GameoverScreen.h"
#include "content/screens/hud/Hud.h"
#include "content/screens/settings/SettingsScreen.h"
#include "content/shrines/ShrineTemplates.h"
#include "content/versus/VersusZone.h"
#include "content/world/DayNight.h"
#include "content/world/Island.h"
#include "content/world/WorldLayers.h"
#include "core/match/DayUi.h"
#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/camera/SpectatorCamera.h"
#include "presentation/map/Map.h"
#include "ui/debug/DebugNet.h"
#include "ui/gameover/GameoverUI.h"
#include "world/map/MapGenerator.h"
#include "world/resources/GenerateNavmesh.h"

namespace borl::content {
namespace {

using engine::Object;

// Where the waiting camera hangs over the sea, looking at the island's middle.
constexpr engine::Vec3 kLobbyCameraPosition{0, 220, -900};
constexpr engine::Vec3 kIslandMiddle{0, 20, 0};
// Draws the loading cover over the match's own interface.
constexpr int kCoverSortOrder = 100;
// The day banner lies under the rest of the match's interface.
constexpr int kDayBannerSortOrder = 5;
// The end of the match covers the match's interface, under the loading cover.
constexpr int kGameoverSortOrder = 60;

// A match scene opened on its own (a test start) plays on the test seed's island. The island is made at once,
// before the host's spawn search looks for dry land on it; a real match builds it one step per frame instead.
void TestGame(Object& root) {
  root.SetName("TestGame");
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr) return;
  if (auto* generator = hub->mapGenerator ? hub->mapGenerator->Get<MapGenerator>() : nullptr) {
    generator->GenerateMap(GameManager::GetSeed());
  }
  if (auto* overview = Map::Instance.TryGet()) overview->GenerateMap();
  if (hub->resourceGen) hub->resourceGen->SetActive(true);
  if (auto* navigation = hub->generateNavmesh ? hub->generateNavmesh->Get<GenerateNavmesh>() : nullptr) {
    navigation->GenerateNavMesh();
  }
}

/// The item ids of the five guardians' gems, for the statistic of holding them all.
std::array<int, 5> GemIds() {
  static constexpr const char* kGems[] = {"Red Gem", "Yellow Gem", "Green Gem", "Blue Gem", "Pink Gem"};
  std::array<int, 5> ids{};
  for (size_t i = 0; i < ids.size(); ++i) {
    const InventoryItem* gem = ItemManager::Instance ? ItemManager::Instance->GetItemByName(kGems[i]) : nullptr;
    ids[i] = gem != nullptr ? gem->id : -1;
  }
  return ids;
}

void BuildHub() {
  Object& root = Object::Create("GameManager");
  Object& mapGenerator = root.AddChild("MapGenerator");
  Object& navmesh = root.AddChild("GenerateNavmesh");
  Object& resources = root.AddChild("ResourceGen");
  resources.SetActive(false);
  // The island's generator, navigation surface and resource root, with the terrain, sea and grass they need.
  BuildIsland({&mapGenerator, &navmesh, &resources});

  Object& camera = root.AddChild("LobbyCamera");
  camera.transform().SetPosition(kLobbyCameraPosition);
  camera.transform().SetForward(kIslandMiddle - kLobbyCameraPosition);
  camera.Add<engine::Camera>();
  // The small follow camera stands apart from the player's rig, so it never moves the view the rig drives.
  root.AddChild("SpectatorCamera").Add<SpectatorCamera>();

  auto& hub = root.Add<GameManager>();
  hub.mapGenerator = mapGenerator;
  hub.generateNavmesh = navmesh;
  hub.resourceGen = resources;
  hub.lobbyCamera = camera;
  hub.localPlayerPrefab = MakeLocalPlayer;
  hub.localPlayerPrefab_TPS = MakeLocalPlayerTps;
  hub.playerPrefab = MakeOnlinePlayer;
  hub.testGame = TestGame;
  hub.gravePrefab = GraveTemplate();
  hub.playerRagdoll = MakePlayerRagdoll;
  hub.zone = VersusZoneTemplate;
  hub.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
  // The lifetime statistics of the desktop client; without one every counter returns at once.
  auto& achievements = Object::Create("AchievementManager").Add<AchievementManager>();
  achievements.gems = GemIds();
}

/// The item registry comes first, so the ids are numbered before anything in the match holds an item.
void BuildItemRegistry() {
  Object::Create("ItemManager").Add<ItemManager>();
}

/// The network debug overlay, hidden until the chat command "debug".
void BuildDebugOverlay() {
  Object::Create("DebugNet").Add<DebugNet>();
}

// The day clock with its sun, moon and skies over the island, and the banner of each new day on the hub.
void BuildDayAndNightOfHub() {
  BuildDayAndNight();
  DayUi& banner = MakeDayBannerCanvas(kDayBannerSortOrder);
  if (auto* hub = engine::Runtime::Current().FindFirst<GameManager>(true)) hub->dayUi = banner.GetObject();
}

// The panel the match ends with, shown by the hub.
void BuildEndOfMatch() {
  GameoverUI& panel = MakeGameoverCanvas(kGameoverSortOrder);
  if (auto* hub = engine::Runtime::Current().FindFirst<GameManager>(true)) hub->gameoverUi = panel.GetObject();
}

void BuildLoadingCover() {
  MakeLoadingCover(kCoverSortOrder, true);
}

}  // namespace

void BuildMatchScene() {
  BuildSettingsRecord();
  BuildItemRegistry();
  BuildDebugOverlay();
  BuildHub();
  BuildMatchItems();
  BuildBuildingOfMatch();
  BuildDayAndNightOfHub();
  BuildMatchHud();
  BuildPetManager();
  BuildTutorialOfMatch();
  BuildCombatOfMatch();
  BuildMobsOfMatch();
  BuildBossesOfMatch();
  BuildShrinesOfMatch();
  BuildNightsOfMatch();
  BuildEndOfMatch();
  BuildTradingOfMatch();
  BuildLoadingCover();
}

}  // namespace borl::content
