// The label over a grave: "复活" and the dead player's name, with the seconds left to wait. It shows by day
// only, and keeps its size on screen by scaling with its distance from the camera; up close it vanishes, so
// that it does not cover the grave for the player who stands at it. Beyond `farDistance` it gives way to the
// grave's screen marker (UIGrave), which measures from the same camera to the same point.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class WorldLabel;
}  // namespace engine::ui

namespace borl {

class GraveInteract;

class GravePing : public engine::Component {
 public:
  static constexpr const char* kRevivePrefix = "复活 ";
  /// Nearer than this the label counts as at distance 0 and vanishes; farther than the far one as that far.
  static constexpr float kNearDistance = 5;
  static constexpr float kFarDistance = 5000;

  engine::Ref<engine::ui::WorldLabel> pingText;
  float defaultScale = 0.4f;
  /// From this distance on the label hides, as the screen marker shows instead; 0 keeps it at every distance.
  float farDistance = 0;
  engine::Ref<GraveInteract> grave;
  /// The visible label, the first child.
  engine::Ref<engine::Object> child;

  /// Sets the label now, as each frame does.
  void SetPing(const std::string& name);
  /// The label's text for a name and a waiting time.
  static std::string PingText(const std::string& name, float timeLeft);
  /// The label's scale at `distance` from the camera.
  float ScaleAt(float distance) const;
  /// Whether the label is drawn at `distance` from the camera: not up close, and not past `farDistance`.
  bool ShownAt(float distance) const;
  /// The local player's camera, the eye graves measure from; none without a local player.
  static engine::Object* LocalEye();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace borl
