/*
 * Applies the player's settings and keeps them in the save record. A setter stores its value
 * through Store, which writes the whole record at once, and most setters then pass it on to the
 * renderer, window, sound, camera, input or effects, or mirror it in a field of the component. At
 * start the surviving instance runs UpdateSave, which feeds stored values back through the same
 * setters, so a replayed value takes the same path as a newly chosen one. SaveManager::Instance
 * has to exist before any setter runs.
 */
#include "core/settings/CurrentSettings.h"

#include <algorithm>

#include "core/settings/SaveManager.h"
#include "engine/audio/SoundDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/FramePacing.h"
#include "engine/system/InvariantText.h"
#include "engine/system/Log.h"
#include "player/camera/MoveCamera.h"
#include "player/input/PlayerInput.h"
#include "presentation/audio/MusicController.h"
#include "presentation/effects/PPController.h"

namespace borl {

namespace {

// Taken from the enumeration's Soft entry, so a mode added after Soft stays out of reach until
// this bound is raised.
constexpr int kMaxShadowQuality = static_cast<int>(engine::ShadowQuality::Soft);
constexpr int kMaxShadowResolution = 3;
constexpr int kCascadesPerStep = 2;
constexpr float kShadowDistancePerStep = 40.0f;  // world units
constexpr int kFullTextureQuality = 3;           // the level at which no mip level is skipped
constexpr float kVolumeSteps = 10.0f;            // the sliders' 0 to 10

// A reference into the live record, not a copy: a change made through it reaches storage with the
// next Save.
PlayerSave& State() {
  return SaveManager::Instance->state;
}

/// Stores `value` in the record and writes the record.
template <class T, class V>
void Store(T PlayerSave::*field, V value) {
  // The cast goes to the field's own type, so callers may pass a slider's int or float. The field
  // must be set before Save, or the old value would be written.
  State().*field = static_cast<T>(value);
  SaveManager::Instance->Save();
}

engine::QualitySettings& Quality() {
  return engine::Renderer::Get().quality;
}

/// The window, when the game has one.
engine::Window* GameWindow() {
  // May be null, so callers test it and still store the setting when there is no window.
  return engine::Runtime::Current().FindService<engine::Window>();
}

const char* BoolText(bool value) {
  return value ? "True" : "False";
}

// Maps the menu index to a sample count: 1, 2 and 3 give 2, 4 and 8. Index 0 and anything out of
// range give 0.
int MultisampleCount(int i) {
  switch (i) {
    case 1:
      return 2;
    case 2:
      return 4;
    case 3:
      return 8;
    default:
      return 0;
  }
}

}  // namespace

void CurrentSettings::OnCreate() {
  // A second instance destroys its own object and leaves before claiming Instance, so the first
  // one keeps its place.
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  Instance = this;
}

void CurrentSettings::OnStart() {
  // Only the instance that holds the place replays the record; a duplicate would apply and write
  // everything again.
  if (Instance.TryGet() == this) UpdateSave();
}

void CurrentSettings::UpdateCamShake(bool value) {
  Store(&PlayerSave::cameraShake, value);
  cameraShake = value;
}

void CurrentSettings::UpdateFov(float value) {
  // The fraction is cut off, so 89.9 is stored and shown as 89. The camera receives the same whole
  // number as the record.
  int degrees = static_cast<int>(value);
  Store(&PlayerSave::fov, degrees);
  fov = degrees;
  if (MoveCamera::Instance) MoveCamera::Instance->UpdateFov(static_cast<float>(degrees));
}

void CurrentSettings::UpdateSens(float value) {
  engine::log::Info("updates sens to: {}", engine::InvariantText::Format(value));
  Store(&PlayerSave::sensMultiplier, value);
  sensMultiplier = value;
  PlayerInput::sensMultiplier = value;
}

void CurrentSettings::UpdateGrass(bool value) {
  engine::log::Info("Setting grass to: {}", BoolText(value));
  Store(&PlayerSave::grass, value);
  grass = value;
}

void CurrentSettings::UpdateTutorial(bool value) {
  engine::log::Info("Setting tutorial to: {}", BoolText(value));
  Store(&PlayerSave::tutorial, value);
  tutorial = value;
}

void CurrentSettings::UpdateShadowQuality(int i) {
  Store(&PlayerSave::shadowQuality, i);
  // Only the renderer's value is clamped; the record keeps the index as given. The clamp also
  // keeps the cast within the enumeration's range.
  Quality().shadows = static_cast<engine::ShadowQuality>(std::clamp(i, 0, kMaxShadowQuality));
  engine::log::Info("updating shadow quality");
}

void CurrentSettings::UpdateShadowResolution(int i) {
  Store(&PlayerSave::shadowResolution, i);
  Quality().shadowResolution = std::clamp(i, 0, kMaxShadowResolution);
  engine::log::Info("updating shadow res");
}

void CurrentSettings::UpdateShadowCascades(int i) {
  Store(&PlayerSave::shadowCascade, i);
  // No cascades is one slice of the view; the renderer rounds other counts down to one it has.
  Quality().shadowCascades = std::max(1, kCascadesPerStep * i);
  engine::log::Info("updating shadow cascades");
}

void CurrentSettings::UpdateShadowDistance(int i) {
  Store(&PlayerSave::shadowDistance, i);
  // Step 3 gives a distance of 120; a negative step ends at 0.
  Quality().shadowDistance = std::max(0.0f, kShadowDistancePerStep * static_cast<float>(i));
  engine::log::Info("updating shadow distance");
}

void CurrentSettings::UpdateTextureQuality(int i) {
  Store(&PlayerSave::textureQuality, i);
  // The scale runs backwards: level 3 skips no mip level, level 2 skips one and level 0 skips
  // three. Levels above 3 also give 0.
  Quality().textureMipLimit = std::max(0, kFullTextureQuality - i);
  engine::log::Info("updating texture quality");
}

void CurrentSettings::UpdateAntiAliasing(int i) {
  Store(&PlayerSave::antiAliasing, i);
  Quality().multisampling = MultisampleCount(i);
  engine::log::Info("updating AA");
}

void CurrentSettings::UpdateSoftParticles(bool value) {
  Store(&PlayerSave::softParticles, value);
  Quality().softParticles = value;
  engine::log::Info("updating soft particles");
}

void CurrentSettings::UpdateBloom(int value) {
  Store(&PlayerSave::bloom, value);
  // The effects controller may be absent; the value is then only stored, and takes effect when it
  // is next applied.
  if (auto* effects = PPController::Instance.TryGet()) effects->SetBloom(value);
  engine::log::Info("updating bloom");
}

void CurrentSettings::UpdateMotionBlur(bool value) {
  Store(&PlayerSave::motionBlur, value);
  if (auto* effects = PPController::Instance.TryGet()) effects->SetMotionBlur(value);
  engine::log::Info("updating motion blur");
}

void CurrentSettings::UpdateAO(bool value) {
  Store(&PlayerSave::ambientOcclusion, value);
  if (auto* effects = PPController::Instance.TryGet()) effects->SetAO(value);
  engine::log::Info("updating AO");
}

void CurrentSettings::UpdateVolume(int i) {
  Store(&PlayerSave::volume, i);
  // Slider 7 becomes a master volume of 0.7; values outside 0 to 10 end at silence or full volume.
  engine::SoundDevice::Get().masterVolume = std::clamp(static_cast<float>(i) / kVolumeSteps, 0.0f, 1.0f);
  engine::log::Info("updated volume");
}

void CurrentSettings::UpdateMusic(int i) {
  Store(&PlayerSave::music, i);
  if (auto* player = MusicController::Instance.TryGet())
    player->SetVolume(std::clamp(static_cast<float>(i) / kVolumeSteps, 0.0f, 1.0f));
  // Unlike the player's volume this field is not clamped: a stored 12 gives 1.2 here while the
  // player gets 1.0.
  music = static_cast<float>(State().music) / kVolumeSteps;
  engine::log::Info("updated music");
}

void CurrentSettings::UpdateSensitivity(int i) {
  Store(&PlayerSave::Sensitivity, i);
  Sensitivity = static_cast<float>(i);
  engine::log::Info("updated Sensitivity");
}

void CurrentSettings::UpdateInverted(bool hor, bool ver) {
  engine::log::Info("Setting inverted to: {}, ver: {}", BoolText(hor), BoolText(ver));
  // Set without a save of its own, because the Store on the next line writes the whole record. It
  // has to come first, so that both axes go out in that one write.
  State().invertedMouseHor = hor;
  Store(&PlayerSave::invertedMouseVert, ver);
  invertedHor = hor;
  invertedVer = ver;
}

void CurrentSettings::UpdateResolution(int width, int height, int refreshRate) {
  // A stored size of 0 by 0 means none has been chosen yet: the arguments are replaced by the
  // window's current size, or by the renderer's screen size without a window. Once a real size is
  // stored, later calls use their arguments.
  if (State().resolution == glm::vec2(0, 0)) {
    glm::ivec2 screen = GameWindow() ? GameWindow()->Size() : engine::Renderer::Get().ScreenSize();
    width = screen.x;
    height = screen.y;
    engine::log::Info("finding custom res");
  }
  if (engine::Window* window = GameWindow()) {
    window->SetSize(width, height);
    // The stored full-screen state is applied again after the resize, so a new size does not
    // decide the mode.
    window->SetFullscreen(State().fullscreen);
  }
  // Full screen covers the desktop at the display's own mode, so the display keeps its refresh rate.
  static_cast<void>(refreshRate);
  Store(&PlayerSave::resolution, glm::vec2(width, height));
  engine::log::Info("Updated screen resoltion");
}

void CurrentSettings::UpdateFullscreen(bool value) {
  Store(&PlayerSave::fullscreen, value);
  if (engine::Window* window = GameWindow()) window->SetFullscreen(value);
  engine::log::Info("updated fullscreen");
}

void CurrentSettings::UpdateFullscreenMode(int value) {
  Store(&PlayerSave::fullscreenMode, value);
  // The window has one full-screen mode, a borderless window over the desktop: it switches without a change of
  // display mode and keeps other windows reachable. Every stored mode shows as that one.
  engine::log::Info("updated fullscreenmode");
}

void CurrentSettings::UpdateVSync(int value) {
  Store(&PlayerSave::vSync, value);
  if (engine::Window* window = GameWindow()) window->SetVsync(value);
  engine::log::Info("updated vsync");
}

void CurrentSettings::UpdateMaxFps(int value) {
  Store(&PlayerSave::fpsLimit, value);
  // The limit is handed on unchanged, without a range check here.
  engine::Runtime::Current().Service<engine::FramePacing>().targetFrameRate = value;
  engine::log::Info("updated fps limit");
}

// Each call stores the value it was given and saves again, so one replay writes the record once
// per setter. A setter added here should take its argument from the copy as well.
void CurrentSettings::UpdateSave() {
  // Copied first: every setter writes the record it is read from.
  const PlayerSave s = State();
  UpdateCamShake(s.cameraShake);
  UpdateFov(static_cast<float>(s.fov));
  UpdateSens(s.sensMultiplier);
  UpdateGrass(s.grass);
  UpdateTutorial(s.tutorial);
  UpdateShadowQuality(s.shadowQuality);
  UpdateShadowResolution(s.shadowResolution);
  UpdateShadowCascades(s.shadowCascade);
  UpdateShadowDistance(s.shadowDistance);
  UpdateTextureQuality(s.textureQuality);
  UpdateAntiAliasing(s.antiAliasing);
  UpdateSoftParticles(s.softParticles);
  UpdateBloom(s.bloom);
  UpdateMotionBlur(s.motionBlur);
  UpdateAO(s.ambientOcclusion);
  UpdateVolume(s.volume);
  UpdateMusic(s.music);
  UpdateSensitivity(s.Sensitivity);
}

}  // namespace borl
