#include "core/save/PlayerDataManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <utility>

#include "core/boat/Boat.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "core/tutorial/Tutorial.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/Log.h"
#include "items/building/BuildInfo.h"
#include "items/building/BuildManager.h"
#include "items/chests/ChestManager.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "net/client/LocalClient.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "platform/safety/SensitiveWords.h"
#include "player/PlayerManager.h"
#include "player/panel/InputCancasRoot.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/hub/UIManager.h"
#include "ui/save/UIMenuLockTips.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

constexpr int kCreative = static_cast<int>(GameSettings::GameMode::Creative);
constexpr int kEasy = static_cast<int>(GameSettings::Difficulty::Easy);
constexpr int kSecondsPerMinute = 60;
constexpr const char* kOnlinePrefix = "Net_";
constexpr int kVersus = static_cast<int>(GameSettings::GameMode::Versus);
constexpr double kMillisPerSecond = 1000;

// The restore waits this long in game time where the match must settle: before equipping a new run, and
// after the last build before the chests are filled.
constexpr float kSettleSeconds = 0.1f;
// A restored player is never dead on arrival.
constexpr float kLeastRestoredHp = 1;
// A newcomer to a continued online run starts with full vitals.
constexpr float kNewcomerVital = 100;

constexpr std::array<const char*, 3> kModeNames = {"生存", "竞争", "创造"};
constexpr std::array<const char*, 3> kDifficultyNames = {"简单", "正常", "困难"};
constexpr const char* kDamagedSaveToast = "存档已损坏，已另行保存，将开始新游戏";
constexpr float kToastSeconds = 5;

/// One stack of a starter pack, by item name; a name of kGold is that many coins.
struct PackItem {
  const char* name;
  int32_t amount;
};
constexpr const char* kGold = "";
constexpr int kPacks = 3;

/// A starter pack: its name for the report, and its stacks in Survival and in Creative.
struct StarterPack {
  const char* name;
  std::vector<PackItem> survival;
  std::vector<PackItem> creative;
};

const std::array<StarterPack, kPacks>& StarterPacks() {
  static const std::array<StarterPack, kPacks> packs = {{
      {"Coin", {{kGold, 150}}, {{kGold, 1000}}},
      {"Tool",
       {{"Steel Axe", 1}, {"Steel Pickaxe", 1}, {"Bread", 5}},
       {{"Adamantite Axe", 1}, {"Adamantite Pickaxe", 1}, {"Cooked Meat", 69}}},
      {"Weapon",
       {{"Steel Sword", 1}, {"Steel Chestplate", 1}, {"Steel Pants", 1}, {"Steel Boots", 1}, {"Steel Helmet", 1}},
       {{"Chiefs Spear", 1},
        {"Zelkium Chestplate", 1},
        {"Zelkium Pants", 1},
        {"Zelkium Boots", 1},
        {"Zelkium Helmet", 1}}},
  }};
  return packs;
}

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

/// Entry `index` of a configured array; none when the array or the entry is missing.
template <class T>
std::optional<T> Entry(const std::optional<std::vector<T>>& list, int index) {
  if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return std::nullopt;
  return (*list)[static_cast<size_t>(index)];
}

/// The names of an enumeration's first values, or "" past them.
template <size_t N, class E>
const char* NameOf(const std::array<const char*, N>& names, E value) {
  auto i = static_cast<size_t>(value);
  return i < N ? names[i] : "";
}

/// The local player's avatar, or nullptr.
engine::Object* LocalBody() {
  auto found = GameManager::players.find(LocalClient::myId);
  return found == GameManager::players.end() ? nullptr : found->second.TryGet();
}

/// The occupied cells of the local bag, in cell order.
std::vector<ItemData> LocalBag() {
  std::vector<ItemData> cells;
  if (auto* inventory = InventoryUI::Instance.TryGet()) {
    for (const auto& ref : inventory->allCells) {
      const InventoryCell* cell = ref.TryGet();
      if (cell != nullptr && cell->currentItem) cells.push_back(ItemData::Of(cell->cellId, *cell->currentItem));
    }
  }
  return cells;
}

