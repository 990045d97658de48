#include "core/match/GameManager.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>
#include <cmath>

#include "ads/AdMgrHelper.h"
#include "core/boat/Boat.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/DayCycle.h"
#include "core/match/DayUi.h"
#include "core/match/GameLoop.h"
#include "core/match/LoadingScreen.h"
#include "core/save/PlayerDataManager.h"
#include "core/versus/ZoneController.h"
#include "engine/math/Rotation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "items/graves/GraveInteract.h"
#include "items/inventory/Hotbar.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/lobby/SteamManager.h"
#include "net/protocol/Packet.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "net/server/ServerHandle.h"
#include "net/server/ServerSend.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "player/PlayerManager.h"
#include "player/remote/PlayerRagdoll.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/audio/MusicController.h"
#include "presentation/map/Map.h"
#include "ui/gameover/UIMenuGameOver.h"
#include "ui/hub/UIManager.h"
#include "ui/hub/UIMenuBase.h"
#include "ui/hud/ExtraUI.h"
#include "ui/pets/PetFollow.h"
#include "ui/toast/ToastType.h"
#include "world/map/MapGenerator.h"
#include "world/registry/ResourceManager.h"
#include "world/resources/GenerateNavmesh.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

constexpr const char* kNewPlayerKey = "IsNewPlayer";
// Seconds of a player's first match that show no adverts.
constexpr float kNewPlayerAdFreeSeconds = 300;
// A player revived at sea comes back this far above the middle of the deck.
constexpr float kDeckRespawnRise = 2;
// The test match's player is drawn black.
constexpr glm::vec4 kTestPlayerColour(0, 0, 0, 1);

// The loading texts of the world's steps, and the share of the bar each step reaches.
constexpr const char* kBuildingWorld = "生成世界中。。。";
constexpr const char* kBuildingResources = "生成资源中。。。";
constexpr const char* kWorldDone = "生成游戏完成";
constexpr float kTerrainProgress = 0.25f;
constexpr float kResourceProgress = 0.5f;
constexpr float kNavMeshProgress = 0.75f;
constexpr float kDoneProgress = 1.0f;
// The chat of an online match and where its messages show: offset type 1, at (-20, 110).
constexpr int kMatchChat = 2;
constexpr int kChatOffsetType = 1;
constexpr float kChatMessageX = -20;
constexpr float kChatMessageY = 110;
// The local game state told to the online services when a local match is left.
constexpr int32_t kLocalGameLeft = 0;

void SetLoadingText(const char* text, float progress) {
  if (auto* cover = LoadingScreen::Instance.TryGet()) cover->SetText(text, progress);
}

}  // namespace

// --- life of the hub ---

void GameManager::OnCreate() {
  if (instance && instance.TryGet() != this) {
    Destroy();
    return;
  }
  instance = this;

  IsTPSMode = ChooseTPSMode(ConfigDyncmicClient::ins.isModeOpenTPS, gameSettings.gameMode, RemoteMatch());
  engine::log::Debug("IsTPSMode.............{}", IsTPSMode ? "True" : "False");

  players.clear();
  currentDay = 0;
  state = GameState::Loading;

  auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
  mNewPlayer = store.GetInt(kNewPlayerKey) == 0;
  if (mNewPlayer) {
    ServerGameConfig::ins().mNewPlayerTime = kNewPlayerAdFreeSeconds;
    store.SetInt(kNewPlayerKey, 1);
  }
}

void GameManager::OnStart() {
  if (!hasSettings && !NetworkController::Instance) {
    StartTestMatch();
    return;
  }
  // The LAN transport never builds a world.
  if (NetworkController::CurrentType() != NetworkController::NetworkType::Steam) return;
  StartRoutine(GenerateWorldRoutine());
  if (auto* cover = LoadingScreen::Instance.TryGet()) cover->Show(0);
  DayCycle::dayDuration = static_cast<float>(gameSettings.DayLength());
}

void GameManager::OnDestroy(engine::DestroyReason) {
  if (instance.TryGet() == this) instance.Reset();
}

