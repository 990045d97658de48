// The table of shaders by name. The engine registers its own ("Lit", "Unlit", "Terrain", "Water", "Sky",
// "Particle", "Grass", "Decal"); the game may add more before they are first drawn.
//
// A source is the body of a GLSL ES 3.00 shader; the renderer puts a prelude before it that declares:
//   vertex:   a_Position (location 0), a_Normal (1), a_Color (2), a_UV (3); per instance i_Model0..3 (4-7),
//             i_Tint (8), i_Emission (9); InstanceModel(), NormalMatrix(mat4)
//   both:     the Frame block (u_View, u_Proj, u_ViewProj, u_InvViewProj, u_CameraPos with time in w, u_SunDir
//             and u_MoonDir towards each light, their colours, ambient, fog, screen size, point lights,
//             shadow matrices), Hash(vec3) and FogFactor(world position)
//   fragment: o_Color, Lighting(albedo, normal, world position), ApplyFog(colour, world position),
//             Encode(linear colour), SceneDepth(screen uv) and LinearDepth(depth) for shaders that read the
//             depth of the opaque scene (set `readsDepth`)
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"

namespace engine {

/// A choice made when the program is built rather than per pixel: the body sees `#define NAME 1` when the
/// material's value `property` (else the shader's default) is on, a number other than zero or a texture other
/// than the plain white stand-in, and `#define NAME 0` otherwise. The software rasteriser runs both sides of
/// a branch, masked, so work that a material never needs (a texture sample, a discard) is best left out of
/// its program altogether.
struct ShaderSwitch {
  std::string define;
  std::string property;
};

struct ShaderSource {
  std::string name;
  std::string vertex;
  std::string fragment;
  /// Values a material of this shader starts with, and the uniforms' fallback.
  ShaderValues defaults;
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool depthTest = true;
  int renderQueue = kQueueOpaque;
  /// Needs the depth of the opaque scene (water, soft particles, decals): drawn after a copy of it.
  bool readsDepth = false;
  /// At most `kMaxShaderSwitches`; each material draws with the program of its own switches.
  std::vector<ShaderSwitch> switches;
};

inline constexpr size_t kMaxShaderSwitches = 8;

class ShaderLibrary {
 public:
  /// Adds or replaces a shader; programs built from the old source are rebuilt when next drawn.
  static void Register(ShaderSource source);
  /// nullptr for an unknown name.
  static const ShaderSource* Find(std::string_view name);
  /// Grows with every registration, so the renderer knows to rebuild.
  static uint64_t Version();
};

}  // namespace engine
