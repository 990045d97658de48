// The menu's 3D camera: it glides between the menu view and the lobby view.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class MenuCamera : public engine::Component {
 public:
  /// How fast the camera closes on its view: the share of the way covered each second.
  static constexpr float kGlideRate = 5;

  // --- authored ---
  engine::Ref<engine::Object> startPos;  // the menu view
  engine::Ref<engine::Object> lobbyPos;  // the lobby view

  /// The view it moves to.
  engine::Ref<engine::Object> desiredPos;

  void Lobby() { desiredPos = lobbyPos; }
  void Menu() { desiredPos = startPos; }

 protected:
  /// Takes the menu view at once, and runs time at its normal speed again after a paused match.
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace borl