void GameManager::OnApplicationQuit() {
  if (left_) return;
  left_ = true;
  // The host's own packet would come back to it through the loopback and start a leave mid-shutdown; it tells
  // the others directly that the match is over.
  if (LocalClient::serverOwner) {
    HostLeftGame();
  } else {
    ClientSend::PlayerDisconnect();
  }
}

namespace {

// A difficulty curve over the day: base + pow(scale x day, exponent).
struct DayCurve {
  float base;
  float scale;
  float exponent;
  float At(int32_t day) const { return base + std::pow(scale * static_cast<float>(day), exponent); }
};

// Mob damage by difficulty; any value but Easy and Gamer plays as Normal.
constexpr DayCurve kMobDamageEasy{0.35f, 0.2f, 1.33f};
constexpr DayCurve kMobDamageNormal{0.9f, 0.26f, 1.55f};
constexpr DayCurve kMobDamageGamer{1.75f, 0.25f, 2.3f};
// Mob hit points by difficulty, the same way.
constexpr DayCurve kMobHpEasy{0.9f, 0.2f, 1.32f};
constexpr DayCurve kMobHpNormal{1.05f, 0.24f, 1.5f};
constexpr DayCurve kMobHpGamer{1.3f, 0.3f, 1.8f};

constexpr float kMaxArmor = 100;
constexpr float kLeastDamageShare = 0.02f;

}  // namespace

int32_t GameManager::CalculateDamage(float damage, float armor, float, float) {
  float share = std::max((kMaxArmor - std::clamp(armor, 0.0f, kMaxArmor)) / kMaxArmor, kLeastDamageShare);
  return static_cast<int32_t>(share * damage);
}

float GameManager::MobDamageMultiplier() const {
  switch (gameSettings.difficulty) {
    case GameSettings::Difficulty::Easy:
      return kMobDamageEasy.At(currentDay);
    case GameSettings::Difficulty::Gamer:
      return kMobDamageGamer.At(currentDay);
    default:
      return kMobDamageNormal.At(currentDay);
  }
}

float GameManager::MobHpMultiplier() const {
  switch (gameSettings.difficulty) {
    case GameSettings::Difficulty::Easy:
      return kMobHpEasy.At(currentDay);
    case GameSettings::Difficulty::Gamer:
      return kMobHpGamer.At(currentDay);
    default:
      return kMobHpNormal.At(currentDay);
  }
}

namespace {

// A paid chest's price starts to climb after this day, by one more base price every so many days (the
// difficulty's divisor); it stops at a hundred times the base.
constexpr int32_t kChestPriceFlatDays = 3;
constexpr float kChestPriceCeiling = 100;

}  // namespace

float GameManager::ChestPriceMultiplier() const {
  float days = gameSettings.GetChestPriceMultiplier();
  return std::clamp(static_cast<float>(currentDay - kChestPriceFlatDays) / days + 1, 1.0f, kChestPriceCeiling);
}

bool GameManager::RemoteMatch() {
  return ServerGameConfig::ins().mRemoteMode;
}

void GameManager::UseSettings(const GameSettings& settings) {
  gameSettings = settings;
  hasSettings = true;
}

bool GameManager::ChooseTPSMode(const std::optional<std::vector<bool>>& isModeOpenTPS, GameSettings::GameMode mode,
                                bool online) {
  if (!isModeOpenTPS || isModeOpenTPS->empty()) return false;
  int32_t index = static_cast<int32_t>(mode);
  if (mode == GameSettings::GameMode::Survival) index = online ? 1 : 0;
  if (index < 0 || static_cast<size_t>(index) >= isModeOpenTPS->size()) return false;
  return (*isModeOpenTPS)[static_cast<size_t>(index)];
}

