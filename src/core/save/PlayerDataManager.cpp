#include "core/save/PlayerDataManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "engine/system/XmlRecord.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "online/room/ServerGameConfig.h"
#include "player/PlayerManager.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/hub/UIManager.h"
#include "ui/lobby/LobbyVisuals.h"

namespace borl {
namespace {

constexpr int kCreative = static_cast<int>(GameSettings::GameMode::Creative);
constexpr int kEasy = static_cast<int>(GameSettings::Difficulty::Easy);
constexpr int kSecondsPerMinute = 60;
constexpr const char* kOnlinePrefix = "Net_";

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

/// Entry `index` of a configured array; none when the array or the entry is missing.
template <class T>
std::optional<T> Entry(const std::optional<std::vector<T>>& list, int index) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return std::nullopt;
  return (*list)[static_cast<size_t>(index)];
}

}  // namespace

void PlayerDataManager::OnCreate() {
  if (ins && ins.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  ins = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  // TODO(LoginHelper): register the handlers of the social, party and chat pushes.
}

void PlayerDataManager::OnDestroy(engine::DestroyReason) {
  if (ins.TryGet() == this) ins.Reset();
}

// --- the player's own lobby ---

void PlayerDataManager::StartLobby() {
  auto account = static_cast<uint64_t>(roleData.AccountID);
  GameLobby lobby;
  lobby.Id = account;
  lobby.Name = roleData.Name;
  lobby.Owner = GameFriend(account);
  lobby.Owner.Name = roleData.Name;
  lobby.AddMembers(lobby.Owner);
  currentLobby = lobby;
  if (auto* seating = SteamLobby::Instance.TryGet()) seating->StartLobby(account, lobby);
  if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->OpenLobby(lobby);
  LocalClient::serverOwner = true;
  // TODO(LoginHelper): SendTeamBrocast(Pet, the pet stored under "SelectedPet"), so the party sees this pet.
}

void PlayerDataManager::LeaveRoom() {
  // TODO(LoginHelper): tell the gate server that this player left its team, and forget the room players.
  ServerGameConfig::ins().ClearInviteList();
}

// --- save slots ---

void PlayerDataManager::Load(int index) {
  loadData.reset();
  curData = PlayerData{};
  if (index != kNewRun && Store().Has(SaveKey(index))) {
    try {
      loadData = engine::ReadXml<PlayerData>(Store().GetString(SaveKey(index)));
      if (!loadData) throw engine::XmlError("the slot holds no run");
      curData = *loadData;
    } catch (const engine::XmlError& e) {
      engine::log::Error("the run saved in slot {} cannot be read ({}); a new run starts", index, e.what());
      loadData.reset();
      curData = PlayerData{};
    }
  }
  if (!loadData) index = kNewRun;
  ClearLoadList();
  curLoadIndex = index;
  canSaveGame = true;
}

void PlayerDataManager::DeleteRecord(int index) {
  auto& store = Store();
  if (!store.Has(SaveKey(index))) return;
  store.Delete(SaveKey(index));
  store.Delete(SaveTimeKey(index));
  store.Delete(DeathsKey(index));
}

void PlayerDataManager::ClearLoadList() {
  curData.Deaths = 0;
  curData.deadList = std::vector<int32_t>{};
  curData.boatRepairList = std::vector<int32_t>{};
}

GameSettings PlayerDataManager::MakeSettings() const {
  if (!loadData) throw std::logic_error("no saved run to continue");
  GameSettings settings(loadData->seed, GameSettings::GameMode::Survival, GameSettings::FriendlyFire::Off,
                        GameSettings::Difficulty::Normal, GameSettings::GameLength::Short,
                        GameSettings::Multiplayer::On);
  settings.difficulty = loadData->difficulty;
  settings.friendlyFire = loadData->friendlyFire;
  settings.gameMode = loadData->gameMode;
  settings.multiplayer = GameSettings::Multiplayer::Off;
  if (settings.gameMode == GameSettings::GameMode::Versus) settings.friendlyFire = GameSettings::FriendlyFire::On;
  return settings;
}

glm::vec3 PlayerDataManager::GetPlayerPosition(int32_t /*clientId*/, glm::vec3 fallback) const {
  // TODO(LoadNetWork): in an online match, the member's entry of the loaded room save.
  return loadData ? loadData->position : fallback;
}

void PlayerDataManager::AddDeadList(int32_t id) {
  if (!curData.deadList) curData.deadList = std::vector<int32_t>{};
  curData.deadList->push_back(id);
}

void PlayerDataManager::AddDeaths(int index) {
  curData.Deaths++;
  auto& store = Store();
  store.SetInt(DeathsKey(index), store.GetInt(DeathsKey(index)) + 1);
}

void PlayerDataManager::AddRepairList(int32_t id) {
  if (!curData.boatRepairList) curData.boatRepairList = std::vector<int32_t>{};
  curData.boatRepairList->push_back(id);
}

// --- counters ---

int PlayerDataManager::GetGameWinTimes(int gameMode, int difficulty) {
  return Store().GetInt(fmt::format("GameWin_{}_{}", gameMode, difficulty));
}

void PlayerDataManager::SaveGameWin() {
  const auto& settings = GameManager::gameSettings;
  std::string key =
      fmt::format("GameWin_{}_{}", static_cast<int>(settings.gameMode), static_cast<int>(settings.difficulty));
  Store().SetInt(key, Store().GetInt(key) + 1);
}

float PlayerDataManager::GetGameTime(bool remote, int gameMode, int difficulty) {
  return Store().GetFloat(fmt::format("{}GameTime_{}_{}", remote ? kOnlinePrefix : "", gameMode, difficulty));
}

void PlayerDataManager::SaveGameTime(float time) {
  const GameSettings& settings = GameManager::gameSettings;
  Store().SetFloat(fmt::format("{}GameTime_{}_{}", GameManager::RemoteMatch() ? kOnlinePrefix : "",
                               static_cast<int>(settings.gameMode), static_cast<int>(settings.difficulty)),
                   time);
}

bool PlayerDataManager::CanSaveGame() const {
  auto* hub = GameManager::instance.TryGet();
  if (!canSaveGame || GameManager::state != GameManager::GameState::Playing || hub == nullptr || hub->boatLeft) {
    return false;
  }
  auto local = GameManager::players.find(LocalClient::myId);
  if (local != GameManager::players.end() && local->second) {
    if (auto* record = local->second->Get<PlayerManager>(); record != nullptr && record->dead) return false;
  }
  auto* status = PlayerStatus::Instance.TryGet();
  return status == nullptr || status->hp > 0;
}

bool PlayerDataManager::IsLockedMode(int mode) {
  if (mode == kCreative) return false;
  const auto& config = ConfigDyncmicClient::ins;
  if (!Entry(config.EnableLockMode, mode).value_or(false)) return false;
  int watched = Store().GetInt(fmt::format("lockModeAdTimes_{}", mode));
  if (watched >= Entry(config.lockModeAdTimes, mode).value_or(0)) return false;
  int minutes = static_cast<int>(GetGameTime(false, kCreative, kEasy)) / kSecondsPerMinute;
  if (minutes >= Entry(config.lockModeAdMinutes, mode).value_or(0)) return false;
  if (auto hub = UIManager::Instance()) {
    // TODO(UIMenuLockTips): the notice's selMode = mode.
    if (UIMenuBase* notice = hub->GetMenu(UIMenuBase::MenuType::LockTips)) hub->AddOverlayMenu(notice);
  }
  return true;
}

}  // namespace borl
