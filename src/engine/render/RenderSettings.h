// What the whole picture shares: fog, ambient light and sky (the environment), and the quality switches that
// the settings screen turns. Colours are linear RGB; the renderer encodes them for the screen.
//
// Every quality switch changes the picture: the defaults are the cheapest look, which is also the look the
// content is authored for (no shadows, no multisampling, no post-processing).
#pragma once

#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Material;

enum class FogMode { Off, Exponential, ExponentialSquared };

struct Environment {
  FogMode fogMode = FogMode::Exponential;
  glm::vec3 fogColor{0.62f, 0.78f, 0.9f};
  /// Per world unit: the share of light that survives d units is exp(-density * d).
  float fogDensity = 0.0035f;
  /// Ambient light from above and from below; a surface gets a blend by how much it faces up.
  glm::vec3 ambientSky{0.4f, 0.45f, 0.55f};
  glm::vec3 ambientGround{0.24f, 0.22f, 0.2f};
  /// Drawn behind everything for cameras that clear to the sky; null: the built-in graded sky.
  std::shared_ptr<Material> skybox;
};

enum class ShadowQuality { Off = 0, Hard = 1, Soft = 2 };

struct QualitySettings {
  ShadowQuality shadows = ShadowQuality::Off;
  /// 0 low to 3 very high: a shadow map of 512 << level texels on a side for each cascade.
  int shadowResolution = 1;
  /// 1, 2 or 4 slices of the view distance, each with its own shadow map; others are rounded down to these.
  int shadowCascades = 1;
  /// World units from the camera beyond which nothing casts or receives a sun shadow.
  float shadowDistance = 80.0f;
  /// Samples per pixel of the scene: 0 (off), 2, 4 or 8, limited to what the device offers.
  int multisampling = 0;
  /// Mipmapped scene textures skip this many of their largest levels (each halves the size). The interface
  /// never does.
  int textureMipLimit = 0;
  /// Particles fade out where they meet the scene instead of cutting through it.
  bool softParticles = false;
};

}  // namespace engine
