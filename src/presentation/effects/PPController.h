// The switches of the screen effects: one post-processing volume that lives through the whole run, set by the
// settings and by the match. Chromatic aberration is on only while something has asked for a positive
// intensity (the versus zone, while the local player is outside it) and goes off again when the player is
// back inside, when spectating starts and when the main menu starts.
#pragma once

#include "engine/render/PostProcess.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class PPController : public engine::Component {
 public:
  static inline engine::Ref<PPController> Instance;

  /// The bloom setting's values.
  static constexpr int kBloomOff = 0;
  static constexpr int kBloomFast = 1;
  static constexpr int kBloomFull = 2;

  /// The volume on this object, whose profile the switches change.
  engine::Ref<engine::PostProcessVolume> volume;

  void SetMotionBlur(bool on);
  /// kBloomOff, kBloomFast or kBloomFull; any other value changes nothing.
  void SetBloom(int value);
  /// Ambient occlusion; the colour fringing takes its fast form while occlusion is off.
  void SetAO(bool on);
  /// 0 or less switches the fringing off; more switches it on at that intensity.
  void SetChromaticAberration(float intensity);
  /// Switches the fringing off.
  void Reset();

  /// The profile in use; an empty one before the volume is found.
  const engine::PostProcessProfile& Profile() const;

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  engine::PostProcessProfile* Edit();
};

}  // namespace borl
