/*
 * Places a grave's marker on the HUD each frame: it copies the text of the grave's world label,
 * projects the grave's position to the canvas, and shows only from kHideWithin outwards. When a
 * needed reference, the label or a camera is absent, the marker is hidden and the frame's work
 * ends there.
 */
#include "items/graves/UIGrave.h"

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "items/graves/GravePing.h"

namespace borl {

void UIGrave::OnCreate() {
  if (!rectTrans) rectTrans = engine::ui::RectTransform::Of(GetObject());
}

bool UIGrave::Shown() const {
  auto* text = GraveText.TryGet();
  auto* image = GraveImage.TryGet();
  return (text != nullptr && text->Enabled()) || (image != nullptr && image->Enabled());
}

void UIGrave::Show(bool shown) {
  // Text and image are written only when their state differs, so calling this every frame costs no
  // repeated switching.
  if (auto* text = GraveText.TryGet(); text != nullptr && text->Enabled() != shown) text->SetEnabled(shown);
  if (auto* image = GraveImage.TryGet(); image != nullptr && image->Enabled() != shown) image->SetEnabled(shown);
}

void UIGrave::OnLateUpdate() {
  // The eye is looked up only while none is held, so a player who appears later is still picked
  // up.
  if (!mainCamera) {
    if (engine::Object* eye = GravePing::LocalEye()) mainCamera = *eye;
  }
  engine::Object* grave = Grave.TryGet();
  engine::Object* eye = mainCamera.TryGet();
  engine::Object* spot = GravePos.TryGet();
  auto* rect = rectTrans.TryGet();
  auto* hud = canvas.TryGet();
  if (grave == nullptr || eye == nullptr || spot == nullptr || rect == nullptr || hud == nullptr) {
    Show(false);
    return;
  }
  // By night the world label hides, and with it the text this marker would show.
  auto* label = grave->GetInChildren<engine::ui::WorldLabel>(false);
  if (label == nullptr) {
    Show(false);
    return;
  }
  if (auto* text = GraveText.TryGet()) text->text = label->text;

  auto* camera = eye->Get<engine::Camera>();
  // LocalEye may return the bare camera rig, which has no camera of its own; the main camera then
  // does the projection, while distance and direction still come from the rig.
  if (camera == nullptr) camera = engine::Camera::Main();
  if (camera == nullptr) {
    Show(false);
    return;
  }
  glm::vec3 at = spot->transform().Position();
  glm::vec3 screen = camera->WorldToScreenPoint(at);
  // Anchored at the canvas's lower left corner, so the position is in canvas units from there.
  rect->anchorMin = rect->anchorMax = glm::vec2(0);
  rect->anchoredPosition = hud->ScreenToCanvas(glm::vec2(screen.x, screen.y));
  glm::vec3 eyeAt = eye->transform().Position();
  // Screen x and y alone do not tell front from behind. A grave 10 units straight behind gives a
  // dot product of -10, so the marker is scaled to zero even though Show may leave it enabled.
  bool ahead = glm::dot(eye->transform().Forward(), at - eyeAt) > 0;
  GetObject().transform().SetLocalScale(glm::vec3(ahead ? 1.0f : 0.0f));
  Show(glm::distance(eyeAt, at) >= kHideWithin);
}

}  // namespace borl
