// The device's copies of meshes, textures and render targets. Each is made when first drawn, made again
// after its CPU side changed, and released once nothing on the CPU side holds the original any more.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Gl.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {
class RenderTexture;
}

namespace engine::render {

struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  uint64_t version = 0;
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  uint32_t vertexCount = 0;
  std::vector<Mesh::Submesh> submeshes;  // never empty once uploaded
  Bounds bounds;
};

/// A framebuffer with a colour texture and a depth texture, or with multisampled renderbuffers.
struct GpuTarget {
  GLuint framebuffer = 0;
  GLuint color = 0;  // texture, or renderbuffer when samples > 0
  GLuint depth = 0;  // texture, or renderbuffer when samples > 0
  int width = 0;
  int height = 0;
  int samples = 0;
  bool ownsColor = true;
  void Release();
  /// Makes or remakes it at this size; colour and depth are textures unless `samples` > 0.
  void Ensure(int w, int h, int samples, GLenum colorFormat = GL_RGBA8);
};

/// Vertex attribute locations shared by every shader's prelude.
enum Attribute : GLuint {
  kAttrPosition = 0,
  kAttrNormal = 1,
  kAttrColor = 2,
  kAttrUV = 3,
  kAttrModel0 = 4,
  kAttrTint = 8,
  kAttrEmission = 9,
};

/// What each instance carries: its model matrix, tint, emission (w: receives shadows).
struct InstanceData {
  glm::mat4 model;
  glm::vec4 tint;
  glm::vec4 emission;
};

class GpuCache {
 public:
  GpuCache();
  ~GpuCache();
  GpuCache(const GpuCache&) = delete;
  GpuCache& operator=(const GpuCache&) = delete;

  /// The device copy of `mesh`, uploaded now when new or changed.
  GpuMesh& Upload(const std::shared_ptr<Mesh>& mesh);
  /// The device name of `texture` (uploaded when new or dirty) and its target, 2D or array.
  GLuint Texture(const std::shared_ptr<render::Texture>& texture, GLenum* target);
  /// A sampler for this filtering; scene samplers skip the quality's largest mip levels.
  GLuint Sampler(TextureFilter filter, bool repeat, bool scene);
  void SetMipLimit(int levels);
  /// The framebuffer of a camera's target texture, made or resized as needed.
  GpuTarget& Target(RenderTexture& target);

  /// Points the instance attributes of the bound vertex array at `offset` bytes into the instance buffer,
  /// or into `buffer` when given.
  void BindInstances(size_t offset, GLuint buffer = 0);
  /// Replaces the instance buffer's contents with one pass's instances, in fresh storage so that draws
  /// still queued on the device keep theirs.
  void UploadInstances(const std::vector<InstanceData>& instances);

  /// Frees the device copies whose CPU side is gone.
  void Collect();
  void ReleaseAll();

 private:
  std::unordered_map<const Mesh*, GpuMesh> meshes_;
  struct TextureEntry {
    std::weak_ptr<render::Texture> owner;
    GLenum target;
  };
  std::unordered_map<GLuint, TextureEntry> textures_;
  struct TargetEntry {
    std::weak_ptr<render::Texture> color;
    GpuTarget target;
  };
  // Keyed by the colour texture, which may outlive its render texture (an icon kept by the interface): a new
  // render texture at a freed one's address must not take over, and release, a picture still shown.
  std::unordered_map<const render::Texture*, TargetEntry> targets_;
  std::unordered_map<GLuint, std::weak_ptr<render::Texture>> targetColors_;
  GLuint samplers_[3][2][2] = {};
  int mipLimit_ = 0;
  GLuint instanceBuffer_ = 0;
};

}  // namespace engine::render