void GameManager::StartTestMatch() {
  engine::log::Error("testing spawn");
  UseSettings(GameSettings(testSeed, GameSettings::GameMode::Survival, GameSettings::FriendlyFire::Off,
                           GameSettings::Difficulty::Normal, GameSettings::GameLength::Short,
                           GameSettings::Multiplayer::On));
  Server::InitializeServerPackets();
  LocalClient::InitializeClientData();
  if (testGame) engine::Object::Instantiate(testGame);
  uint64_t account = SteamLobby::ownAccountId;
  LocalClient::serverHost = account;
  LocalClient::myId = 0;
  SteamLobby::steamIdToClientId[account] = 0;
  auto client = std::make_shared<Client>(0);
  client->inLobby = true;
  client->player = std::make_shared<Player>(0, kTestPlayerName, kTestPlayerColour, account);
  Server::clients[0] = client;
  LocalClient::serverOwner = true;
  ClientSend::PlayerFinishedLoading();
  DayCycle::dayDuration = kTestDayLength;
}

// --- building the island ---

engine::Routine GameManager::GenerateWorldRoutine() {
  if (gameSettings.gameMode == GameSettings::GameMode::Versus) {
    if (zone) engine::Object::Instantiate(zone, glm::vec3(0));
    if (LocalClient::serverOwner) InvokeRepeating(&GameManager::SlowUpdate, kSlowUpdateRate, kSlowUpdateRate);
  }
  co_await engine::NextFrame();

  SetLoadingText(kBuildingWorld, kTerrainProgress);
  if (auto* generator = mapGenerator ? mapGenerator->Get<MapGenerator>() : nullptr) generator->GenerateMap(GetSeed());
  if (auto* overview = Map::Instance.TryGet()) overview->GenerateMap();
  co_await engine::NextFrame();

  // Two steps of the same activation, as every peer counts them; the second changes nothing.
  for (int pass = 0; pass < 2; ++pass) {
    SetLoadingText(kBuildingResources, kResourceProgress);
    if (resourceGen) resourceGen->SetActive(true);
    co_await engine::NextFrame();
  }

  SetLoadingText(kBuildingResources, kNavMeshProgress);
  if (auto* navigation = generateNavmesh ? generateNavmesh->Get<GenerateNavmesh>() : nullptr) {
    navigation->GenerateNavMesh();
  }
  co_await engine::NextFrame();

  SetLoadingText(kWorldDone, kDoneProgress);
  ClientSend::PlayerFinishedLoading();
  if (auto* cover = LoadingScreen::Instance.TryGet()) cover->FinishLoading();
  LoginHelper::ins().sendLoadSceneOver(ServerGameConfig::ins().mMapId);
  if (auto hub = UIManager::Instance(); hub && RemoteMatch()) {
    hub->ShowChat(kMatchChat);
    hub->SetChatMsgPosition(kChatOffsetType, kChatMessageX, kChatMessageY, 0);
  }
}

// --- entering the island ---

GroundRay GameManager::SpawnRay() const {
  if (groundRay) return groundRay;
  return [mask = whatIsGround](glm::vec3 from, float length) -> std::optional<GroundHit> {
    auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), length, mask);
    if (!hit) return std::nullopt;
    // Without an island's generator (a bare test scene) all ground is land.
    bool water =
        MapGenerator::Instance && WorldUtility::WorldHeightToBiome(hit->point.y) == TextureData::TerrainType::Water;
    return GroundHit{hit->point, water};
  };
}

std::vector<glm::vec3> GameManager::FindSurvivalSpawnPositions(int nPlayers) {
  return SpawnSearch(SpawnRay(), mapRadius, GetSeed()).Survival(nPlayers);
}

std::vector<glm::vec3> GameManager::FindVersusSpawnPositions(int nPlayers) {
  return SpawnSearch(SpawnRay(), mapRadius, GetSeed()).Versus(nPlayers);
}

void GameManager::SendPlayersIntoGame(std::vector<glm::vec3> positions) {
  spawnPositions = std::move(positions);
  playersSentIntoGame = true;
  Invoke(&GameManager::SendPlayersIntoGameNow, kSpawnDelay);
}

