/*
 * Sets the scale outright at press and release, so repeated presses never compound.
 */
#include "ui/widgets/UIButtonScale.h"

namespace borl {

void UIButtonScale::OnPointerDown(engine::ui::PointerEventData&) {
  transform().SetLocalScale(clickDownScale);
}

void UIButtonScale::OnPointerUp(engine::ui::PointerEventData&) {
  transform().SetLocalScale(normalScale);
}

}  // namespace borl
