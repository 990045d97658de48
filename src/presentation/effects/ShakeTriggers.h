// Small components that shake the local view: by distance when they start or are shown (an explosion, a
// boss's slam), with an authored preset when they are shown (an attack's wind-up), and the slow sway of a
// hand-held camera. A distance shake fades from full at the spot to nothing at maxDistance.
#pragma once

#include <optional>

#include "engine/render/Shaker.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}

namespace borl {

class HitboxDamage;

/// The strength of a distance shake at `distance`, or nothing beyond `maxDistance`.
std::optional<float> DistanceShake(float distance, float maxDistance, float shakeM);

/// Shakes once, when it starts: its own preset, or a step shake by distance.
class ShakeCamera : public engine::Component {
 public:
  std::optional<engine::ShakePreset> customShake;
  float maxDistance = 50;
  float shakeM = 1;

 protected:
  void OnStart() override;
};

/// Shakes each time it is shown: its own preset; or by distance, and with `customAndDist` its preset scaled by
/// the distance as well.
class JustShakeOnEnable : public engine::Component {
 public:
  std::optional<engine::ShakePreset> customShake;
  float maxDistance = 50;
  float shakeM = 1;
  bool customAndDist = false;

 protected:
  void OnEnable() override;
};

/// Each time it is shown: its sound, its preset, and a fresh hit box that has hit nobody yet.
class ShakeOnEnable : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> sfx;
  engine::ShakePreset preset = engine::ShakePreset::Hit();
  engine::Ref<HitboxDamage> hitbox;

 protected:
  void OnEnable() override;
};

/// The endless sway of a hand-held camera, on its own shaker and whatever the setting.
class HandheldCamera : public engine::Component {
 public:
  engine::ShakePreset cameraShake = engine::ShakePreset::Handheld();
  engine::Ref<engine::Shaker> shaker;

 protected:
  void OnStart() override;
};

}  // namespace borl
