// One hit-point bar over a mob in view, from the HUD's fixed pool: it follows its mob, eases towards the mob's
// share of hit points, marks a buffed mob, and hides itself once the mob is gone. EnemyHpBarsManager decides
// which mobs get a bar.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class WorldBar;
}

namespace borl {

class HitableMob;

class MobHpBar : public engine::Component {
 public:
  /// The bar eases towards the hit-point share at this rate, per second.
  static constexpr float kEaseRate = 10;
  /// It hangs this far over the top of the mob's collider.
  static constexpr float kAboveTop = 0.5f;

  // --- authored ---
  /// Shown over a buffed mob.
  engine::Ref<engine::Object> buffIcon;
  engine::Ref<engine::ui::WorldBar> hpBar;

  engine::Ref<engine::Object> attachedObject;
  engine::Ref<HitableMob> mob;
  glm::vec3 offsetPos{0};

  void SetMob(engine::Object& obj);
  void RemoveMob();
  bool InUse() const { return static_cast<bool>(attachedObject); }

 protected:
  void OnUpdate() override;
};

}  // namespace borl
