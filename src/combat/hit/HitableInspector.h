// The health bar over the looked-at target: the name and hit points of the tree, rock or foe at the centre of
// the view, faded in when the view finds it and out when it leaves. Resources show only up close; foes from afar.
// A mob that carries a bar of the HUD's pool keeps that one bar: over it the inspector shows only the name.
// One in the match scene.
#pragma once

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine::ui {
class WorldBar;
class WorldLabel;
}  // namespace engine::ui

namespace borl {

class Hitable;

class HitableInspector : public engine::Component {
 public:
  static constexpr float kFadeTime = 0.25f;

  // --- authored ---
  engine::LayerMask whatIsObject = engine::kAllLayers;
  engine::Ref<engine::ui::WorldLabel> info;
  engine::Ref<engine::ui::WorldBar> hpBar;
  /// The bar hangs this far over the target's top.
  float offsetHeight = 1;
  float maxResourceDistance = 15;
  float maxMobDistance = 100;

  // --- state ---
  engine::Ref<Hitable> currentResource;
  bool show = false;
  float ratio = 1;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  void Fade(bool in);
  float alpha_ = 0;
  float alphaGoal_ = 0;
};

}  // namespace borl
