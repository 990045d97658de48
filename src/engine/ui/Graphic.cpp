/*
 * Ties a graphic to its rectangle and combines its three colour factors.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Tween.h"

namespace engine::ui {

void Graphic::OnCreate() {
  RectTransform::Of(GetObject());
}

RectTransform& Graphic::GetRect() const {
  return RectTransform::Of(GetObject());
}

Color Graphic::DrawColor() const {
  Color c = color * tint_;
  c.a *= fadeAlpha_;
  return c;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  // The running fade goes first, or two would drive the same alpha together.
  Tween::Kill(*this, TweenKind::Fade);
  Tween::Fade(*this, alpha, duration).SetRealTime(ignoreTimeScale);
}

}  // namespace engine::ui
