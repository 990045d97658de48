#include "items/graves/GravePing.h"

#include <algorithm>
#include <string>

#include "core/match/DayCycle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/graves/GraveInteract.h"

namespace borl {
namespace {

constexpr float kSunset = 0.5f;

}  // namespace

void GravePing::OnCreate() {
  grave = GetObject().Root().GetInChildren<GraveInteract>(true);
  if (GetObject().ChildCount() > 0) child = GetObject().Child(0);
}

std::string GravePing::PingText(const std::string& name, float timeLeft) {
  std::string suffix = timeLeft > 0 ? "(" + std::to_string(static_cast<int>(timeLeft)) + ")" : std::string();
  return kRevivePrefix + name + " " + suffix;
}

float GravePing::ScaleAt(float distance) const {
  float d = distance < kNearDistance ? 0 : std::min(distance, kFarDistance);
  return defaultScale * d;
}

void GravePing::SetPing(const std::string& name) {
  if (auto* label = pingText.TryGet()) label->text = PingText(name, grave ? grave->timeLeft : 0);
}

void GravePing::OnUpdate() {
  auto* label = child.TryGet();
  if (label == nullptr) return;
  if (DayCycle::GetTime() > kSunset) {
    label->SetActive(false);
    return;
  }
  label->SetActive(true);
  if (grave) SetPing(grave->username);
  auto* camera = engine::Camera::Main();
  if (camera == nullptr) return;
  float scale = ScaleAt(glm::distance(label->transform().Position(), camera->GetObject().transform().Position()));
  label->transform().SetLocalScale(glm::vec3(scale));
  // The overlay draws labels at one size whatever their scale, so a label scaled to nothing is hidden.
  if (auto* text = pingText.TryGet()) text->SetEnabled(scale > 0);
}

}  // namespace borl
