/*
 * Projects the ship's world position to the screen and then to the canvas, and places the marker
 * there within the canvas edges. Two separate switches then hide it: the object's scale while the
 * ship is behind the view, and the image's enabled flag while the ship is near. Ship and camera
 * are looked up again in late updates until both are found.
 */
#include "ui/hud/UIShipWrecks.h"

#include <glm/geometric.hpp>

#include <algorithm>

#include "core/boat/Boat.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "player/movement/PlayerMovement.h"

namespace borl {

void UIShipWrecks::OnCreate() {
  if (!thisImage) thisImage = GetObject().Get<engine::ui::Image>();
  if (!rectTrans) rectTrans = engine::ui::RectTransform::Of(GetObject());
}

void UIShipWrecks::OnLateUpdate() {
  if (!boatTrans && Boat::Instance) boatTrans = Boat::Instance->GetObject();
  if (!mainCamera && PlayerMovement::Instance) mainCamera = PlayerMovement::Instance->playerCam;
  engine::Object* boat = boatTrans.TryGet();
  engine::Object* eye = mainCamera.TryGet();
  auto* rect = rectTrans.TryGet();
  auto* hud = canvas.TryGet();
  if (boat == nullptr || eye == nullptr || rect == nullptr || hud == nullptr) return;
  auto* camera = eye->Get<engine::Camera>();
  // The player's camera object may carry no Camera component; the main camera then does the
  // projection, while direction and distance still come from that object.
  if (camera == nullptr) camera = engine::Camera::Main();
  if (camera == nullptr) return;

  glm::vec3 ship = boat->transform().Position();
  glm::vec3 screen = camera->WorldToScreenPoint(ship);
  glm::vec2 at = hud->ScreenToCanvas(glm::vec2(screen.x, screen.y));
  glm::vec2 half = rect->sizeDelta * 0.5f;
  glm::vec2 area = hud->Size();
  // The marker is anchored at the canvas's lower left corner, so its position is in canvas units from there,
  // and it is placed by its centre, which the area keeps half a marker from each edge.
  rect->anchorMin = rect->anchorMax = glm::vec2(0);
  rect->pivot = glm::vec2(0.5f);
  // With a canvas 1920 wide and a marker 100 wide, x stays between 50 and 1870. The inner max
  // keeps the upper bound from falling below the lower one when the marker is larger than the
  // canvas, since std::clamp requires ordered bounds.
  rect->anchoredPosition = glm::vec2(std::clamp(at.x, half.x, std::max(half.x, area.x - half.x)),
                                     std::clamp(at.y, half.y, std::max(half.y, area.y - half.y)));
  glm::vec3 toShip = ship - eye->transform().Position();
  // The dot product is positive only in the half space in front of the eye; a ship exactly to the
  // side gives 0 and counts as behind.
  bool ahead = glm::dot(eye->transform().Forward(), toShip) > 0;
  GetObject().transform().SetLocalScale(glm::vec3(ahead ? 1.0f : 0.0f));
  HideShip();
}

void UIShipWrecks::HideShip() {
  engine::Object* boat = boatTrans.TryGet();
  engine::Object* eye = mainCamera.TryGet();
  auto* image = thisImage.TryGet();
  if (boat == nullptr || eye == nullptr || image == nullptr) return;
  bool far = glm::distance(eye->transform().Position(), boat->transform().Position()) >= kHideWithin;
  if (image->Enabled() != far) image->SetEnabled(far);
}

}  // namespace borl