/// What every entry of a save shares: the builds, the chests, the day clock and the boat.
void SaveWorld(PlayerData& data) {
  if (auto* builder = BuildManager::Instance.TryGet()) builder->SaveBuilds(data);
  if (auto* chests = ChestManager::Instance.TryGet()) chests->SaveChest(data);
  data.curTime = DayCycle::GetTime();
  data.totalTime = DayCycle::GetTotalTime();
  if (auto* boat = Boat::Instance.TryGet()) data.boatState = static_cast<int32_t>(boat->status);
}

/// The host keeps a record per seat, which its handlers read for defence, loot and knock-back: a restored or
/// sent record fills it, so that it holds what the player holds.
void FillHostRecord(int32_t slot, const PlayerData& data) {
  auto player = Server::PlayerOf(slot);
  if (!player) return;
  player->hp = data.hp;
  player->draculaStacks = data.draculaStacks;
  player->shield = data.shield;
  player->hunger = data.hunger;
  player->stamina = data.stamina;
  player->adTimes = data.adTimes;
  player->bagList = data.bagList.value_or(std::vector<ItemData>{});
  if (data.powerups) {
    // One count per powerup of the registry, as many as a member's answer to a save request carries.
    std::vector<int32_t> counts(
        ItemManager::Instance ? ItemManager::Instance->allPowerups.size() : data.powerups->size(), 0);
    std::copy_n(data.powerups->begin(), std::min(counts.size(), data.powerups->size()), counts.begin());
    player->powerups = std::move(counts);
  }
  player->stats["Deaths"] = data.Deaths;
}

/// A copy of the host's record for a seat that the save does not hold: the host's world with the vitals,
/// bag and counters of a newcomer.
PlayerData NewcomerRecord(const PlayerData& host) {
  PlayerData fresh = *PlayerDataManager::Deserialize<PlayerData>(PlayerDataManager::Serialize(host));
  fresh.hp = kNewcomerVital;
  fresh.draculaStacks = 0;
  fresh.shield = 0;
  fresh.hunger = kNewcomerVital;
  fresh.stamina = kNewcomerVital;
  fresh.bagList = std::vector<ItemData>{};
  fresh.powerups = std::vector<int32_t>(ItemManager::Instance ? ItemManager::Instance->allPowerups.size() : 0, 0);
  fresh.adTimes = 0;
  fresh.Deaths = 0;
  return fresh;
}

/// Every id the restore will hand out again (each build with its door leaves) and every removed id lies below
/// the world-object counter before the first build, so no new build can take one of them.
void ReserveSavedIds(const PlayerData& record) {
  int32_t next = ResourceManager::globalId;
  if (record.buildList) {
    for (const BuildData& build : *record.buildList) next = std::max(next, build.key + 1 + BuildDoor::kMostLeaves);
  }
  if (record.deadList) {
    for (int32_t id : *record.deadList) next = std::max(next, id + 1);
  }
  ResourceManager::globalId = next;
}