void GameManager::SendPlayersIntoGameNow() {
  // Player k of the slot table, in slot order, enters at position k.
  std::vector<int32_t> order;
  std::map<int32_t, glm::vec3> entry;
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    if (!player) continue;
    size_t k = order.size();
    glm::vec3 found = k < spawnPositions.size() ? spawnPositions[k] : SpawnSearch::kFallback;
    found += SpawnSearch::kAboveGround;
    // A continued run puts each player back where it was saved.
    if (auto* runs = PlayerDataManager::ins.TryGet(); runs != nullptr && runs->IsLoadGame()) {
      found = runs->GetPlayerPosition(player->id, found);
    }
    entry[player->id] = found;
    order.push_back(slot);
  }
  // Every receiver gets every player, itself included, at the same position. The loopback runs the host's
  // own handlers inside these sends, so each slot is looked up again when its turn comes.
  for (int32_t receiver : order) {
    for (int32_t placed : order) {
      if (!Server::PlayerOf(receiver)) break;
      auto player = Server::PlayerOf(placed);
      if (!player) continue;
      ServerSend::SpawnPlayer(receiver, *player, entry[player->id]);
    }
  }
}

void GameManager::SpawnPlayer(int32_t id, const std::string& username, glm::vec4 colour, glm::vec3 position,
                              float orientationY) {
  if (!NetworkController::IsPlayerId(id) || players.count(id) != 0) return;
  engine::log::Debug("Spawning player");
  engine::Object* object = nullptr;
  if (id == LocalClient::myId) {
    const Template& body = IsTPSMode ? localPlayerPrefab_TPS : localPlayerPrefab;
    object = &engine::Object::Instantiate(
        [&](engine::Object& o) {
          if (body) body(o);
        },
        position);
  } else {
    object = &engine::Object::Instantiate(
        [&](engine::Object& o) {
          if (playerPrefab) playerPrefab(o);
        },
        position, engine::Euler(glm::vec3(0, orientationY, 0)));
    // Each avatar has a name of its own: the key-value store keeps its player's name under it.
    object->SetName(object->Name() + std::to_string(id));
  }
  // The record sits on the template's root, the local body or the avatar.
  auto* record = object->Get<PlayerManager>();
  if (record == nullptr) record = &object->Add<PlayerManager>();
  record->id = id;
  record->username = username;
  record->color = colour;
  if (auto slot = Server::PlayerOf(id)) record->AccountId = static_cast<int64_t>(slot->steamId);
  record->SetDesiredPosition(position);
  record->SetDesiredRotation(orientationY, 0);
  players[id] = object;
}

void GameManager::StartGame() {
  if (entered) return;
  entered = true;
  // The island stands complete once its player enters: what a restore removes again is what it made.
  ResourceManager::EndGeneration();
  auto& online = ServerGameConfig::ins();
  if (!RemoteMatch() || LocalClient::serverOwner) {
    RestoreSavedGame(std::nullopt);
  } else if (online.mReadGame) {
    online.mReadGame = false;
    RestoreSavedGame(online.mPlayerData);
  } else {
    online.mLoadGame = true;
  }
  if (auto* cover = LoadingScreen::Instance.TryGet()) cover->Hide(kCoverFadeOut);
  if (lobbyCamera) lobbyCamera->SetActive(false);
  state = GameState::Playing;
  if (LocalClient::serverOwner && GameLoop::Instance) GameLoop::Instance->StartLoop();
  if (Hotbar::Instance) Hotbar::Instance->UpdateHotbar(-1);
  if (auto* achievements = AchievementManager::Instance.TryGet()) {
    achievements->StartGame(static_cast<AchievementManager::Difficulty>(gameSettings.difficulty));
  }
}

void GameManager::ReceiveSavedState(std::optional<PlayerData> data) {
  auto& online = ServerGameConfig::ins();
  online.mReadGame = true;
  online.mPlayerData = std::move(data);
  if (online.mLoadGame) {
    online.mLoadGame = false;
    online.mReadGame = false;
    RestoreSavedGame(online.mPlayerData);
  }
}

void GameManager::RestoreSavedGame(const std::optional<PlayerData>& data) {
  if (readPlayerData) {
    readPlayerData(data);
    return;
  }
  // The restore runs on the hub, so that it ends with the match even though the keeper outlives it.
  if (auto* runs = PlayerDataManager::ins.TryGet()) StartRoutine(runs->ReadPlayerData(data));
}

