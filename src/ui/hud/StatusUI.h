// The vitals bars of the HUD: hp and shield as two segments of one bar with the eased hp number, hunger with
// its starving label, stamina and armour. A fill is its element's x scale. They ease in real time, so they
// keep up with the vitals while the match is paused.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class PlayerStatus;

class StatusUI : public engine::Component {
 public:
  static constexpr const char* kStarving = "饥饿";

  engine::Ref<engine::Object> hpBar;
  engine::Ref<engine::Object> shieldBar;
  engine::Ref<engine::Object> armorBar;
  engine::Ref<engine::Object> hungerBar;
  engine::Ref<engine::Object> staminaBar;
  engine::Ref<engine::ui::Text> hpText;
  engine::Ref<engine::ui::Text> hungerText;
  /// The hp number shown, easing towards hp + shield.
  float currentHp = 0;
  engine::Ref<PlayerStatus> playerStatus;
  float speed = 10;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void FindStatus();
};

}  // namespace borl
