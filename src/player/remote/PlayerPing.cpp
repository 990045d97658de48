#include "player/remote/PlayerPing.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldOverlay.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

// What was pinged, below the name in three quarters of its type.
constexpr const char* kItemLine = "\n<size=75%>";

}  // namespace

void PlayerPing::OnCreate() {
  GetObject().transform().SetLocalScale(glm::vec3(0));
  localScale = 0;
  desiredScale = 1;
  Invoke(&PlayerPing::HidePing, kLifetime);
  for (auto* label : GetObject().GetAllInChildren<engine::ui::WorldLabel>(true)) {
    labels_.emplace_back(label, label->fontSize);
  }
}

void PlayerPing::SetPing(const std::string& username, const std::string& item) {
  auto* label = pingText.TryGet();
  if (label == nullptr) return;
  // Without a thing pinged there is no second line, which would only stretch the label's plate.
  label->text = item.empty() ? username : username + kItemLine + item;
}

float PlayerPing::ScaleAt(float distance) const {
  return localScale * std::clamp(distance, kNearDistance, kFarDistance);
}

void PlayerPing::OnLateUpdate() {
  float t = std::min(engine::Time::DeltaTime() * kEaseRate, 1.0f);
  localScale += (desiredScale - localScale) * t;
  engine::Object* eye = PlayerMovement::LocalEye();
  if (eye == nullptr) return;
  float distance = glm::distance(GetObject().transform().Position(), eye->transform().Position());
  float scale = ScaleAt(distance);
  GetObject().transform().SetLocalScale(glm::vec3(scale));
  // The overlay draws a label at one type size at every distance; its size on screen is what a thing of this
  // scale would show at this distance.
  float onScreen = distance > 0 ? scale / distance : 0;
  for (auto& [label, authored] : labels_) {
    if (auto* text = label.TryGet()) {
      text->fontSize = authored * onScreen;
      text->SetEnabled(onScreen > 0.01f);
    }
  }
}

}  // namespace borl