int GameManager::GetPlayersAlive() const {
  int alive = 0;
  for (const auto& [id, object] : players) {
    auto* record = object ? object->Get<PlayerManager>() : nullptr;
    alive += object && (record == nullptr || !record->dead) ? 1 : 0;
  }
  engine::log::Debug("players alive:  {}", alive);
  return alive;
}

int GameManager::GetPlayersInLobby() const {
  int present = 0;
  for (const auto& [id, object] : players) {
    auto* record = object ? object->Get<PlayerManager>() : nullptr;
    present += object && (record == nullptr || !record->disconnected) ? 1 : 0;
  }
  return present;
}

void GameManager::UpdateDay(int32_t day) {
  currentDay = day;
  if (auto* banner = dayUi ? dayUi->Get<DayUi>() : nullptr) banner->SetDay(day);
  if (ExtraUI::Instance) ExtraUI::Instance->UpdateDay(day);
  if (gameSettings.gameMode == GameSettings::GameMode::Versus && ZoneController::Instance) {
    ZoneController::Instance->NextDay(day);
  }
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->NewDay(day);
}

// --- leaving ---

void GameManager::LeaveGame(bool pause) {
  // The host's answer to this peer's own departure names this peer again; it finds the match left already.
  if (left_) return;
  left_ = true;
  // A member who leaves an online match leaves its bag with the room owner's player, who stays on the island;
  // with that player gone too, the bag leaves with its owner.
  if (RemoteMatch() && !LocalClient::serverOwner) {
    auto owner = players.find(kRoomOwnerId);
    auto* status = PlayerStatus::Instance.TryGet();
    if (owner != players.end() && owner->second && status != nullptr) {
      status->LeaveGameDropItem(owner->second->transform().Position());
    }
  }
  if (!RemoteMatch()) LoginHelper::ins().SendLocalGameState(kLocalGameLeft);
  if (GameLoop::Instance) GameLoop::Instance->SaveGameTime();
  if (auto* runs = PlayerDataManager::ins.TryGet(); runs != nullptr && !RemoteMatch() && runs->CanSaveGame()) {
    runs->Save(PlayerDataManager::AutosaveSlot(static_cast<int>(gameSettings.gameMode)));
  }
  if (LocalClient::serverOwner) {
    engine::log::Error("Host left game");
    HostLeftGame();
  } else {
    ClientSend::PlayerDisconnect();
  }
  if (auto* platform = SteamManager::Instance.TryGet()) platform->leaveLobby();
  if (auto* runs = PlayerDataManager::ins.TryGet()) runs->LeaveRoom();
  LoginHelper::ins().LeaveGame();
  engine::Runtime::Current().LoadScene(kMenuScene);
  LocalClient::serverHost = 0;
  LocalClient::serverOwner = false;
  ServerGameConfig::ins().ExitGame();
  if (pause) {
    Reporter::Event(ServerGameConfig::ins().mEvent + "LeaveGame", gameSettings.EventLabel("Leave_"));
    AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADPauseExit);
  }
}

namespace {

constexpr const char* kOwnerLeaves = "您是房主，离开后房间将解散，确定要离开吗？";
constexpr const char* kMemberLeaves = "离开后无法回到此房间，确定要离开吗？";

}  // namespace

void GameManager::OnClickLeaveGame(bool pause) {
  auto hub = UIManager::Instance();
  // Without a toast to ask with, the player leaves at once rather than not at all.
  if (!RemoteMatch() || !pause || !hub || hub->GetMenu(UIMenuBase::MenuType::Toast) == nullptr) {
    LeaveGame(pause);
    return;
  }
  // The room owner hosts the match, so its leaving ends it for everybody.
  engine::Ref<GameManager> self = *this;
  hub->ShowToast(ToastType::Tips3, LocalClient::serverOwner ? kOwnerLeaves : kMemberLeaves, -1, [self, pause] {
    if (auto* manager = self.TryGet()) manager->LeaveGame(pause);
  });
}

void GameManager::ReturnToMenu() {
  engine::Runtime::Current().LoadScene(kLobbyTestScene);
}

void GameManager::HostLeftGame() {
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    if (!player || player->steamId == SteamLobby::ownAccountId) continue;
    ServerSend::DisconnectPlayer(slot, player->id);
    engine::log::Debug("sending disconnect to all players");
  }
}

