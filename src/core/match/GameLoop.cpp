#include "core/match/GameLoop.h"

#include <algorithm>
#include <cmath>

#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/MobType.h"
#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "net/server/ServerHandle.h"
#include "net/server/ServerSend.h"
#include "player/PlayerManager.h"
#include "presentation/audio/MusicController.h"
#include "world/map/MapGenerator.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

using Mode = GameSettings::GameMode;

// The night begins at sunset and may still begin until just before sunrise.
constexpr float kSunset = 0.5f;
constexpr float kLastNightStart = 0.95f;
// Waves come up to twice as often as the days pass: the wait shrinks by a share that grows towards one half.
constexpr float kWaveQuickeningScale = 0.05f;
constexpr float kWaveQuickeningMost = 0.5f;
constexpr float kEuler = 2.71828f;
// The mob cap: a base of difficulty + 3, a fifth more for each further player, and 40 % more for each day.
constexpr int32_t kCapBase = 3;
constexpr float kCapPerPlayer = 0.2f;
constexpr float kCapPerDay = 0.4f;
constexpr int32_t kBossNightCapDivisor = 3;
constexpr float kVersusCapPerDay = 0.5f;
// Each further player makes a wave check come sooner, and makes a night boss tougher.
constexpr float kCheckShareOfPlayer = 0.5f;
constexpr float kBossBase = 0.85f;
constexpr float kBossPerPlayer = 0.15f;
// Strengthened mobs: one in a hundred more for each day, between 5 % and 30 %, and 1 % on top.
constexpr float kBuffChancePerDay = 0.01f;
constexpr float kBuffChanceLeast = 0.05f;
constexpr float kBuffChanceMost = 0.3f;
constexpr float kBuffChanceExtra = 0.01f;
constexpr float kBuffMultiplier = 1.5f;
// A wave is one or two mobs; a boss comes alone.
constexpr int kWaveLeast = 1;
constexpr int kWaveMostExcluded = 3;
// A shrine fights the mobs of two days ahead.
constexpr int32_t kShrineDaysAhead = 2;
// The autosave counts in-game hours from noon's opposite: hour 0 of the clock's day is sunrise, shown as 12.
constexpr int32_t kHoursPerDay = 24;
constexpr int32_t kSunriseHour = 12;
constexpr int32_t kNoGuardian = -1;

GameManager* Hub() {
  return GameManager::instance.TryGet();
}

bool IsHost() {
  return LocalClient::serverOwner;
}

Mode CurrentMode() {
  return GameManager::gameSettings.gameMode;
}

}  // namespace

// --- life of the loop ---

void GameLoop::OnCreate() {
  Instance = this;
  currentMobCap = kNoCap;
  const GameSettings& settings = GameManager::gameSettings;
  gameTime = PlayerDataManager::GetGameTime(GameManager::RemoteMatch(), static_cast<int>(settings.gameMode),
                                            static_cast<int>(settings.difficulty));
  ResetBossRotations();
}

void GameLoop::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void GameLoop::OnUpdate() {
  gameTime += engine::Time::UnscaledDeltaTime();
  if (!IsHost() || GameManager::state != GameManager::GameState::Playing) return;
  if (CurrentMode() != Mode::Creative) DayLoop();
  startSaveTime += engine::Time::DeltaTime();
  if (startSaveTime > kFirstSaveAfter) AutoSave();
}

void GameLoop::StartLoop() {
  // Only the room owner keeps the rules; this call still finishes on the peer that drops them.
  if (!IsHost()) Destroy();
  for (int32_t slot : Server::SlotIds()) {
    if (auto player = Server::PlayerOf(slot)) player->PingPlayer();
  }
  InvokeRepeating(&GameLoop::TimeoutPlayers, kTimeoutCheckEvery, kTimeoutCheckEvery);
}

void GameLoop::SaveGameTime() {
  PlayerDataManager::SaveGameTime(gameTime);
}

// --- days and nights ---

void GameLoop::DayLoop() {
  auto day = static_cast<int32_t>(std::floor(DayCycle::GetTotalTime()));
  if (currentDay < day) {
    NewDay(day);
    return;
  }
  float time = DayCycle::GetTime();
  if (!nightStarted && time > kSunset && time < kLastNightStart) {
    nightStarted = true;
    StartNight();
  }
}

void GameLoop::NewDay(int32_t day) {
  GameManager* hub = Hub();
  // With nobody alive the day waits; it is tried again next frame.
  if (hub == nullptr || hub->GetPlayersAlive() < 1) return;
  nightStarted = false;
  bossNight = false;
  currentDay = day;
  CancelInvoke(&GameLoop::CheckMobSpawns);
  ServerSend::NewDay(day);
  hub->UpdateDay(day);
  totalWeight = CalculateSpawnWeights(currentDay);
  FindMobCap();
  float quickening = (1 - std::pow(kEuler, -kWaveQuickeningScale * static_cast<float>(day))) * kWaveQuickeningMost;
  checkMobUpdateInterval = maxCheckMobUpdateInterval * (1 - quickening);
  if (auto* music = MusicController::Instance.TryGet()) music->PlaySong(MusicController::SongType::Day, true);
}

