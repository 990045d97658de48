// The shake of the screen root: a series of legs, each easing from one random offset to the next, fading out
// over the shake's duration and ending back at the origin.
#pragma once

#include "engine/math/Rotation.h"

namespace borl {

class RootShake {
 public:
  /// Canvas units of offset for each unit of magnitude.
  static constexpr float kUnitsPerMagnitude = 10;

  /// Starts a shake of `magnitude`, `frequency` legs a second, lasting `duration` seconds.
  void Start(float magnitude, float frequency, float duration);
  /// Whether a started shake has not yet finished.
  bool Running() const { return shakeStarted && !shakeFinished; }
  /// The offset after `dt` more seconds of real time.
  engine::Vec2 Next(float dt);

  float shakeDuration = 0;
  float shakeFrequency = 0;
  float shakeTimer = 0;
  float shakeTotalTime = 0;
  bool shakeFinished = true;
  bool shakeStarted = false;
  engine::Vec2 shakeLerpStart{0};
  engine::Vec2 shakeLerpTarget{0};
  engine::Vec2 shakeMagnitude{0};
  engine::Vec2 shakeOutput{0};

 private:
  engine::Vec2 NextTarget() const;
};

}  // namespace borl
