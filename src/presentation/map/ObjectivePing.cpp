#include "presentation/map/ObjectivePing.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "player/movement/PlayerMovement.h"

namespace borl {

void ObjectivePing::OnCreate() {
  // It marks a point in the world, not a place on the moving thing that made it.
  GetObject().SetParent(nullptr, true);
}

void ObjectivePing::SetText(const std::string& s) {
  if (auto* label = text.TryGet()) label->text = s;
}

float ObjectivePing::ScaleAt(float distance) const {
  float d = distance < kNearDistance ? 0 : std::min(distance, kFarDistance);
  return defaultScale * d;
}

void ObjectivePing::OnLateUpdate() {
  engine::Object* eye = PlayerMovement::LocalEye();
  if (eye == nullptr) return;
  float distance = glm::distance(GetObject().transform().Position(), eye->transform().Position());
  float scale = ScaleAt(distance);
  GetObject().transform().SetLocalScale(glm::vec3(scale));
  // The overlay draws labels at one size whatever their scale, so a label scaled to nothing is hidden.
  if (auto* label = text.TryGet()) label->SetEnabled(scale > 0);
}

}  // namespace borl