void GameLoop::StartNight() {
  int32_t interval = GameManager::gameSettings.BossDay();
  bool bossDay = currentDay != 0 && interval > 0 && currentDay % interval == 0;
  if (bossDay && CurrentMode() == Mode::Survival && !bossRotation.empty()) {
    auto pick = static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(bossRotation.size())));
    const MobType* boss = bossRotation[pick];
    bossRotation.erase(bossRotation.begin() + static_cast<std::ptrdiff_t>(pick));
    if (bossRotation.empty()) ResetBossRotations();
    // Only the first boss night thins the night's other mobs.
    if (currentDay == interval) {
      bossNight = true;
      FindMobCap();
    }
    if (boss != nullptr) StartBoss(*boss);
    if (auto* music = MusicController::Instance.TryGet()) music->PlaySong(MusicController::SongType::Boss, false);
  } else {
    if (auto* music = MusicController::Instance.TryGet()) music->PlaySong(MusicController::SongType::Night, true);
  }
  ScheduleCheck(1);
}

void GameLoop::StartBoss(const MobType& boss) {
  GameManager* hub = Hub();
  int32_t player = FindRandomAlivePlayer();
  // Nobody to fight: no boss tonight.
  if (hub == nullptr || player < 0) return;
  int alive = hub->GetPlayersAlive();
  std::optional<glm::vec3> position = FindPositionAroundPlayer(player);
  // A boss that finds no ground about its player stands where the player does.
  if (!position) position = GameManager::players[player]->transform().Position();
  SpawnMob(boss, *position, 1, kBossBase + kBossPerPlayer * static_cast<float>(alive), Mob::BossType::BossNight, true);
}

void GameLoop::ResetBossRotations() {
  bossRotation = bosses;
}

void GameLoop::ScheduleCheck(float divisor) {
  float wait = engine::Random::Global().Range(checkMobUpdateInterval.x / divisor, checkMobUpdateInterval.y / divisor);
  Invoke(&GameLoop::CheckMobSpawns, wait);
}

// --- waves ---

float GameLoop::CalculateSpawnWeights(int32_t day) {
  float total = 0;
  for (MobSpawn& row : mobs) {
    if (day < row.dayStart) continue;
    int32_t span = row.dayPeak - row.dayStart + 1;
    if (span != 0) {
      int32_t reached = std::clamp(day, row.dayStart, std::max(row.dayStart, row.dayPeak)) - row.dayStart + 1;
      row.currentWeight = static_cast<float>(reached) / static_cast<float>(span);
    } else {
      row.currentWeight = row.maxWeight;
    }
    total += row.currentWeight;
  }
  return total;
}

void GameLoop::FindMobCap() {
  GameManager* hub = Hub();
  bool versus = CurrentMode() == Mode::Versus;
  int n = hub == nullptr ? 0 : (versus ? hub->GetPlayersAlive() : hub->GetPlayersInLobby());
  int32_t cap = static_cast<int32_t>(GameManager::gameSettings.difficulty) +
                static_cast<int32_t>(static_cast<float>(n - 1) * kCapPerPlayer) + kCapBase;
  cap = static_cast<int32_t>(static_cast<float>(currentDay * cap) * kCapPerDay + static_cast<float>(cap));
  cap = std::min(cap, maxMobCap);
  if (bossNight) cap /= kBossNightCapDivisor;
  if (versus) cap = static_cast<int32_t>(static_cast<float>(currentDay) * kVersusCapPerDay + static_cast<float>(n));
  currentMobCap = cap;
}

void GameLoop::CheckMobSpawns() {
  GameManager* hub = Hub();
  // Creative and online matches have no night waves, and none come once the boat has left.
  if (hub == nullptr || CurrentMode() == Mode::Creative || hub->boatLeft || GameManager::RemoteMatch()) return;
  int alive = hub->GetPlayersAlive();
  // With nobody alive the chain goes on at the pace of one player, so that it never divides by nobody.
  ScheduleCheck(static_cast<float>(std::max(alive, 1)) * kCheckShareOfPlayer);

  auto* registry = MobManager::Instance.TryGet();
  activeMobs = registry != nullptr ? registry->GetActiveEnemies() : 0;
  if (GameManager::state != GameManager::GameState::Playing || DayCycle::GetTime() < kSunset) return;
  if (activeMobs > maxMobCap || activeMobs > currentMobCap) return;
  int32_t player = FindRandomAlivePlayer();
  if (player < 0) return;
  const MobType* mob = SelectMobToSpawn(false);
  if (mob == nullptr) return;
  int n = mob->boss ? 1 : engine::Random::Global().Range(kWaveLeast, kWaveMostExcluded);
  int room = currentMobCap - activeMobs;
  if (room < 1) return;
  n = std::clamp(n, 1, room);
  for (int i = 0; i < n; ++i) {
    // A mob that finds no ground is left out of the wave.
    if (auto position = FindPositionAroundPlayer(player)) {
      SpawnMob(*mob, *position, 1, 1, Mob::BossType::None, false);
    }
  }
}

