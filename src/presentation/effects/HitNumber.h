// The floating number of a hit: it jumps out of the hit point away from the attacker, slows, shrinks, and
// fades out. Its colour tells the kind of hit; a useless blow shows "0".
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "combat/hit/HitEffect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class WorldLabel;
}

namespace borl {

class HitNumber : public engine::Component {
 public:
  /// Seconds before the fade starts, and the fade's length.
  static constexpr float kLife = 1.5f;
  static constexpr float kFade = 1.0f;

  engine::Ref<engine::ui::WorldLabel> text;  // authored
  /// The label's size at the start, in canvas units; it shrinks with the object's scale.
  float fontSize = 30;
  float speed = 10;
  glm::vec3 defaultScale{1};
  glm::vec3 dir{0, 1, 0};
  glm::vec3 hitDir{0};

  /// Shows `damage` (whole numbers without decimals) in the colour of `hitEffect`, drifting against `dir`.
  void SetTextAndDir(float damage, glm::vec3 dir, HitEffect hitEffect);
  /// The text shown, as rich text: "<color=NAME>NUMBER".
  static std::string Text(float damage, HitEffect hitEffect);

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void StartFade();
  void Remove();
  float fadeStart_ = -1;  // scaled time of the fade's start; below 0 before it
};

}  // namespace borl