// --- other players leaving and their pets ---

void GameManager::DisconnectPlayer(int32_t id) {
  auto found = players.find(id);
  if (found == players.end()) return;
  if (auto* object = found->second.TryGet()) {
    if (auto* record = object->Get<PlayerManager>()) {
      record->dead = true;
      record->disconnected = true;
    }
    object->Destroy();
  }
  players.erase(found);
  // The one who left may have been the last one standing. In Versus the slow check finds the winner.
  if (LocalClient::serverOwner && !left_ && state == GameState::Playing &&
      gameSettings.gameMode != GameSettings::GameMode::Versus) {
    CheckIfGameOver();
  }
}

void GameManager::PlayerSwitchPet(int32_t playerId, int32_t petId) {
  auto found = players.find(playerId);
  if (found == players.end() || !found->second) return;
  if (auto* pet = found->second->Get<PetFollow>()) pet->SwitchPet(petId);
}

bool GameManager::KickPlayer(const std::string& username) {
  auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  const std::string wanted = lower(username);
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    if (!player || player->steamId == SteamLobby::ownAccountId || lower(player->username) != wanted) continue;
    const std::string name = player->username;
    const int32_t id = player->id;
    ServerHandle::KickPlayer(slot);
    // The desktop platform would close its peer connection with the account here; no build runs it.
    engine::log::Debug("Kicking player: {} with id {}", name, id);
    return true;
  }
  return false;
}

// --- death, graves and coming back ---

namespace {

// A body below this height has fallen off the world; its grave goes to the island's middle.
constexpr float kFallenBelow = -100;
// The grave's ray starts this far above the body and looks this far down.
constexpr float kGraveRayHeight = 3000;
constexpr float kGraveRayLength = 8000;
// A revived player enters this far above its grave.
constexpr glm::vec3 kAboveGrave(0, 3, 0);

PlayerManager* RecordOf(int32_t id) {
  auto found = GameManager::players.find(id);
  if (found == GameManager::players.end() || !found->second) return nullptr;
  return found->second->Get<PlayerManager>();
}

}  // namespace

glm::vec3 GameManager::GetGravePosition(int32_t playerId) const {
  glm::vec3 body(0);
  auto found = players.find(playerId);
  if (found != players.end() && found->second) body = found->second->transform().Position();
  if (body.y < kFallenBelow) body = glm::vec3(0);
  auto hit = SpawnRay()(body + glm::vec3(0, kGraveRayHeight, 0), kGraveRayLength);
  return hit ? hit->point : glm::vec3(0);
}

void GameManager::KillPlayer(int32_t id, glm::vec3) {
  auto found = players.find(id);
  if (found == players.end() || !found->second) return;
  engine::Object& body = *found->second;
  if (auto* record = body.Get<PlayerManager>()) record->dead = true;
  body.SetActive(false);
  if (!playerRagdoll) return;
  glm::vec3 at = body.transform().Position();
  glm::quat facing = body.transform().Rotation();
  engine::Object& fallen = engine::Object::Instantiate(playerRagdoll, at, facing);
  if (auto* ragdoll = fallen.GetInChildren<PlayerRagdoll>(true)) ragdoll->SetRagdoll(id, -body.transform().Forward());
}

void GameManager::SpawnGrave(glm::vec3 position, int32_t playerId, int32_t graveObjectId) {
  PlayerManager* record = RecordOf(playerId);
  auto* registry = ResourceManager::Instance.TryGet();
  if (record == nullptr || registry == nullptr || registry->list.count(graveObjectId) != 0) return;
  record->deaths++;
  record->graveId = graveObjectId;
  if (!gravePrefab) return;
  engine::Object& made = engine::Object::Instantiate(gravePrefab, position);
  auto* grave = made.GetInChildren<GraveInteract>(true);
  // The registry holds the object that carries the grave, so removing the entry takes the whole grave.
  engine::Object& holder =
      grave != nullptr && grave->GetObject().Parent() != nullptr ? *grave->GetObject().Parent() : made;
  registry->AddObject(graveObjectId, holder);
  if (grave != nullptr) grave->Prepare(graveObjectId, playerId, record->username, record->deaths);
}

