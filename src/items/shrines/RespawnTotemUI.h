// The respawn totem's panel: the price of a revive and one row for each dead team-mate who is still in the
// match, with a button that buys that player back. The price grows with the day and the difficulty. A row's
// button works only while the bag's coins cover the price; the coins are taken when the host confirms the
// revive, so a revive that someone else made first costs nothing.
//
// RespawnPrefab is one row of it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace borl {

class PlayerManager;

class RespawnTotemUI : public engine::Component {
 public:
  static inline engine::Ref<RespawnTotemUI> Instance;

  /// The price factor by difficulty, Easy, Normal and Gamer.
  static constexpr float kEasyFactor = 0.8f;
  static constexpr float kNormalFactor = 1.0f;
  static constexpr float kGamerFactor = 1.2f;
  /// The price rises by one base price every this many days after the second.
  static constexpr float kDaysPerStep = 5;
  static constexpr float kFirstDearerDay = 2;
  static constexpr float kMaxFactor = 100;

  // --- authored ---
  /// One row; it carries a RespawnPrefab.
  ObjectTemplate namePrefab;
  engine::Ref<engine::Object> nameContainer;
  engine::Ref<engine::Object> root;
  engine::Ref<engine::ui::Text> respawnPrice;
  int32_t basePrice = 50;

  bool active = false;

  void Show();
  void Hide();
  /// The coins one revive costs now.
  int32_t GetRevivePrice() const;
  /// Rebuilds the rows from the match's players.
  void Refresh();
  /// Asks the host to revive that player, when the bag can pay and the player is dead and still here.
  void RequestRevive(int32_t playerId);
  /// The price for a base price, a difficulty factor and a day number.
  static int32_t PriceFor(int32_t basePrice, float difficultyFactor, int32_t day);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// The record of a player who exists, has not left and is dead; none otherwise.
  static PlayerManager* DeadPlayer(int32_t playerId);
};

class RespawnPrefab : public engine::Component {
 public:
  engine::Ref<engine::Object> overlay;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::ui::Text> nameText;
  int32_t playerId = -1;

  void Set(int32_t id, bool active, const std::string& username);
  /// The row's button.
  void RespawnPlayer();
};

}  // namespace borl
