/*
 * Each frame, after the updates, this rewrites a grave's label from the waiting time in
 * GraveInteract and rescales it by the distance to the local eye. Past sunset the label object is
 * switched off and the rest is skipped. UIGrave shares LocalEye, so both measure from the same
 * point.
 */
#include "items/graves/GravePing.h"

#include <algorithm>
#include <string>

#include "core/match/DayCycle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/graves/GraveInteract.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr float kSunset = 0.5f;

}  // namespace

void GravePing::OnCreate() {
  // The search starts at the root because the grave's interactable sits on a different child than
  // this label.
  grave = GetObject().Root().GetInChildren<GraveInteract>(true);
  if (GetObject().ChildCount() > 0) child = GetObject().Child(0);
}

std::string GravePing::PingText(const std::string& name, float timeLeft) {
  // The seconds are cut, not rounded: 12.7 shows as (12), and anything below 1 as (0) until the
  // wait ends.
  std::string suffix = timeLeft > 0 ? "(" + std::to_string(static_cast<int>(timeLeft)) + ")" : std::string();
  return kRevivePrefix + name + " " + suffix;
}

float GravePing::ScaleAt(float distance) const {
  // With the default scale 0.4, a distance of 3 gives 0, 10 gives 4, and 6000 is capped at 5000
  // and gives 2000.
  float d = distance < kNearDistance ? 0 : std::min(distance, kFarDistance);
  return defaultScale * d;
}

bool GravePing::ShownAt(float distance) const {
  return ScaleAt(distance) > 0 && (farDistance <= 0 || distance < farDistance);
}

engine::Object* GravePing::LocalEye() {
  auto* body = PlayerMovement::Instance.TryGet();
  engine::Object* rig = body != nullptr ? body->playerCam.TryGet() : nullptr;
  if (rig == nullptr) return nullptr;
  auto* camera = rig->GetInChildren<engine::Camera>(true);
  return camera != nullptr ? &camera->GetObject() : rig;
}

void GravePing::SetPing(const std::string& name) {
  if (auto* label = pingText.TryGet()) label->text = PingText(name, grave ? grave->timeLeft : 0);
}

void GravePing::OnLateUpdate() {
  auto* label = child.TryGet();
  if (label == nullptr) return;
  if (DayCycle::GetTime() > kSunset) {
    // Only the child is switched off; this component sits on its parent and keeps running, so it
    // can show the label again.
    label->SetActive(false);
    return;
  }
  label->SetActive(true);
  if (grave) SetPing(grave->username);
  engine::Object* eye = LocalEye();
  if (eye == nullptr) return;
  float distance = glm::distance(label->transform().Position(), eye->transform().Position());
  label->transform().SetLocalScale(glm::vec3(ScaleAt(distance)));
  // The overlay draws labels at one size whatever their scale, so a label scaled to nothing is hidden.
  if (auto* text = pingText.TryGet()) text->SetEnabled(ShownAt(distance));
}

}  // namespace borl