const MobType* GameLoop::SelectMobToSpawn(bool shrine) {
  float r = engine::Random::Global().Value();
  float total = shrine ? CalculateSpawnWeights(currentDay + kShrineDaysAhead) : totalWeight;
  engine::log::Debug("total weight: {}", total);
  if (total > 0) {
    float sum = 0;
    for (const MobSpawn& row : mobs) {
      sum += row.currentWeight;
      if (r < sum / total) return row.mob;
    }
  }
  engine::log::Debug("fouind nothing");
  return mobs.empty() ? nullptr : mobs.front().mob;
}

int32_t GameLoop::FindRandomAlivePlayer() const {
  std::vector<int32_t> alive;
  for (const auto& [id, object] : GameManager::players) {
    if (!object) continue;
    auto* record = object->Get<PlayerManager>();
    if (record == nullptr || !record->dead) alive.push_back(id);
  }
  if (alive.empty()) return -1;
  return alive[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(alive.size())))];
}

std::optional<glm::vec3> GameLoop::CastSpawnRay(glm::vec3 from) const {
  if (spawnRay) return spawnRay(from, kSpawnRayLength);
  auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), kSpawnRayLength, whatIsSpawnable);
  if (!hit) return std::nullopt;
  // The sea floor is ground too, but nothing of the night swims.
  if (MapGenerator::Instance && WorldUtility::WorldHeightToBiome(hit->point.y) == TextureData::TerrainType::Water) {
    return std::nullopt;
  }
  return hit->point;
}

std::optional<glm::vec3> GameLoop::FindPositionAroundPlayer(int32_t playerId) {
  auto found = GameManager::players.find(playerId);
  if (found == GameManager::players.end() || !found->second) {
    engine::log::Error("COuldnt find selected player");
    return std::nullopt;
  }
  glm::vec3 centre = found->second->transform().Position();
  for (int attempt = 0; attempt < kSpawnTries; ++attempt) {
    glm::vec2 disc = engine::Random::Global().InsideUnitCircle() * kSpawnRadius;
    glm::vec3 offset(disc.x, 0, disc.y);
    engine::log::Debug("offset: ({}, {}, {})", offset.x, offset.y, offset.z);
    if (auto ground = CastSpawnRay(centre + glm::vec3(0, kSpawnRayHeight, 0) + offset)) return ground;
  }
  engine::log::Error("Failed to spawn");
  return std::nullopt;
}

std::optional<glm::vec3> GameLoop::FindBossPosition() {
  int32_t player = FindRandomAlivePlayer();
  if (player < 0) return std::nullopt;
  return FindPositionAroundPlayer(player);
}

int32_t GameLoop::SpawnMob(const MobType& mob, glm::vec3 position, float multiplier, float bossMultiplier,
                           Mob::BossType bossKind, bool bypassCap) {
  float chance = std::clamp(static_cast<float>(currentDay) * kBuffChancePerDay, kBuffChanceLeast, kBuffChanceMost) +
                 kBuffChanceExtra;
  float r = engine::Random::Global().Value();
  if (!bypassCap && (activeMobs > maxMobCap || activeMobs > currentMobCap)) return -1;
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr) return -1;
  int32_t id = MobManager::GetNextId();
  if (r < chance) multiplier = kBuffMultiplier;
  Mob* spawned = spawner->ServerSpawnNewMob(id, mob.id, position, multiplier, bossMultiplier, bossKind, kNoGuardian);
  return spawned != nullptr ? id : -1;
}

// --- saving and silence ---

void GameLoop::AutoSave() {
  int32_t hour = (static_cast<int32_t>(DayCycle::GetTime() * kHoursPerDay) + kSunriseHour) % kHoursPerDay;
  if (hour == currentSaveDay) return;
  currentSaveDay = hour;
  SaveGameTime();
  auto* runs = PlayerDataManager::ins.TryGet();
  if (runs == nullptr || !runs->CanSaveGame()) return;
  if (!GameManager::RemoteMatch()) {
    runs->Save(PlayerDataManager::AutosaveSlot(static_cast<int>(GameManager::gameSettings.gameMode)));
  } else if (IsHost()) {
    ServerSend::PlayerSaveGame();
  }
}

void GameLoop::TimeoutPlayers() {
  auto now = static_cast<float>(engine::Time::Now());
  for (int32_t slot : Server::SlotIds()) {
    auto player = Server::PlayerOf(slot);
    if (!player || slot == LocalClient::myId || now - player->lastPingTime <= kTimeoutAfter) continue;
    engine::log::Info("Kicking player: {} with id {}", player->username, player->id);
    // The desktop platform would close its peer connection with the account here; no build runs it.
    ServerHandle::DisconnectPlayer(slot);
    return;
  }
}

}  // namespace borl