/// While a restore runs its keeper saves nothing; the mark is lifted however the restore ends.
class RestoreMark {
 public:
  explicit RestoreMark(bool& flag) : flag_(flag) { flag_ = true; }
  ~RestoreMark() { flag_ = false; }
  RestoreMark(const RestoreMark&) = delete;
  RestoreMark& operator=(const RestoreMark&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void PlayerDataManager::OnCreate() {
  if (ins && ins.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  ins = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  SensitiveCfg::Init();
  InitSocialEvent(true);
  InitPartyEvent(true);
}

void PlayerDataManager::OnDestroy(engine::DestroyReason) {
  if (ins.TryGet() != this) return;
  InitSocialEvent(false);
  InitPartyEvent(false);
  ins.Reset();
}

void PlayerDataManager::OnUpdate() {
  mServerTime += static_cast<int64_t>(static_cast<double>(engine::Time::UnscaledDeltaTime()) * kMillisPerSecond);
}

// --- save slots ---

std::string PlayerDataManager::SaveLabel(GameSettings::GameMode mode, GameSettings::Difficulty difficulty) {
  engine::DateTime now = engine::Calendar::Now();
  return fmt::format("{:04}年{:02}月{:02}日  {:02}:{:02}:{:02} {}模式 {}难度", now.year, now.month, now.day, now.hour,
                     now.minute, now.second, NameOf(kModeNames, mode), NameOf(kDifficultyNames, difficulty));
}

template <class T>
std::optional<T> PlayerDataManager::ReadSlot(int index) {
  auto& store = Store();
  if (index == kNewRun || !store.Has(SaveKey(index))) return std::nullopt;
  std::string text = store.GetString(SaveKey(index));
  try {
    std::optional<T> record = Deserialize<T>(text);
    if (!record) throw engine::XmlError("the slot holds no run");
    return record;
  } catch (const engine::XmlError& e) {
    // The text is kept for whoever can mend it; the slot is free for the new run.
    engine::log::Error("the run saved in slot {} cannot be read ({}); it is kept as {} and a new run starts", index,
                       e.what(), DamagedKey(index));
    store.SetString(DamagedKey(index), text);
    store.Delete(SaveKey(index));
    store.Delete(SaveTimeKey(index));
    // Its deaths were the damaged run's: the new run in this slot counts its own.
    store.Delete(DeathsKey(index));
    // The new run's match covers the menu at once: the player is told once it can be seen.
    damagedSaveNotice_ = true;
    return std::nullopt;
  }
}

void PlayerDataManager::WriteSlot(int index, const std::string& label, const std::string& record) {
  // Both in one frame: the store commits them together.
  Store().SetString(SaveTimeKey(index), label);
  Store().SetString(SaveKey(index), record);
}

void PlayerDataManager::Load(int index) {
  loadData = ReadSlot<PlayerData>(index);
  curData = loadData.value_or(PlayerData{});
  if (!loadData) index = kNewRun;
  ClearLoadList();
  curLoadIndex = index;
  canSaveGame = true;
}

void PlayerDataManager::LoadNetWork(int index) {
  loadNetData = ReadSlot<PlayerNetData>(index);
  curNetData = loadNetData ? loadNetData : PlayerNetData{};
  loadData.reset();
  if (loadNetData && loadNetData->players && !loadNetData->players->empty()) loadData = loadNetData->players->front();
  if (!loadNetData) index = kNewRun;
  curData = PlayerData{};
  ClearLoadList();
  curLoadIndex = index;
  canSaveGame = true;
}

// --- saving ---

void PlayerDataManager::SavePlayerData() {
  if (engine::Object* body = LocalBody()) curData.position = body->transform().Position();
  if (auto* status = PlayerStatus::Instance.TryGet()) {
    curData.hp = status->hp;
    curData.draculaStacks = status->draculaStacks;
    curData.shield = status->shield;
    curData.hunger = status->hunger;
    curData.stamina = status->stamina;
  }
  if (InventoryUI::Instance) curData.bagList = LocalBag();
  if (auto* powerups = PowerupInventory::Instance.TryGet()) powerups->SavePowerUp(curData);
  SaveWorld(curData);
  if (const InputCancasRoot* hud = InputCancasRoot::Instance()) curData.adTimes = hud->curAdTimes;
}

void PlayerDataManager::Save(int index) {
  if (restoring_) {
    engine::log::Warn("slot {} is not saved while a restore replays the run", index);
    return;
  }
  const GameSettings& settings = GameManager::gameSettings;
  curData.seed = GameManager::GetSeed();
  curData.gameMode = settings.gameMode;
  curData.friendlyFire = settings.friendlyFire;
  curData.difficulty = settings.difficulty;
  SavePlayerData();
  WriteSlot(index, SaveLabel(settings.gameMode, settings.difficulty), Serialize(curData));
}

void PlayerDataManager::SavePlayerNetData() {
  // Entries by client id, over the seated slots: a seat behind an empty one is saved too.
  std::vector<int32_t> seats = Server::SlotIds();
  size_t size = static_cast<size_t>(std::max(ServerGameConfig::ins().mPlayerNum, 0));
  for (int32_t slot : seats) {
    if (slot >= 0 && Server::PlayerOf(slot)) size = std::max(size, static_cast<size_t>(slot) + 1);
  }
  std::vector<std::optional<PlayerData>> players(size);

  PlayerData world;  // what every entry carries alike
  SaveWorld(world);
  for (int32_t slot : seats) {
    auto player = Server::PlayerOf(slot);
    if (slot < 0 || !player || GameManager::players.count(slot) == 0) continue;
    PlayerData entry;
    entry.position = player->pos;
    if (engine::Object* body = GameManager::players[slot].TryGet()) entry.position = body->transform().Position();
    entry.hp = player->hp;
    entry.draculaStacks = player->draculaStacks;
    entry.shield = player->shield;
    entry.hunger = player->hunger;
    entry.stamina = player->stamina;
    entry.adTimes = player->adTimes;
    entry.bagList = player->bagList;
    entry.powerups = player->powerups;
    auto deaths = player->stats.find("Deaths");
    entry.Deaths = deaths != player->stats.end() ? deaths->second : 0;
    entry.buildList = world.buildList;
    entry.chestList = world.chestList;
    entry.curTime = world.curTime;
    entry.totalTime = world.totalTime;
    entry.boatState = world.boatState;
    entry.deadList = curData.deadList;
    entry.boatRepairList = curData.boatRepairList;
    players[static_cast<size_t>(slot)] = std::move(entry);
  }
  curNetData = PlayerNetData{std::move(players)};
}

void PlayerDataManager::SaveNetWork(int index) {
  if (restoring_) {
    engine::log::Warn("slot {} is not saved while a restore replays the run", index);
    return;
  }
  SavePlayerNetData();
  const GameSettings& settings = GameManager::gameSettings;
  auto& players = *curNetData->players;
  if (!players.empty() && players.front()) {
    PlayerData& host = *players.front();
    host.seed = GameManager::GetSeed();
    host.gameMode = settings.gameMode;
    host.friendlyFire = settings.friendlyFire;
    host.difficulty = settings.difficulty;
  }
  WriteSlot(index, SaveLabel(settings.gameMode, settings.difficulty), Serialize(*curNetData));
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

glm::vec3 PlayerDataManager::GetPlayerPosition(int32_t clientId, glm::vec3 fallback) const {
  if (GameManager::RemoteMatch()) {
    if (!loadNetData || !loadNetData->players || clientId < 0) return fallback;
    const auto& players = *loadNetData->players;
    auto k = static_cast<size_t>(clientId);
    return k < players.size() && players[k] ? players[k]->position : fallback;
  }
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
  // A match with a result is not saved again, even in the seconds before its end screen.
  if (!canSaveGame || restoring_ || GameManager::state != GameManager::GameState::Playing || hub == nullptr ||
      hub->boatLeft || hub->IsOver()) {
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
    if (auto* notice = hub->GetMenu<UIMenuLockTips>(UIMenuBase::MenuType::LockTips)) {
      notice->SetMode(mode);
      hub->AddOverlayMenu(notice);
    }
  }
  return true;
}

bool PlayerDataManager::UnLock(int index) {
  std::optional<int> needed = Entry(ConfigDyncmicClient::ins.initGameAdTimes, index);
  if (!needed) return false;
  int mode = static_cast<int>(GameManager::gameSettings.gameMode);
  return Store().GetInt(fmt::format("initGameAdTimes{}_{}", mode, index)) >= *needed;
}

// --- the restore ---

engine::Routine PlayerDataManager::ReadPlayerData(std::optional<PlayerData> data) {
  RestoreMark mark(restoring_);
  const bool sentByHost = data.has_value();
  if (data) loadData = std::move(data);
  if (!loadData || (!IsLoadGame() && !sentByHost)) {
    co_await engine::Seconds(kSettleSeconds);
    if (std::exchange(damagedSaveNotice_, false)) {
      if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips1, kDamagedSaveToast, kToastSeconds);
    }
    EquipNewRun();
    co_await engine::NextFrame{};
    co_return;
  }
  const PlayerData record = *loadData;
  // The counter moves past every id of the record before anything is rebuilt.
  ReserveSavedIds(record);
  // The deaths of the run go on from the record's count.
  curData.Deaths = record.Deaths;
  RestorePlayer(record);
  if (record.buildList && !record.buildList->empty()) {
    if (auto* builder = BuildManager::Instance.TryGet()) co_await builder->LoadBuilds(*record.buildList);
  }
  co_await engine::Seconds(kSettleSeconds);
  if (auto* chests = ChestManager::Instance.TryGet()) chests->ReadChest(record);
  co_await engine::NextFrame{};
  RestoreWorld(record, sentByHost);
  co_await engine::NextFrame{};
}

void PlayerDataManager::RestorePlayer(const PlayerData& record) {
  if (auto* status = PlayerStatus::Instance.TryGet()) {
    status->hp = record.hp > 0 ? record.hp : kLeastRestoredHp;
    status->draculaStacks = record.draculaStacks;
    status->shield = record.shield;
    status->hunger = record.hunger;
    status->stamina = record.stamina;
  }
  auto* inventory = InventoryUI::Instance.TryGet();
  if (record.bagList && inventory != nullptr && ItemManager::Instance) {
    // The saved bag is the whole bag: what a new run starts with does not come on top of it.
    for (auto& ref : inventory->allCells) {
      if (InventoryCell* cell = ref.TryGet(); cell != nullptr && cell->currentItem) cell->RemoveItem();
    }
    for (const ItemData& saved : *record.bagList) {
      const InventoryItem* item = ItemManager::Instance->GetItem(saved.id);
      if (item == nullptr || saved.num <= 0) {
        engine::log::Warn("saved bag cell {} names item {} x{}; left empty", saved.cellId, saved.id, saved.num);
        continue;
      }
      inventory->AddItemToInventory(saved.cellId, InventoryItem::Of(*item, saved.num));
    }
  }
  if (auto* powerups = PowerupInventory::Instance.TryGet()) powerups->ReadPowerUp(record);
  FillHostRecord(LocalClient::myId, record);
}

void PlayerDataManager::RestoreWorld(const PlayerData& record, bool sentByHost) {
  if (auto* registry = ResourceManager::Instance.TryGet(); registry != nullptr && record.deadList) {
    // Only the island's own objects: an id drawn later named something the island no longer makes.
    for (int32_t id : *record.deadList) {
      if (ResourceManager::IsGeneratedId(id)) registry->RemoveItem(id, true);
    }
  }
  if (record.boatRepairList) {
    // A repair records its id itself; an id whose point no longer stands is kept all the same.
    auto* boat = Boat::Instance.TryGet();
    for (int32_t id : *record.boatRepairList) {
      size_t before = curData.boatRepairList ? curData.boatRepairList->size() : 0;
      if (boat != nullptr) boat->Repair(id);
      if ((curData.boatRepairList ? curData.boatRepairList->size() : 0) == before) AddRepairList(id);
    }
  }
  DayCycle::SetTime(record.curTime);
  DayCycle::SetTotalTime(record.totalTime);
  if (InputCancasRoot* hud = InputCancasRoot::Instance()) {
    hud->curAdTimes = record.adTimes;
    hud->Init();
  }
  if (!sentByHost) {
    int stored = Store().GetInt(DeathsKey(curLoadIndex));
    if (stored > curData.Deaths) {
      curData.Deaths = stored;
      if (loadData) loadData->Deaths = stored;
    }
  }
  curData.boatState = record.boatState;
  if (auto* boat = Boat::Instance.TryGet()) {
    auto saved = static_cast<Boat::BoatStatus>(std::clamp(record.boatState, 0, 3));
    // A found ship is found again, with its marker; a marked one only through its map still in the bag.
    if (saved >= Boat::BoatStatus::Found) boat->SendShipFound();
    boat->CheckForMap();
  }
  if (auto* inventory = InventoryUI::Instance.TryGet()) inventory->RefreshArmor();
  if (auto* hotbar = Hotbar::Instance.TryGet()) hotbar->UpdateHotbar(-1);  // every slot
  // A continued run does not show the tutorial; it is there only while its setting is on.
  if (Tutorial::Instance) Tutorial::Instance->ForceEndTutorial();
  SendMemberRecords();
}

void PlayerDataManager::SendMemberRecords() {
  if (!GameManager::RemoteMatch() || !LocalClient::serverOwner || !loadData) return;
  const PlayerData& host = *loadData;
  for (int32_t slot : Server::SlotIds()) {
    if (slot == LocalClient::myId || !Server::PlayerOf(slot)) continue;
    std::optional<PlayerData> record;
    if (loadNetData && loadNetData->players && static_cast<size_t>(slot) < loadNetData->players->size()) {
      record = (*loadNetData->players)[static_cast<size_t>(slot)];
    }
    if (!record) record = NewcomerRecord(host);
    FillHostRecord(slot, *record);
    if (!ServerSend::PlayerReadGame(slot, record)) {
      engine::log::Error("the saved state of player {} does not fit one frame; that player starts afresh", slot);
      // The member runs a new run's start, and the host's record of it starts with it.
      FillHostRecord(slot, NewcomerRecord(host));
      ServerSend::PlayerReadGame(slot, std::nullopt);
    }
  }
}

void PlayerDataManager::EquipNewRun() {
  auto* inventory = InventoryUI::Instance.TryGet();
  const ItemManager* items = ItemManager::Instance.TryGet();
  auto give = [&](const char* name, int32_t amount) {
    if (inventory == nullptr) return;
    if (name == std::string_view(kGold)) {
      inventory->AddGoldsItem(amount);
      return;
    }
    const InventoryItem* item = items != nullptr ? items->GetItemByName(name) : nullptr;
    if (item == nullptr) {
      engine::log::Error("the item '{}' of a new run is not in the item table", name);
      return;
    }
    inventory->AddItemToInventory(InventoryItem::Of(*item, amount));
  };
  give(item_names::kBoatMap, 1);
  if (GameManager::RemoteMatch() && LocalClient::serverOwner) {
    for (int32_t slot : Server::SlotIds()) {
      if (slot != LocalClient::myId && Server::PlayerOf(slot)) ServerSend::PlayerReadGame(slot, std::nullopt);
    }
  }
  if (!GameManager::RemoteMatch() && canSaveGame) {
    int mode = static_cast<int>(GameManager::gameSettings.gameMode);
    bool anyUnlocked = false;
    for (int pack = 1; pack <= kPacks; ++pack) {
      if (!UnLock(pack)) continue;
      anyUnlocked = true;
      if (mode == kVersus) continue;  // a contest starts even
      const StarterPack& starter = StarterPacks()[static_cast<size_t>(pack - 1)];
      for (const PackItem& stack : mode == kCreative ? starter.creative : starter.survival)
        give(stack.name, stack.amount);
      Reporter::Event("BornAd", std::string("Born_") + starter.name);
    }
    if (!anyUnlocked) Reporter::Event("BornAd", "Born_Null");
  }
  // A starting bag that holds the boat's map marks the boat.
  if (auto* boat = Boat::Instance.TryGet()) boat->CheckForMap();
}

}  // namespace borl
