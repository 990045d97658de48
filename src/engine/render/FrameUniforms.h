// The per-camera values every shader reads, laid out as the std140 block "Frame" that the prelude declares.
#pragma once

#include <glm/glm.hpp>

namespace engine::render {

inline constexpr int kMaxPointLights = 4;
inline constexpr int kMaxCascades = 4;

struct FrameUniforms {
  glm::mat4 view{1};
  glm::mat4 proj{1};
  glm::mat4 viewProj{1};
  glm::mat4 invViewProj{1};
  glm::mat4 prevViewProj{1};
  glm::vec4 cameraPos{0};        // xyz; w: scaled seconds since start
  glm::vec4 sunDir{0, 1, 0, 0};  // towards the sun; w: 1 when a sun exists
  glm::vec4 sunColor{0};         // linear, times intensity; w: shadow strength
  glm::vec4 moonDir{0, 1, 0, 0};
  glm::vec4 moonColor{0};
  glm::vec4 ambientSky{0};
  glm::vec4 ambientGround{0};
  glm::vec4 fogColor{0};                    // rgb; a: density
  glm::vec4 fogParams{0};                   // x: mode (0 off, 1 exp, 2 exp squared); y, z: see FogTerms
  glm::vec4 screenSize{0};                  // width, height, 1 / width, 1 / height of the target
  glm::vec4 zParams{0};                     // near, far, orthographic (0 or 1), depth available (0 or 1)
  glm::vec4 pointPos[kMaxPointLights]{};    // xyz; w: range
  glm::vec4 pointColor[kMaxPointLights]{};  // rgb; w: 1 when in use
  glm::mat4 shadowMatrix[kMaxCascades]{};   // world to atlas uv and depth
  glm::vec4 shadowSplits{0};                // view distance where each cascade ends
  glm::vec4 shadowParams{0};  // x: quality (0, 1, 2); y: cascades; z: texel size in the atlas; w: fade start
  glm::vec4 misc{0};          // x: soft particles (0 or 1)
};

}  // namespace engine::render