void GameManager::RespawnPlayer(int32_t id, glm::vec3) {
  auto found = players.find(id);
  if (found == players.end() || !found->second) return;
  engine::Object& body = *found->second;
  auto* record = body.Get<PlayerManager>();
  if (record != nullptr) record->dead = false;
  // Without a grave the player comes back where its body fell, or on the deck once the boat has sailed.
  glm::vec3 at = body.transform().Position();
  if (boatLeft && record != nullptr && record->graveId == -1) {
    if (auto* boat = Boat::Instance.TryGet(); boat != nullptr && boat->rbTransform) {
      at = boat->rbTransform->transform().Position() + glm::vec3(0, kDeckRespawnRise, 0);
    }
  }
  if (record != nullptr && record->graveId != -1) {
    if (auto* registry = ResourceManager::Instance.TryGet()) {
      auto grave = registry->list.find(record->graveId);
      if (grave != registry->list.end() && grave->second) at = grave->second->transform().Position();
    }
    record->RemoveGrave();
  }
  if (id != LocalClient::myId) {
    body.SetActive(true);
    return;
  }
  glm::vec3 entry = at + kAboveGrave;
  body.transform().SetPosition(entry);
  if (auto* rigidbody = body.Get<engine::Rigidbody>()) rigidbody->SetPosition(entry);
  body.SetActive(true);
  if (auto* status = PlayerStatus::Instance.TryGet()) status->Respawn(false);
}

void GameManager::CheckIfGameOver() {
  // A match that has ended is not announced again, whoever dies or leaves in the seconds before the screen.
  if (over_ || GetPlayersAlive() > 0) return;
  GameOver(kDefeat, kEndScreenDelay);
  ServerSend::GameOver(kDefeat);
}

void GameManager::SlowUpdate() {
  // Before the match plays nobody has entered the island yet, which is no draw.
  if (winnerSent || over_ || state != GameState::Playing || gameSettings.gameMode != GameSettings::GameMode::Versus) {
    return;
  }
  int alive = GetPlayersAlive();
  // A player alone on the island from the start has nobody to outlast: his contest is with the zone, until he
  // falls. Rivals who leave later still leave the last one standing as the winner.
  hadRivals_ = hadRivals_ || players.size() > 1;
  if (alive > 1 || (alive == 1 && !hadRivals_)) return;
  // The last two can fall in the same half second: with nobody left standing, nobody wins.
  int32_t winner = kDraw;
  for (const auto& [id, object] : players) {
    auto* record = object ? object->Get<PlayerManager>() : nullptr;
    if (!object || (record != nullptr && record->dead)) continue;
    std::string name = record != nullptr ? record->username : "Nobody";
    engine::log::Debug("Winner is: {} | with name: {}", id, name);
    winner = id;
    break;
  }
  if (winner == kDraw) engine::log::Debug("Nobody is left: a draw");
  ServerSend::GameOver(winner);
  GameOver(winner, kEndScreenDelay);
  winnerSent = true;
}

// --- the end of the match ---

void GameManager::GameOver(int32_t winner, float time) {
  // The first result stands: a defeat cannot turn into a win, nor the end screen come twice.
  if (over_) return;
  over_ = true;
  engine::log::Error("game over");
  winnerId = winner;
  // A won run is over for good: its saved game goes with the result rather than with the screen, so that
  // leaving or closing the game in the seconds before the screen cannot keep it.
  if (IsWin(winner)) DeleteFinishedRun();
  Invoke(&GameManager::ShowEndScreen, time);
  if (auto* music = MusicController::Instance.TryGet()) music->StopSong(-1);
  if (auto* achievements = AchievementManager::Instance.TryGet()) {
    AchievementManager::MatchEnd end;
    end.endState = winner;
    end.gameMode = static_cast<int>(gameSettings.gameMode);
    end.difficulty = static_cast<AchievementManager::Difficulty>(gameSettings.difficulty);
    end.day = currentDay;
    end.players = static_cast<int>(players.size());
    end.powerupsPickedup = powerupsPickedup;
    end.damageTaken = damageTaken;
    end.onlyRock = onlyRock;
    achievements->CheckGameOverAchievements(end);
  }
}

