// What the renderer puts before every shader body: the version line, precision, vertex inputs, the Frame
// block and the shared lighting, fog and depth functions. Also the built-in shaders' sources.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Shader.h"

namespace engine::render {

enum class ShaderStage { Vertex, Fragment };

/// The whole source of one stage: prelude, then body. The prelude's sun shadow is built for one quality
/// (0 off, 1 hard, 2 soft) and costs nothing when off. `defines` holds one `#define` line for each of the
/// shader's switches.
std::string ComposeShader(ShaderStage stage, const std::string& body, int shadowQuality,
                          const std::string& defines = {});
/// The engine's shaders for the library.
std::vector<ShaderSource> BuiltinShaders();
/// Shared procedural textures: a soft round spot (particles, blob shadows) and plain white.
std::shared_ptr<Texture> SoftSpotTexture();
std::shared_ptr<Texture> WhiteTexture();
/// Soft noise that tiles, for the sky's clouds.
std::shared_ptr<Texture> CloudNoiseTexture();

}  // namespace engine::render
