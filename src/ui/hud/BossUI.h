// The boss bar across the top of the HUD: the name and the hit points of the boss being fought, easing towards
// its hp as it takes blows. It keeps the first boss while that one lives, and hides once it is gone.
// SendToBossUi marks a boss: its bar comes when the player first looks at it, or at once when forced.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class Text;
}

namespace borl {

class HitableMob;
class Mob;

class BossUI : public engine::Component {
 public:
  static inline engine::Ref<BossUI> Instance;
  /// The hp shown and the bar's size ease at this rate, per second.
  static constexpr float kEaseRate = 10;
  /// Placed before a buffed boss's name.
  static constexpr const char* kBuffPrefix = "Buff ";

  // --- authored ---
  engine::Ref<engine::ui::Text> bossName;
  engine::Ref<engine::ui::Text> hpText;
  /// Its horizontal scale is the boss's share of hp.
  engine::Ref<engine::Object> hpBar;
  engine::Ref<engine::Object> layout;

  engine::Ref<Mob> currentBoss;
  engine::Ref<HitableMob> hitableMob;
  glm::vec3 desiredScale{0};
  float currentHp = 0;

  /// Shows `boss`, unless another boss is shown already.
  void SetBoss(Mob& boss);
  bool Showing() const { return shown_; }

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
  void OnUpdate() override;

 private:
  void Hide();

  bool shown_ = false;
};

class SendToBossUi : public engine::Component {
 public:
  /// The bar comes as soon as the boss appears, not when the player first looks at it.
  bool forceUI = false;

 protected:
  void OnCreate() override;
};

}  // namespace borl
