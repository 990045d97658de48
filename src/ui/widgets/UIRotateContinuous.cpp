#include "ui/widgets/UIRotateContinuous.h"

#include "engine/scene/Time.h"

namespace borl {

void UIRotateContinuous::OnStart() {
  initRotation = transform().LocalRotation();
  canvasGroup = GetObject().GetInParent<engine::ui::CanvasGroup>();
  hasCanvasGroup = static_cast<bool>(canvasGroup);
}

void UIRotateContinuous::OnUpdate() {
  if (hasCanvasGroup && canvasGroup && canvasGroup->alpha <= 0) return;
  // Clockwise on a screen whose y points up is a negative turn about z.
  transform().Rotate(engine::Vec3(0, 0, -clockwiseSpeed * engine::Time::UnscaledDeltaTime()));
}

}  // namespace borl
