// The local player's powerups: one count per powerup kind, and every stat bonus derived from those counts on
// demand through one saturating curve. Nothing is cached, so a pickup changes every factor at once. The host
// evaluates the same getters over another player's counts when it resolves hits on that player.
//
// With no powerups owned every factor is neutral (1 for factors, 0 for additions).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

struct PlayerData;
struct Powerup;

class PowerupInventory : public engine::Component {
 public:
  using Counts = std::vector<int>;

  static inline engine::Ref<PowerupInventory> Instance;
  /// Powerup ids by key name: the item registry's numbering, taken when the component starts.
  static inline std::map<std::string, int> powerupIds;

  /// Count owned per powerup id.
  Counts powerups;
  /// Attack-speed factor of "Juice", raised for a while after each hit.
  float juiceSpeed = 1;
  int maxStacksPerDracula = 40;

  // --- authored ---
  /// The burst where a powerup was picked up; its particles take the tier's colour.
  ObjectTemplate powerupFx;
  /// Played by the burst of an orange powerup.
  engine::ClipPtr goodPowerupSfx;

  /// The text every player reads in the chat when someone picks up `powerup`.
  static std::string PickupLine(const Powerup& powerup);

  /// (1 - 2.71828^(-amount x scaleSpeed)) x maxValue: 0 at 0, rising towards maxValue.
  static float CumulativeDistribution(int amount, float scaleSpeed, float maxValue);

  /// The count of a named powerup in `counts` (the local counts when null). Throws std::logic_error for a name
  /// that no numbered powerup carries, a content error.
  int GetAmount(const std::string& name, const Counts* counts = nullptr) const;
  /// The local player picked up the world object `objectId` holding that powerup: the count, the notice row,
  /// the vitals, the heads-up list, the chat line and the burst.
  void AddPowerup(const std::string& name, int powerupId, int objectId);
  /// A reward of `num` of a powerup: the count, the notice row, the vitals and the list, without chat or burst.
  void AddPowerup(int powerupId, int num);
  /// The counts into a saved game, sized to the powerups known now.
  void SavePowerUp(PlayerData& playerData) const;
  /// The counts of a saved game, as many as both know, shown in the list without notices.
  void ReadPowerUp(const PlayerData& playerData);
  const Counts& GetPowerups() const { return powerups; }

  float GetSpeedMultiplier(const Counts* counts = nullptr) const;
  int GetExtraJumps(const Counts* counts = nullptr) const;
  float GetJumpMultiplier(const Counts* counts = nullptr) const;
  float GetAttackSpeedMultiplier(const Counts* counts = nullptr) const;
  float GetRobinMultiplier(const Counts* counts = nullptr) const;
  int GetHpMultiplier(const Counts* counts = nullptr) const;
  int GetShield(const Counts* counts = nullptr) const;
  int GetMaxHpAndShield(const Counts* counts = nullptr) const;
  float GetHungerMultiplier(const Counts* counts = nullptr) const;
  float GetHealingMultiplier(const Counts* counts = nullptr) const;
  float GetStaminaMultiplier(const Counts* counts = nullptr) const;
  int GetHpIncreasePerKill(const Counts* counts = nullptr) const;
  int GetMaxDraculaStacks() const;
  float GetCritChance(const Counts* counts = nullptr) const;
  float GetStrengthMultiplier(const Counts* counts = nullptr) const;
  float GetLifestealMultiplier(const Counts* counts = nullptr) const;
  float GetSniperScopeMultiplier(const Counts* counts = nullptr) const;
  float GetSniperScopeDamageMultiplier(const Counts* counts = nullptr) const;
  float GetLightningMultiplier(const Counts* counts = nullptr) const;
  float GetFallWingsMultiplier(const Counts* counts = nullptr) const;
  float GetEnforcerMultiplier(const Counts* counts, float speed) const;
  float GetDefenseMultiplier(const Counts* counts = nullptr) const;
  float GetAdrenalineBoost(const Counts* counts = nullptr) const;
  float GetResourceMultiplier(const Counts* counts = nullptr) const;
  float GetLootMultiplier(const Counts* counts = nullptr) const;
  float GetJuiceMultiplier(const Counts* counts = nullptr) const;
  float GetKnockbackMultiplier(const Counts* counts = nullptr) const;

  void StartJuice();
  void StopJuice();

 protected:
  void OnCreate() override;
  void OnStart() override;

  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Adds `num` to a count and shows it; throws std::out_of_range for an id no powerup has.
  const Powerup& Count(int powerupId, int num);
};

}  // namespace borl
