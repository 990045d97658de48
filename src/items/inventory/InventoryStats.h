// The stats panel of the bag: the local player's hit points, shield, armour, strength, crit chance, attack
// and move speed and the largest hit of the held item, refreshed when the bag opens and when a cell changes.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class InventoryStats : public engine::Component {
 public:
  static inline engine::Ref<InventoryStats> Instance;
  static constexpr const char* kLabels = "血量\n护盾\n护甲\n力量\n暴击%\n攻击速度\n速度\n最大连击";

  // --- authored ---
  engine::Ref<engine::ui::Text> text;         // the labels
  engine::Ref<engine::ui::Text> numbersText;  // the values, one a line

  void UpdateStats();
  /// The values as the panel shows them; empty without the local player's vitals.
  static std::string StatsText();
  /// The held item's attack damage times the largest damage multiplier of the powerups.
  static int32_t FindMaxHit();
  /// Refreshes the panel of the match, when there is one, once at the end of the frame: many cells may
  /// change in one frame.
  static void Refresh();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  bool dirty_ = false;
};

}  // namespace borl
