// The renderer's device side: programs, buffers, targets and the passes that use them. Only the renderer's
// own files see it; each pass lives in a file of its own (scene, shadows, effects, post-processing,
// interface).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/FrameUniforms.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GpuCache.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"

namespace engine {
class Camera;
class Light;
class Renderer;
class Window;
struct ShaderSource;
}  // namespace engine

namespace engine::render {

/// Six planes, each keeping the points with dot(plane.xyz, p) + plane.w >= 0.
struct Frustum {
  std::array<glm::vec4, 6> planes{};
  static Frustum FromMatrix(const glm::mat4& viewProj);
  bool Intersects(const Bounds& b) const;
};

/// A vertex of the effects built on the CPU side each frame (particles, lines, trails).
struct EffectVertex {
  glm::vec3 position;
  glm::vec4 color;
  glm::vec2 uv;
};

/// Camera-facing geometry of one effect, drawn with one material.
struct EffectBatch {
  std::shared_ptr<Material> material;
  std::vector<EffectVertex> vertices;
  std::vector<uint32_t> indices;
  float distance = 0;  // from the camera, for back-to-front order
};

/// What one camera is drawing into and with.
struct CameraPass {
  GpuTarget* target = nullptr;  // null: the default framebuffer
  glm::ivec4 viewport{0};       // pixels
  glm::ivec2 targetSize{0};
  glm::mat4 view{1};
  glm::mat4 proj{1};
  glm::vec3 position{0};
  glm::vec3 forward{0, 0, 1};
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  uint32_t cullingMask = ~0u;
  Frustum frustum;
  FrameUniforms uniforms;
  FrameTextures textures;
  bool toScreen = false;
  bool sunShadows = false;  // only the first screen camera draws the shadow map
};

/// Bit i is set when switch i of `source` is on for `values` (or, where they lack it, the shader's defaults).
uint32_t ShaderSwitchMask(const ShaderSource& source, const ShaderValues* values);

struct RendererState {
  explicit RendererState(Window& window);
  ~RendererState();

  Window& window;
  GpuCache cache;
  GLuint frameBlock = 0;

  // Programs by shader name and switches, remade when the library changes; a shader that failed is not tried
  // again.
  std::map<std::string, std::unique_ptr<GlProgram>, std::less<>> programs;
  std::unordered_set<std::string> failedShaders;
  uint64_t libraryVersion = 0;
  int shadowVariant = 0;  // the shadow quality the programs were built for
  /// The program of shader `name` with the switches that `values` (else the shader's defaults) turn on.
  GlProgram* Program(const std::string& name, const ShaderValues* values = nullptr);
  /// The program of each material drawn in the current camera's pass.
  std::unordered_map<const Material*, GlProgram*> materialPrograms;
  /// Rebuilds the programs when the shadow quality changed.
  void UseShadowVariant(int quality);

  // Targets of the screen cameras: the scene (multisampled when asked), its resolved copy, the depth copy
  // that shaders read, and the post-processing chain.
  GpuTarget sceneMs;
  GpuTarget scene;
  struct DepthCopy {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    glm::ivec2 size{0};
    void Ensure(glm::ivec2 s);
    void Release();
  };
  DepthCopy screenDepthCopy;
  DepthCopy targetDepthCopy;
  GLuint farDepth = 0;  // 1 x 1 depth at the far plane: "no scene depth"
  GLuint noShadow = 0;  // 1 x 1 shadow map that never shadows

  // Sun shadows: one atlas of cascades side by side.
  GLuint shadowFramebuffer = 0;
  GLuint shadowTexture = 0;
  glm::ivec2 shadowSize{0};
  void ReleaseShadows();

  // Built-in shapes and materials.
  std::shared_ptr<Mesh> skyDome;
  std::shared_ptr<Mesh> unitBox;
  std::shared_ptr<Mesh> grassTuft;
  std::shared_ptr<Material> defaultSky;
  std::shared_ptr<Material> outlineMaterial;

  // Effects: a streamed vertex array.
  GLuint effectVao = 0;
  GLuint effectVertices = 0;
  GLuint effectIndices = 0;

  std::shared_ptr<Material> defaultParticle;
  std::shared_ptr<Material> defaultLine;
  std::shared_ptr<Material> defaultDecal;
  std::shared_ptr<Material> defaultGrass;

  // Grass: each renderer's points as tuft instances, sorted into chunks.
  struct GrassChunk {
    Bounds bounds;
    size_t first = 0;
    size_t count = 0;
  };
  struct GrassGpu {
    std::weak_ptr<Mesh> points;
    uint64_t version = 0;
    float chunkSize = 0;
    GLuint buffer = 0;
    std::vector<GrassChunk> chunks;
  };
  std::unordered_map<const void*, GrassGpu> grassGpu;
  GLuint grassVao = 0;

  // Interface.
  std::unique_ptr<GlProgram> overlayProgram;
  GLuint overlayVao = 0;
  GLuint overlayVertices = 0;
  GLuint overlayIndices = 0;

  // Post-processing.
  std::unique_ptr<GlProgram> copyProgram;
  std::unique_ptr<GlProgram> aoProgram;
  std::unique_ptr<GlProgram> motionProgram;
  std::unique_ptr<GlProgram> brightProgram;
  std::unique_ptr<GlProgram> blurProgram;
  std::unique_ptr<GlProgram> compositeProgram;
  GpuTarget postA;
  GpuTarget postB;
  std::array<GpuTarget, 3> bloomDown;
  std::array<GpuTarget, 3> bloomBlur;
  GLuint emptyVao = 0;
  glm::mat4 previousViewProj{1};
  bool hasPreviousViewProj = false;

  std::vector<InstanceData> instances;

  void UploadFrame(const FrameUniforms& u);
  /// Binds the pass's target and viewport.
  void BindPass(const CameraPass& pass);
  /// Blend, cull and depth for a material.
  void ApplyState(const Material& material, bool forceTransparent);
  /// Copies the bound pass's depth so that shaders can read it; returns the copy's texture.
  GLuint CopyDepth(const CameraPass& pass);

  void DrawEffects(std::vector<EffectBatch>& batches, const CameraPass& pass, const ShaderValues& globals);
  void DrawOverlay(const DrawList2D& list, glm::vec2 canvas, glm::ivec2 screen);
  /// Post-processing from the resolved scene to the default framebuffer; a plain copy when nothing is on.
  void PostProcess(const PostProcessProfile& profile, const CameraPass& main, glm::ivec2 screen);
  void RenderShadows(Renderer& renderer, const CameraPass& pass, const Light& sun, FrameUniforms& uniforms);
};

}  // namespace engine::render