void GameManager::GameOver() {
  if (auto* music = MusicController::Instance.TryGet()) music->StopSong(-1);
  Invoke(&GameManager::ShowEndScreen, kEndScreenDelay);
}

void GameManager::ShowEndScreen() {
  Reporter::Event("Settlement");
  state = GameState::GameOver;
  bool shown = false;
  if (RemoteMatch()) {
    if (auto hub = UIManager::Instance(); hub && hub->menus.count(UIMenuBase::MenuType::GameOver) != 0) {
      if (auto* result = hub->GetMenu<UIMenuGameOver>(UIMenuBase::MenuType::GameOver)) {
        // The match's chat bar ends with the match: drawn over the result, it would cover its buttons.
        hub->CloseChat();
        result->SetData();
        hub->AddOverlayMenu(result);
        shown = true;
      }
    }
  }
  // A local match, or an online one without its own menu, shows the end panel.
  if (!shown && gameoverUi) gameoverUi->SetActive(true);
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADSettlement);

  const std::string& prefix = ServerGameConfig::ins().mEvent;
  if (!IsWin(winnerId)) {
    Reporter::Event(prefix + "FailGame", gameSettings.EventLabel("Leave_"));
    return;
  }
  Reporter::Event(prefix + "FinishGame", gameSettings.EventLabel("Finish_"));
  ReportClearTime();
}

namespace {

/// Player `id`'s deaths in this match as the host counted them for the match's statistics, which every mode
/// keeps (a versus death leaves no grave to count); the player's record where the host has no such player.
int32_t DeathsOf(int32_t id, const PlayerManager& record) {
  constexpr std::string_view kDeathsStat = "Deaths";
  if (auto player = Server::PlayerOf(id)) {
    auto found = player->stats.find(kDeathsStat);
    if (found != player->stats.end()) return found->second;
  }
  return record.deaths;
}

}  // namespace

void GameManager::ReportClearTime() const {
  float days = DayCycle::GetTotalTime();
  if (RemoteMatch()) {
    // The party's master, who hosts its match, reports for everyone.
    if (!LocalClient::serverOwner) return;
    std::vector<LoginHelper::PassGamer> gamers;
    for (const auto& [id, object] : players) {
      if (auto* record = object ? object->Get<PlayerManager>() : nullptr)
        gamers.push_back({record->AccountId, DeathsOf(id, *record)});
    }
    LoginHelper::ins().SendMultiPassTime(days, gamers);
    return;
  }
  if (gameSettings.gameMode != GameSettings::GameMode::Survival) return;
  auto own = players.find(LocalClient::myId);
  auto* record = own != players.end() && own->second ? own->second->Get<PlayerManager>() : nullptr;
  LoginHelper::ins().SendPassTime(days, record ? record->deaths : 0);
}

void GameManager::DeleteFinishedRun() {
  // Only a peer that saves this match owns its record: offline the player, online the room's host.
  auto* runs = PlayerDataManager::ins.TryGet();
  if (runs == nullptr || !runs->canSaveGame) return;
  int slot = RemoteMatch() ? PlayerDataManager::OnlineSlot(ServerGameConfig::ins().mPlayerNum)
                           : PlayerDataManager::AutosaveSlot(static_cast<int>(gameSettings.gameMode));
  runs->DeleteRecord(slot);
}

void GameManager::MakeStats(Packet& packet) {
  int32_t count = packet.ReadInt();
  if (count < 0 || count > NetworkController::maxPlayers) {
    throw PacketReadError("Statistics of " + std::to_string(count) + " players");
  }
  decltype(stats) read{};
  for (int32_t i = 0; i < count; ++i) {
    auto& entry = read[static_cast<size_t>(i)];
    entry[kStatId] = packet.ReadInt();
    for (std::string_view name : Player::allStats) entry[std::string(name)] = packet.ReadInt();
  }
  stats = std::move(read);
  nStatsPlayers = count;
}

}  // namespace borl
