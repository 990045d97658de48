// Easing curves: progress 0..1 in, eased progress out. Every curve starts at 0 and ends exactly at 1; the back
// and elastic curves overshoot on the way.
#pragma once

namespace engine::ui {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
};

float Evaluate(Ease ease, float t);

}  // namespace engine::ui
