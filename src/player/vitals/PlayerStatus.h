// The local player's vitals: hit points and shield, stamina, hunger, the worn armour with its set bonus, the
// extra maximum hp earned by kills, and the invincible and dead flags. Each frame it drains and regains
// stamina, shield, hp and hunger; once a second it switches the under-water sound and drowns a player out of
// breath. Damage comes through one road: one-shot protection, then the shield, then hp, then death.
//
// One per peer, on the local player's body beside PlayerMovement; remote players only show a ratio.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace borl {

class InventoryItem;
class Mob;
class PlayerMovement;

class PlayerStatus : public engine::Component {
 public:
  using Template = std::function<void(engine::Object&)>;
  enum class DamageType : int32_t { Mob = 0, Player = 1, Drown = 2 };
  enum class WeaponHitType : int32_t { Undefined = -1, Melee = 0, Ranged = 1, Rock = 2 };

  static inline engine::Ref<PlayerStatus> Instance;
  static constexpr int kArmorSlots = 4;
  /// The stamina below which regeneration runs; a fixed 100, not maxStamina.
  static constexpr float kStaminaRegenCap = 100;
  /// Drowning damage dealt each second out of breath under water.
  static constexpr float kDrownDamage = 5;

  // --- vitals ---
  float hp = 100;
  int maxHp = 100;
  float shield = 0;
  int maxShield = 0;
  float stamina = 100;
  float maxStamina = 100;
  float hunger = 100;
  float maxHunger = 100;

  // --- tuning ---
  float staminaRegenRate = 15;
  float staminaDrainRate = 12;
  /// The stamina cost of a jump, and the least stamina that allows one.
  float jumpDrain = 10;
  float hungerDrainRate = 0.15f;
  /// Factor on the hunger drain while running.
  float staminaDrainMultiplier = 5;
  float healingRate = 5;
  float shieldRegenRate = 20;
  /// Seconds after the last hit before the shield regenerates.
  float regenShieldDelay = 5;
  float oneShotThreshold = 0.9f;
  /// Seconds before one-shot protection is armed again after it was used.
  float oneShotProtectionCooldown = 20;

  // --- state ---
  bool readyToRegenShield = true;
  bool running = false;
  bool underwater = false;
  bool invincible = false;
  bool dead = false;
  bool protectionActive = true;
  bool adrenalineBoost = false;
  bool readyToAdrenalineBoost = true;
  /// Worn armour per slot, by item id; -1 is an empty slot.
  std::array<int32_t, kArmorSlots> armor{-1, -1, -1, -1};
  float armorTotal = 0;
  float currentSpeedArmorMultiplier = 1;
  float currentChunkArmorMultiplier = 1;
  int draculaStacks = 0;

  // --- authored ---
  engine::Ref<PlayerMovement> player;
  Template playerRagdoll;
  Template drownParticles;
  engine::Ref<engine::AudioSource> underwaterAudio;
  engine::Ref<engine::Object> leafParticles;
  engine::Ref<engine::Object> windParticles;

  /// A third-person jump's stamina cost.
  void Jump();
  bool CanRun() const { return stamina > 0; }
  bool CanJump() const { return stamina >= jumpDrain; }
  /// Eats a food: its heal, stamina and hunger are added, each capped at its maximum.
  void Eat(const InventoryItem& item);
  void Heal(int healAmount);
  /// Recomputes maxHp and maxShield from the powerups and kill stacks; hp and shield stay.
  void UpdateStats();
  void Dracula();
  /// The local player dealt `mob` its killing blow: a kill stack of maximum hp, and the kill counted once for
  /// the lifetime statistics.
  void AddKill(WeaponHitType killType, Mob& mob);
  /// Wears the armour item `itemId` in a slot, or empties it for -1; an unknown id is refused.
  void UpdateArmor(int armorSlot, int itemId);
  void CheckArmorSetBonus();
  float GetArmorRatio() const { return armorTotal / 100; }
  float GetHpRatio() const;
  float GetShieldRatio() const;
  float GetStaminaRatio() const { return stamina / maxStamina; }
  float GetHungerRatio() const { return hunger / maxHunger; }
  int HpAndShield() const { return static_cast<int>(hp + shield); }
  int MaxHpAndShield() const { return maxHp + maxShield; }
  bool IsFullyHealed() const { return hp >= static_cast<float>(maxHp) && shield >= static_cast<float>(maxShield); }
  bool IsPlayerDead() const { return dead; }
  void StartInvincible(float time);
  void StopInvincible();
  /// Out at sea: the wind blows and the island's leaves stop falling.
  void EnterOcean();
  /// Drops everything in the bag at `position`, for a player who leaves the match.
  void LeaveGameDropItem(glm::vec3 position);
  /// Kept for the inventory's callers; a death drops the bag through PlayerDied.
  void DropAllItems() {}
  /// A body that fell through the world, far below it, is hurt to 1 and put back on the ground at the centre.
  void OutOfMap();

  // --- damage, death and revive ---
  /// Damage from a hit: nothing while invincible or already at zero.
  void DealDamage(int damage, DamageType damageType, bool ignoreProtection, int damageFromPlayer);
  /// Brings hp + shield down to `newHp`.
  void Damage(int newHp, DamageType damageType, bool ignoreProtection);
  void HandleDamage(int damageTaken, DamageType damageType, bool ignoreProtection, int damageFromPlayer);
  int OneShotProtection(int damageDone);
  /// Shows the revive offer; false when the death must proceed at once.
  bool CheckPlayerRevive();
  void PlayerDied(DamageType damageType, int damageFromPlayer);
  void Respawn(bool adRevive);
  void ActivateProtection();
  void StopAdrenaline();
  void ReadyAdrenaline();
  void RegenShield();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void Stamina();
  void Shield();
  void Healing();
  void Hunger();
  void SlowUpdate();
  void SetBodyActive(bool active);
  const InventoryItem* ArmorPiece(int slot) const;
  /// At death: every cell of the bag is thrown into the world and emptied.
  void DropEverything();
  /// At death: the body falls as a ragdoll, which the camera follows.
  void ThrowRagdoll();
};

}  // namespace borl
