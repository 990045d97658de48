/*
 * Fills the two texts of the stats panel, fixed labels and computed values, from the player's
 * vitals, the powerups and the item held in the hotbar. The static Refresh only marks the live
 * instance; the late update then rebuilds the texts once, however many marks came in. Creation and
 * enabling rebuild at once, without a mark.
 */
#include "items/inventory/InventoryStats.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/ui/Text.h"
#include "items/inventory/Hotbar.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/powerups/PowerupInventory.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

// Nearest integer, halves to the even neighbour (the default rounding mode).
int RoundEven(float value) {
  return static_cast<int>(std::nearbyint(value));
}

// A multiplier as the per cent it adds.
int PerCentAbove(float multiplier) {
  // A multiplier of 1.25 gives 125 - 100 = 25; the neutral 1 gives 0.
  return RoundEven(multiplier * 100 - 100);
}

}  // namespace

void InventoryStats::OnCreate() {
  Instance = *this;
  UpdateStats();
}

void InventoryStats::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance == this) Instance = {};
}

void InventoryStats::OnEnable() {
  UpdateStats();
}

void InventoryStats::Refresh() {
  if (Instance) Instance->dirty_ = true;
}

void InventoryStats::OnLateUpdate() {
  if (!dirty_) return;
  // Cleared before the rebuild, so a mark set during it lasts until the next frame.
  dirty_ = false;
  UpdateStats();
}

std::string InventoryStats::StatsText() {
  auto* status = PlayerStatus::Instance.TryGet();
  if (status == nullptr) return {};
  auto* powerups = PowerupInventory::Instance.TryGet();
  float strength = powerups ? powerups->GetStrengthMultiplier() : 1;
  float crit = powerups ? powerups->GetCritChance() : 0;
  float attackSpeed = powerups ? powerups->GetAttackSpeedMultiplier() : 1;
  float speed = powerups ? powerups->GetSpeedMultiplier() : 1;
  // The values must keep the line order of kLabels: the two texts match only row by row.
  return fmt::format("{0}\n{1}\n{2}\n{3}\n{4}%\n{5}\n{6}\n{7}", status->maxHp, status->maxShield,
                     static_cast<int>(status->GetArmorRatio() * 100), PerCentAbove(strength), RoundEven(crit * 100),
                     PerCentAbove(attackSpeed), PerCentAbove(speed), FindMaxHit());
}

void InventoryStats::UpdateStats() {
  if (!PlayerStatus::Instance) return;
  if (text) text->text = kLabels;
  if (numbersText) numbersText->text = StatsText();
}

int32_t InventoryStats::FindMaxHit() {
  const InventoryItem* held =
      Hotbar::Instance && Hotbar::Instance->currentItem ? Hotbar::Instance->currentItem.get() : nullptr;
  int32_t damage = held != nullptr ? held->attackDamage : 1;
  float best = PowerupCalculations::GetMaxMultiplier().damageMultiplier;
  // The product is cut toward zero: damage 15 at 1.5 gives 22.
  return static_cast<int32_t>(static_cast<float>(damage) * best);
}

}  // namespace borl
