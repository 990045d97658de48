// Finds the interactable in front of the local player and shows its label over it. Each frame a sphere sweeps
// from the camera along its view; the first interactable trigger it meets becomes current, and the interact
// key or button uses it. A solid thing in the way keeps the current one (so looking from a chest at the wall
// behind it does not drop the label); looking at nothing clears it. The label is re-read every frame, so
// labels that change (a price, "in use") stay current.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Object;
namespace ui {
class WorldLabel;
}
}  // namespace engine

namespace borl {

class Interactable;

class DetectInteractables : public engine::Component {
 public:
  static inline engine::Ref<DetectInteractables> Instance;

  static constexpr float kSweepRadius = 1.5f;
  static constexpr float kSweepLength = 4;
  static constexpr float kFadeOutTime = 0.15f;
  static constexpr float kFadeInTime = 0.25f;

  /// The layers the sweep looks on: interactable triggers and the solids that may stand before them.
  uint32_t whatIsInteractable = 0;
  /// The world-space label; it must carry a WorldLabel.
  std::function<void(engine::Object&)> interactUiPrefab;
  engine::Ref<engine::Object> interactUi;
  engine::Ref<engine::ui::WorldLabel> interactText;
  engine::Ref<engine::Object> playerCam;
  engine::Ref<engine::Collider> currentCollider;

  /// What the interact control will use, or none.
  Interactable* currentInteractable() const;
  void SetCurrentInteractable(Interactable* interactable);
  /// The label's alpha now, 0 to 1.
  float LabelAlpha() const { return alpha_; }

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void FadeTo(float alpha, float seconds);
  void ShowName();
  void Clear();

  // The component behind currentInteractable, so a destroyed one reads as none.
  engine::Ref<engine::Component> current_;
  Interactable* interactable_ = nullptr;
  float alpha_ = 0;
  float targetAlpha_ = 0;
  float fadeSpeed_ = 0;  // alpha per second
};

}  // namespace borl
