// The host's clock-keeper of one match. Every peer has one and counts its own play time with it; only the room
// owner runs the rules: it turns the day clock into numbered days, starts the nights, picks the boss nights,
// sends night mobs at living players under a cap that grows with the day and the number of players, saves once
// an in-game hour, and sends away clients that have been silent for a minute. Whatever it decides, it tells the
// other peers in packets.
//
// A night is a chain of timed wave checks: each check schedules the next one, and the new day cancels the chain.
// Picks, wave sizes, offsets and waits are the engine's unseeded draws; they run on the host only and their
// results are sent, so no peer needs to repeat them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "combat/mobs/Mob.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class MobType;

class GameLoop : public engine::Component {
 public:
  /// One row of the night table: from `dayStart` a mob of this type may come, its weight climbing to full on
  /// `dayPeak`.
  struct MobSpawn {
    const MobType* mob = nullptr;
    int32_t dayStart = 0;
    int32_t dayPeak = 0;
    float maxWeight = 1;
    float currentWeight = 0;
  };
  /// The ground a ray straight down from a point meets on the spawnable layers, or none. Tests and benches may
  /// give their own; when empty, a physics ray on `whatIsSpawnable`.
  using SpawnRay = std::function<std::optional<glm::vec3>(glm::vec3 from, float length)>;

  static inline engine::Ref<GameLoop> Instance;
  /// The current cap on hostile mobs; 999 until the first day.
  static inline int32_t currentMobCap = 999;

  static constexpr int32_t kNoCap = 999;
  /// Seconds of play before the first autosave check.
  static constexpr float kFirstSaveAfter = 30;
  /// Seconds between the host's checks for silent clients, and the silence that gets a client sent away.
  static constexpr float kTimeoutCheckEvery = 2;
  static constexpr float kTimeoutAfter = 60;
  /// Night mobs come within this many units of their player, from a ray this high above the ground.
  static constexpr float kSpawnRadius = 60;
  static constexpr float kSpawnRayHeight = 20;
  static constexpr float kSpawnRayLength = 5000;
  /// Draws of a spot before a wave mob is skipped (a boss then stands at its player).
  static constexpr int kSpawnTries = 5;

  // --- authored ---
  /// The base range of seconds between wave checks, (min, max).
  glm::vec2 maxCheckMobUpdateInterval{3, 10};
  /// The night table, sorted by dayStart.
  std::vector<MobSpawn> mobs;
  int32_t maxMobCap = kNoCap;
  engine::LayerMask whatIsSpawnable = engine::kAllLayers;
  /// The bosses of boss nights.
  std::vector<const MobType*> bosses;
  SpawnRay spawnRay;

  // --- state ---
  int32_t currentDay = -1;
  /// In-game hour of the last autosave.
  int32_t currentSaveDay = -1;
  /// The day's range of seconds between wave checks.
  glm::vec2 checkMobUpdateInterval{3, 10};
  /// Hostile mobs counted at the last wave check.
  int32_t activeMobs = 0;
  float totalWeight = 0;
  /// Bosses not yet met in the current rotation.
  std::vector<const MobType*> bossRotation;
  bool nightStarted = false;
  /// The current night is the first boss night, whose cap is a third.
  bool bossNight = false;
  /// Seconds of play counted on the host.
  float startSaveTime = 0;
  /// Play time of this save, seconds.
  float gameTime = 0;

  static int32_t CurrentMobCap() { return currentMobCap; }

  /// Host: begins the silence checks. A peer that does not own the room drops its loop.
  void StartLoop();
  /// Keeps the play time for this mode and difficulty.
  void SaveGameTime();
  /// Host: spawns one mob and announces it; its id, or -1 when the cap refuses it. A share of mobs comes
  /// strengthened (multiplier 1.5), more of them as the days pass.
  int32_t SpawnMob(const MobType& mob, glm::vec3 position, float multiplier, float bossMultiplier,
                   Mob::BossType bossKind, bool bypassCap);
  /// A weighted pick of the night table; a shrine picks from two days ahead. None for an empty table.
  const MobType* SelectMobToSpawn(bool shrine);
  /// A spot on spawnable dry ground within kSpawnRadius of the player; none when the player is gone or every
  /// draw missed.
  std::optional<glm::vec3> FindPositionAroundPlayer(int32_t playerId);
  /// A living player's id, -1 when nobody lives.
  int32_t FindRandomAlivePlayer() const;
  /// A spot around a random living player; none when nobody lives or every draw missed.
  std::optional<glm::vec3> FindBossPosition();
  /// Brings every row that has begun to its weight for `day`; returns the sum of those rows.
  float CalculateSpawnWeights(int32_t day);
  void FindMobCap();
  void ResetBossRotations();
  void NewDay(int32_t day);
  void StartNight();
  void StartBoss(const MobType& boss);
  void CheckMobSpawns();
  void AutoSave();
  void TimeoutPlayers();
  void DayLoop();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void ScheduleCheck(float divisor);
  std::optional<glm::vec3> CastSpawnRay(glm::vec3 from) const;
};

}  // namespace borl
