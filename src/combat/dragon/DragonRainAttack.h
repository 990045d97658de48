// The dragon's fireball rain, left by its rain clip: on the host, every `delay` seconds, a fireball drops
// straight down from high over a random living player, landing somewhere within a few units of where the player
// stood. Each one is sent to the other peers with host packet 47 and flown here too. After kBalls fireballs, or
// as soon as nobody is left alive, the rain is over and its object goes. Other peers' rain objects do nothing:
// they see the host's fireballs.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace borl {

class InventoryItem;

class DragonRainAttack : public engine::Component {
 public:
  static constexpr float kDefaultHeight = 120;
  static constexpr float kDefaultDelay = 0.5f;
  /// Fireballs in one rain.
  static constexpr int32_t kBalls = 6;
  /// Units about the player within which each one falls.
  static constexpr float kScatter = 15;

  // --- authored ---
  const InventoryItem* fireball = nullptr;
  /// Units above the player at which each fireball appears.
  float height = kDefaultHeight;
  /// Seconds before the first fireball and between fireballs.
  float delay = kDefaultDelay;

  int32_t balls = 0;

  /// Drops one fireball, and schedules the next or ends the rain.
  void SpawnFireball();

 protected:
  void OnStart() override;
};

}  // namespace borl
