// The HUD's marker that points the way to the wrecked ship: it sits where the ship is on screen, held inside the
// screen's edges, vanishes while the ship is behind the view, and shows only while the ship is 100 or more away.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace borl {

class UIShipWrecks : public engine::Component {
 public:
  /// Nearer than this, the ship is in plain sight and the marker hides.
  static constexpr float kHideWithin = 100;

  engine::Ref<engine::ui::Canvas> canvas;
  engine::Ref<engine::ui::RectTransform> rectTrans;
  engine::Ref<engine::ui::Image> thisImage;
  engine::Ref<engine::Object> boatTrans;
  engine::Ref<engine::Object> mainCamera;

  /// Shows the marker exactly when the camera is kHideWithin or more from the ship.
  void HideShip();

 protected:
  void OnCreate() override;
  void OnLateUpdate() override;
};

}  // namespace borl
