// One linked shader program and the uniforms it uses, each resolved by name against a material's values,
// the renderer's globals and the shader's defaults.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/Material.h"

namespace engine::render {

class GpuCache;

/// Device textures the renderer provides to every shader.
struct FrameTextures {
  GLuint shadowMap = 0;   // depth, compare mode on
  GLuint sceneDepth = 0;  // depth of the opaque scene, or a far-plane stand-in
};

class GlProgram {
 public:
  /// Compiles and links; throws std::runtime_error with the device's log on failure.
  GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  GLuint Id() const { return id_; }
  const std::string& Name() const { return name_; }
  /// The location of a uniform by its full name, or -1.
  GLint Location(const char* name) const { return glGetUniformLocation(id_, name); }

  /// Uses the program and sets every uniform it declares.
  void Apply(const ShaderValues* material, const ShaderValues& globals, const ShaderValues* defaults, GpuCache& cache,
             const FrameTextures& frame, bool scene);

 private:
  struct Uniform {
    std::string name;  // without "[0]"
    GLint location;
    GLenum type;
    GLint size;
    int unit;               // texture unit of a sampler, else -1
    GLint presentLocation;  // a sampler's "N_Present" flag, or -1
    enum class Builtin { None, ShadowMap, SceneDepth } builtin;
  };
  GLuint id_ = 0;
  std::string name_;
  std::vector<Uniform> uniforms_;
};

}  // namespace engine::render
