// Screen effects after the scene is drawn: bloom, motion blur, ambient occlusion and chromatic aberration.
// A profile holds the switches; a PostProcessVolume puts one in the scene, and the enabled volume with the
// highest priority applies to every camera that draws to the screen. All switches start off.
#pragma once

#include "engine/scene/Component.h"

namespace engine {

struct PostProcessProfile {
  struct Bloom {
    bool enabled = false;
    bool fastMode = false;    ///< one blur at quarter size instead of a chain of them
    float intensity = 0.5f;   ///< how much of the glow is added back
    float threshold = 0.88f;  ///< encoded brightness above which a pixel glows
  } bloom;
  struct MotionBlur {
    bool enabled = false;
    float strength = 0.5f;  ///< share of one frame's camera motion that is smeared
  } motionBlur;
  struct AmbientOcclusion {
    bool enabled = false;
    float intensity = 0.7f;
    float radius = 1.2f;  ///< world units
  } ambientOcclusion;
  struct ChromaticAberration {
    bool enabled = false;
    bool fastMode = false;   ///< two taps per channel instead of a spread of them
    float intensity = 0.0f;  ///< 1: the red and blue fringes at the screen corners are about 1 % of its width
  } chromaticAberration;

  bool AnyEnabled() const {
    return bloom.enabled || motionBlur.enabled || ambientOcclusion.enabled ||
           (chromaticAberration.enabled && chromaticAberration.intensity > 0);
  }
};

class PostProcessVolume : public Component {
 public:
  PostProcessProfile profile;
  int priority = 0;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
