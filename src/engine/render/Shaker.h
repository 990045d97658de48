// Camera shake: presets of smooth noise with an envelope, played by a Shaker on a camera's object. Shakes
// overlap and add up; each returns a handle whose strength scale can change while it plays, and the shaker
// has a strength scale over all of them. The shake moves the view (Camera::shakePosition and shakeRotation),
// never the object, so whatever places the camera keeps doing so. Shakes run on unscaled time.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

struct ShakePreset {
  float positionAmplitude = 0.08f;  ///< world units at strength 1
  float rotationAmplitude = 1.5f;   ///< degrees at strength 1
  float frequency = 16.0f;          ///< noise cycles per second
  float fadeIn = 0.02f;             ///< seconds
  float sustain = 0.08f;            ///< seconds at full strength; below 0: until stopped
  float fadeOut = 0.3f;             ///< seconds
  Vec3 positionAxes{1.0f, 1.0f, 0.3f};
  Vec3 rotationAxes{1.0f, 1.0f, 0.6f};  ///< pitch, yaw, roll

  /// A short sharp jolt: taking or dealing a hit.
  static ShakePreset Hit();
  /// A heavy thud: a landing or a footstep of something big.
  static ShakePreset Step();
  /// A quick tremor: releasing a drawn bow.
  static ShakePreset Charge();
  /// A long, strong rumble: an explosion or a boss slam.
  static ShakePreset Explosion();
  /// A slow endless sway, as of a hand-held camera.
  static ShakePreset Handheld();
};

class ShakeHandle {
 public:
  ShakeHandle() = default;
  void SetStrengthScale(float scale);
  float StrengthScale() const;
  /// Fades out over the preset's fade-out from now.
  void Stop();
  bool IsPlaying() const;

 private:
  friend class Shaker;
  struct State;
  explicit ShakeHandle(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

class Shaker : public Component {
 public:
  /// Multiplies every shake.
  float strengthScale = 1.0f;

  ShakeHandle Shake(const ShakePreset& preset, float strength = 1.0f);
  void StopAll();
  size_t ActiveCount() const { return shakes_.size(); }
  /// This frame's summed offset in the camera's frame.
  Vec3 OffsetPosition() const { return position_; }
  Quat OffsetRotation() const { return rotation_; }
  /// Advances every shake by `dt` seconds; the component does this after each frame's updates.
  void Advance(float dt);

 protected:
  void OnLateUpdate() override;
  void OnDisable() override;

 private:
  void Apply();
  std::vector<std::shared_ptr<ShakeHandle::State>> shakes_;
  Vec3 position_{0};
  Quat rotation_{1, 0, 0, 0};
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace engine
