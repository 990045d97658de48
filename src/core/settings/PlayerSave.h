// The player's settings (camera, input, graphics, sound) and a few progress fields that nothing reads, kept
// as one record stored as XML in the key-value store. Reading keeps the defaults for elements that an older
// build did not write.
//
// Key bindings are stored by the name of their key code ("W", "LeftShift", "Mouse0"), the same names that the
// input service reads and lists; a stored name that names no key falls back to that binding's default.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace borl {

struct PlayerSave {
  static constexpr const char* kRecordName = "PlayerSave";
  static constexpr size_t kBosses = 20;

  bool cameraShake = true;
  /// Degrees.
  int fov = 85;
  float sensMultiplier = 1;
  bool invertedMouseHor = false;
  bool invertedMouseVert = false;
  bool grass = false;
  bool tutorial = true;
  std::string forward = "W";
  std::string backwards = "S";
  std::string left = "A";
  std::string right = "D";
  std::string jump = "Space";
  std::string sprint = "LeftShift";
  std::string interact = "E";
  std::string inventory = "Tab";
  std::string map = "M";
  /// The primary and secondary actions.
  std::string leftClick = "Mouse0";
  std::string rightClick = "Mouse1";
  // Quality levels, indices of the settings screen's choices.
  int shadowQuality = 0;
  int shadowResolution = 0;
  int shadowDistance = 0;
  int shadowCascade = 0;
  int textureQuality = 0;
  int antiAliasing = 0;
  bool softParticles = false;
  int bloom = 0;
  bool motionBlur = false;
  bool ambientOcclusion = false;
  /// Width and height in pixels; (0, 0) means the screen's current resolution.
  glm::vec2 resolution{0, 0};
  int refreshRate = 144;
  bool fullscreen = true;
  int fullscreenMode = 0;
  int vSync = 0;
  /// Frames per second.
  int fpsLimit = 144;
  int xp = 0;
  int money = 0;
  std::array<bool, kBosses> bossesBeatEasy{};
  std::array<bool, kBosses> bossesBeatNormal{};
  std::array<bool, kBosses> bossesBeatHard{};
  // 0 to 10.
  int volume = 4;
  int music = 2;
  int Sensitivity = 5;

  /// The key binding fields, in the order of the record.
  static const std::array<std::string PlayerSave::*, 11>& KeyBindings();
  /// Writes every binding as its key's own name, and replaces a name that names no key with the default.
  /// Returns how many were replaced.
  int RepairKeyBindings();

  template <class A>
  void Fields(A& a) {
    a("cameraShake", cameraShake);
    a("fov", fov);
    a("sensMultiplier", sensMultiplier);
    a("invertedMouseHor", invertedMouseHor);
    a("invertedMouseVert", invertedMouseVert);
    a("grass", grass);
    a("tutorial", tutorial);
    a("forward", forward);
    a("backwards", backwards);
    a("left", left);
    a("right", right);
    a("jump", jump);
    a("sprint", sprint);
    a("interact", interact);
    a("inventory", inventory);
    a("map", map);
    a("leftClick", leftClick);
    a("rightClick", rightClick);
    a("shadowQuality", shadowQuality);
    a("shadowResolution", shadowResolution);
    a("shadowDistance", shadowDistance);
    a("shadowCascade", shadowCascade);
    a("textureQuality", textureQuality);
    a("antiAliasing", antiAliasing);
    a("softParticles", softParticles);
    a("bloom", bloom);
    a("motionBlur", motionBlur);
    a("ambientOcclusion", ambientOcclusion);
    a("resolution", resolution);
    a("refreshRate", refreshRate);
    a("fullscreen", fullscreen);
    a("fullscreenMode", fullscreenMode);
    a("vSync", vSync);
    a("fpsLimit", fpsLimit);
    a("xp", xp);
    a("money", money);
    a("bossesBeatEasy", bossesBeatEasy);
    a("bossesBeatNormal", bossesBeatNormal);
    a("bossesBeatHard", bossesBeatHard);
    a("volume", volume);
    a("music", music);
    a("Sensitivity", Sensitivity);
  }
};

}  // namespace borl
