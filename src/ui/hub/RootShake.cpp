/*
 * Moves an offset along eased legs, multiplied by a fade that falls from 1 to 0 over the duration.
 * Start sets the first leg; the caller then calls Next once a frame while Running is true.
 */
#include "ui/hub/RootShake.h"

#include <algorithm>

#include "engine/math/Random.h"
#include "engine/ui/Ease.h"

namespace borl {

void RootShake::Start(float magnitude, float frequency, float duration) {
  shakeMagnitude = engine::Vec2(magnitude * kUnitsPerMagnitude);
  shakeFrequency = frequency;
  shakeDuration = duration;
  shakeFinished = false;
  shakeStarted = true;
  engine::Vec2 first = engine::Random::Global().InsideUnitCircle();
  shakeLerpTarget = (glm::length(first) > 0 ? glm::normalize(first) : first) * shakeMagnitude;
  // The start must be saved before NextTarget, which reads the old target to head away from it.
  shakeLerpStart = shakeLerpTarget;
  shakeLerpTarget = NextTarget();
  shakeTimer = 0;
  shakeTotalTime = 0;
}

// The unit vector pointing back plus a random one of at most length 1 gives up to twice
// shakeMagnitude, before the fade.
engine::Vec2 RootShake::NextTarget() const {
  engine::Vec2 away = glm::length(shakeLerpTarget) > 0 ? -glm::normalize(shakeLerpTarget) : engine::Vec2(0);
  return (away + engine::Random::Global().InsideUnitCircle()) * shakeMagnitude;
}

engine::Vec2 RootShake::Next(float dt) {
  shakeTimer += dt * shakeFrequency;
  shakeTotalTime += dt;
  float eased = std::min(engine::ui::Evaluate(engine::ui::Ease::InOutSine, std::min(shakeTimer, 1.0f)), 1.0f);
  float fade = 1 - std::min(shakeDuration > 0 ? shakeTotalTime / shakeDuration : 1.0f, 1.0f);
  shakeOutput = glm::mix(shakeLerpStart, shakeLerpTarget, eased) * fade;
  if (shakeTimer < 1) return shakeOutput;

  shakeLerpStart = shakeLerpTarget;
  if (shakeTotalTime >= shakeDuration) {
    shakeFinished = true;
    shakeStarted = false;
    shakeOutput = engine::Vec2(0);
  } else if (shakeDuration < shakeTotalTime + 1 / shakeFrequency) {
    shakeLerpTarget = engine::Vec2(0);  // the last leg comes home
  } else {
    shakeLerpTarget = NextTarget();
  }
  shakeTimer = 0;
  return shakeOutput;
}

}  // namespace borl
