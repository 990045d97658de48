// The base of everything the interface draws: a colour, whether it catches the pointer, and how it fills its
// rectangle. A graphic also carries two multipliers on top of its colour: the tint that a control's pressed
// and disabled looks set, and its own alpha fade.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Color.h"
#include "engine/ui/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  Color color{1.0f};
  /// Whether the pointer stops at this graphic; a transparent one still catches it.
  bool raycastTarget = true;

  RectTransform& GetRect() const;

  /// Adds this graphic's shapes in its own units.
  virtual void Populate(Painter& painter) = 0;
  /// Whether a point of own units hits it, once the point is inside the rectangle.
  virtual bool Hits(Vec2 /*local*/) const { return true; }

  /// The colour drawn: colour, tint and fade together.
  Color DrawColor() const;
  void SetTint(Color tint) { tint_ = tint; }
  Color Tint() const { return tint_; }

  /// Fades the graphic's own alpha to `alpha` over `duration` seconds, on real time when `ignoreTimeScale`.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  float FadeAlpha() const { return fadeAlpha_; }
  void SetFadeAlpha(float alpha) { fadeAlpha_ = alpha; }

 protected:
  void OnCreate() override;

 private:
  Color tint_{1.0f};
  float fadeAlpha_ = 1;
};

}  // namespace engine::ui
