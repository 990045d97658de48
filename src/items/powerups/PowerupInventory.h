// The local player's powerups: one count per powerup kind, and every stat bonus derived from those counts on
// demand through one saturating curve. Nothing is cached, so a pickup changes every factor at once. The host
// evaluates the same getters over another player's counts when it resolves hits on that player.
//
// With no powerups owned every factor is neutral (1 for factors, 0 for additions).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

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

  /// (1 - 2.71828^(-amount x scaleSpeed)) x maxValue: 0 at 0, rising towards maxValue.
  static float CumulativeDistribution(int amount, float scaleSpeed, float maxValue);

  /// The count of a named powerup in `counts` (the local counts when null). Throws std::logic_error for a name
  /// that no numbered powerup carries, a content error.
  int GetAmount(const std::string& name, const Counts* counts = nullptr) const;
  void AddPowerup(int powerupId, int num);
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
};

}  // namespace borl
