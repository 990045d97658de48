// The safe zone of a versus match: a sphere about the world origin that shrinks day by day until nothing is
// left on the last day of the match's length. A player outside it burns twice a second, harder on later days,
// and sees a red vignette with colour fringing while he is out. Every peer runs the zone for its own local
// player only; nothing of it crosses the network.
//
// The zone's radius is its object's uniform scale (the x component is read), so the authored sphere mesh has a
// radius of one.
#pragma once

#include <cstdint>

#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace engine::ui {
class Image;
}  // namespace engine::ui

namespace borl {

class ZoneController : public engine::Component {
 public:
  static inline engine::Ref<ZoneController> Instance;

  /// Below this radius the zone closes at kSlowSpeed for the rest of the match.
  static constexpr float kSlowBelow = 40;
  static constexpr float kSlowSpeed = 1;
  /// The ground ray starts this far above the zone and reaches twice as far down.
  static constexpr float kGroundRayHeight = 500;
  static constexpr float kGroundRayLength = 1000;

  // --- tuning ---
  /// Damage per day of the match; a tick deals baseDamage x day + 1.
  int32_t baseDamage = 1;
  float threshold = 1.5f;
  /// Seconds between damage checks.
  float updateRate = 0.5f;
  /// Units per second of shrinking.
  float zoneSpeed = 5;

  // --- authored ---
  /// Carries the zone's sounds: at the player while he is outside, else on the border nearest to him.
  engine::Ref<engine::Object> audio;
  /// Played on every crossing of the border, either way.
  engine::Ref<engine::AudioSource> transition;
  /// Played on every damage tick.
  engine::Ref<engine::AudioSource> damageAudio;
  engine::LayerMask whatIsGround = engine::kAllLayers;

  // --- state ---
  /// The local player is outside the safe sphere.
  bool inZone = false;
  /// The radius the zone was created with.
  float maxScale = 0;
  int32_t currentDay = 0;
  /// The radius the zone shrinks toward.
  float desiredZoneScale = 0;

  /// A new day: the target radius falls to what is left of the match's length.
  void NextDay(int day);
  /// The target radius on `day` of a match `gameLength` days long, from a starting radius.
  static float TargetRadius(int day, int gameLength, float maxScale);
  /// Moves the zone vertically onto the ground below it; a ray that finds no ground leaves it.
  void AdjustZoneHeight();
  /// The damage check: burns the local player while he is outside and follows his crossings of the border.
  void SlowUpdate();
  /// The present radius.
  float Radius() const;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void SetOutside(bool outside);
};

/// The full-screen red vignette shown while the local player is outside the versus zone. It fades on real
/// time and swells a little while shown.
class ZoneVignette : public engine::Component {
 public:
  static inline engine::Ref<ZoneVignette> Instance;

  static constexpr float kShownAlpha = 0.8f;
  static constexpr float kFadeInSeconds = 3;
  static constexpr float kFadeOutSeconds = 2;
  static constexpr float kShownScale = 1.6f;
  /// Share of the remaining scale difference closed per second.
  static constexpr float kScaleRate = 0.2f;

  float intensity = 0;
  engine::Ref<engine::ui::Image> img;
  /// The scale the image moves toward.
  engine::Vec3 desiredScale{1};

  void SetVignette(bool on);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
