// Turns the stored settings into engine state. Each setter writes its value into the record of SaveManager,
// writes the whole record to the store, then applies the value (to the renderer, the window, the camera, the
// sound) or mirrors it in a field that other parts read. When it starts it replays most of the record through
// the same setters; look inversion, resolution, full screen, vertical sync and the frame-rate limit take effect
// only when their setter runs.
#pragma once

#include "engine/scene/Runtime.h"

namespace borl {

class CurrentSettings : public engine::Component {
 public:
  static inline engine::Ref<CurrentSettings> Instance;
  /// Read by the camera shake effect.
  static inline bool cameraShake = false;
  /// Read by the grass drawing.
  static inline bool grass = true;
  static inline bool invertedHor = false;
  static inline bool invertedVer = false;

  /// Degrees; the camera takes it when it starts.
  int fov = 85;
  float sensMultiplier = 1;
  /// Read by the tutorial and the saved-game restore.
  bool tutorial = true;
  /// 0 to 1; the music takes it when it starts.
  float music = 0;
  /// The look input uses ten times this.
  float Sensitivity = 0;
  float volume = 0;

  void UpdateCamShake(bool value);
  /// Truncated to whole degrees.
  void UpdateFov(float value);
  void UpdateSens(float value);
  void UpdateGrass(bool value);
  void UpdateTutorial(bool value);
  /// 0 no shadows, 1 hard shadows only, 2 all shadows.
  void UpdateShadowQuality(int i);
  /// 0 low to 3 very high.
  void UpdateShadowResolution(int i);
  /// 2 x i cascades.
  void UpdateShadowCascades(int i);
  /// 40 x i world units.
  void UpdateShadowDistance(int i);
  /// The scene's textures skip 3 - i of their largest levels.
  void UpdateTextureQuality(int i);
  /// 2, 4 or 8 samples for 1, 2 or 3; off for anything else.
  void UpdateAntiAliasing(int i);
  void UpdateSoftParticles(bool value);
  void UpdateBloom(int value);
  void UpdateMotionBlur(bool value);
  void UpdateAO(bool value);
  /// 0 to 10: the listener's volume is i / 10.
  void UpdateVolume(int i);
  /// 0 to 10: the music's volume is i / 10.
  void UpdateMusic(int i);
  void UpdateSensitivity(int i);
  void UpdateInverted(bool hor, bool ver);
  /// The stored resolution (0, 0) makes it take the screen's current size, whatever the arguments. The refresh
  /// rate is not stored.
  void UpdateResolution(int width, int height, int refreshRate);
  void UpdateFullscreen(bool value);
  void UpdateFullscreenMode(int value);
  void UpdateVSync(int value);
  void UpdateMaxFps(int value);

  /// Replays the stored record through the setters, in the settings screen's order.
  void UpdateSave();
  void InitSettings() { UpdateSave(); }

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace borl
