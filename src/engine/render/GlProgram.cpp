/*
 * Builds a shader program from two source strings and later sets its uniforms on request. The
 * constructor compiles, links and records one table entry for each active uniform outside the
 * "Frame" block, giving samplers a fixed texture unit. Apply then walks that table and takes each
 * value from the material, else the globals, else the defaults. Both need the device context to be
 * current on the calling thread.
 */
#include "engine/render/GlProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/GpuCache.h"
#include "engine/render/ShaderPrelude.h"

namespace engine::render {

// glGetError reports a recorded error and clears it, so the failing call may be any one since the
// last check; `what` names only the place that checked. GL_INVALID_OPERATION, for example, prints
// as 0x502.
void CheckGl(const char* what) {
  GLenum error = glGetError();
  if (error != GL_NO_ERROR)
    throw std::runtime_error(std::string("drawing failed in ") + what + ": device error 0x" +
                             fmt::format("{:x}", error));
}

namespace {

// The caller owns the returned shader and must delete it. On failure it is deleted here before the
// throw, and the log in the message is cut to the buffer's size.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
    glDeleteShader(shader);
    throw std::runtime_error("shader \"" + name + "\" (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}

// Decides which uniforms get a texture unit. A type not listed here keeps unit -1 and is handled
// as a plain value.
bool IsSampler(GLenum type) {
  return type == GL_SAMPLER_2D || type == GL_SAMPLER_2D_ARRAY || type == GL_SAMPLER_2D_SHADOW ||
         type == GL_SAMPLER_3D || type == GL_SAMPLER_CUBE;
}

}  // namespace

GlProgram::GlProgram(const std::string& name, const std::string& vertex, const std::string& fragment) : name_(name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, name);
  GLuint fs = 0;
  // Nothing owns the vertex shader yet, so a failing fragment shader would leak it without this
  // catch.
  try {
    fs = Compile(GL_FRAGMENT_SHADER, fragment, name);
  } catch (...) {
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Deleting an attached shader only marks it; it lives on until the program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[4096] = {};
    glGetProgramInfoLog(id_, sizeof(log), nullptr, log);
    // The destructor does not run when the constructor throws, so the program has to be deleted
    // here.
    glDeleteProgram(id_);
    id_ = 0;
    throw std::runtime_error("shader \"" + name + "\" does not link: " + log);
  }
  GLuint block = glGetUniformBlockIndex(id_, "Frame");
  // A program that does not use the block has no index for it. The others read it from uniform
  // buffer binding point 0.
  if (block != GL_INVALID_INDEX) glUniformBlockBinding(id_, block, 0);

  GLint count = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  int nextUnit = 0;
  // glUniform1i writes to the program in use, so this must come before the loop sets the sampler
  // units.
  glUseProgram(id_);
  for (GLint i = 0; i < count; ++i) {
    char buffer[256];
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof(buffer), nullptr, &size, &type, buffer);
    GLint location = glGetUniformLocation(id_, buffer);
    if (location < 0) continue;  // a member of the Frame block
    std::string full = buffer;
    // The device reports an array as "u_Weights[0]"; cutting at the bracket leaves "u_Weights",
    // the form in which values are looked up.
    if (auto bracket = full.find('['); bracket != std::string::npos) full.resize(bracket);
    Uniform u{full, location, type, size, -1, -1, Uniform::Builtin::None};
    if (full == "u_ShadowMap") u.builtin = Uniform::Builtin::ShadowMap;
    if (full == "u_SceneDepth") u.builtin = Uniform::Builtin::SceneDepth;
    if (IsSampler(type)) {
      u.unit = nextUnit++;
      glUniform1i(location, u.unit);
      // Stays -1 when the shader does not declare the flag or never uses it.
      u.presentLocation = glGetUniformLocation(id_, (full + "_Present").c_str());
    }
    uniforms_.push_back(std::move(u));
  }
  // A sampler's presence flag is set with the sampler, not looked up as a value of its own.
  std::vector<GLint> flags;
  for (const auto& u : uniforms_) {
    if (u.presentLocation >= 0) flags.push_back(u.presentLocation);
  }
  // Left in the table, a flag would be looked up by name, find nothing, and could overwrite with 0
  // the 1 that its sampler had just set. The flags are gathered first because one may be listed
  // before or after its sampler.
  std::erase_if(uniforms_,
                [&](const Uniform& u) { return std::find(flags.begin(), flags.end(), u.location) != flags.end(); });
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// `material` and `defaults` may be null. A plain uniform found nowhere is set to zeros, so no
// value from an earlier draw stays behind in the program.
void GlProgram::Apply(const ShaderValues* material, const ShaderValues& globals, const ShaderValues* defaults,
                      GpuCache& cache, const FrameTextures& frame, bool scene) {
  glUseProgram(id_);
  for (const Uniform& u : uniforms_) {
    if (u.builtin != Uniform::Builtin::None) {
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      glBindTexture(GL_TEXTURE_2D, u.builtin == Uniform::Builtin::ShadowMap ? frame.shadowMap : frame.sceneDepth);
      // A sampler object overrides the texture's own settings. Unbinding it lets the shadow map's
      // compare mode take effect.
      glBindSampler(static_cast<GLuint>(u.unit), 0);
      continue;
    }
    const ShaderValue* value = material ? material->Find(u.name) : nullptr;
    if (!value) value = globals.Find(u.name);
    if (!value && defaults) value = defaults->Find(u.name);

    if (u.unit >= 0) {
      // A value that exists but holds no texture gets the white one too; the search does not go on
      // to the globals or defaults.
      std::shared_ptr<Texture> texture = value ? value->texture : nullptr;
      if (!texture) texture = WhiteTexture();
      // Shaders can skip sampling the plain white stand-in.
      if (u.presentLocation >= 0) glUniform1i(u.presentLocation, texture != WhiteTexture() ? 1 : 0);
      // An upload binds the texture on the active unit, so that unit must be this uniform's own.
      glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.unit));
      GLenum target = GL_TEXTURE_2D;
      GLuint name = cache.Texture(texture, &target);
      glBindTexture(target, name);
      glBindSampler(static_cast<GLuint>(u.unit), cache.Sampler(texture->filter, texture->repeat, scene));
      continue;
    }

    // Arrays fill from the start; what a shorter array leaves keeps zeros.
    float data[4 * 64] = {};
    // `data` holds 64 elements of four floats, which caps what is sent.
    const GLint n = std::min<GLint>(u.size, 64);
    if (value) {
      if (value->kind == ShaderValue::Kind::FloatArray || value->kind == ShaderValue::Kind::VectorArray) {
        // For a uniform of size 8 and an array of 3, elements 0 to 2 are copied and 3 to 7 stay
        // zero, and all 8 are sent.
        for (GLint i = 0; i < n && i < static_cast<GLint>(value->array.size()); ++i) {
          for (int c = 0; c < 4; ++c) data[i * 4 + c] = value->array[static_cast<size_t>(i)][c];
        }
      } else {
        for (int c = 0; c < 4; ++c) data[c] = value->vector[c];
      }
    }
    switch (u.type) {
      case GL_FLOAT: {
        float packed[64];
        for (GLint i = 0; i < n; ++i) packed[i] = data[i * 4];
        glUniform1fv(u.location, n, packed);
        break;
      }
      case GL_INT:
      case GL_BOOL: {
        GLint packed[64];
        // The cast drops the fraction, so 2.9 becomes 2.
        for (GLint i = 0; i < n; ++i) packed[i] = static_cast<GLint>(data[i * 4]);
        glUniform1iv(u.location, n, packed);
        break;
      }
      case GL_FLOAT_VEC2: {
        float packed[128];
        for (GLint i = 0; i < n; ++i) packed[i * 2] = data[i * 4], packed[i * 2 + 1] = data[i * 4 + 1];
        glUniform2fv(u.location, n, packed);
        break;
      }
      case GL_FLOAT_VEC3: {
        float packed[192];
        for (GLint i = 0; i < n; ++i) {
          // glUniform3fv expects tightly packed triples, so element 1 moves from data[4..6] to
          // packed[3..5].
          for (int c = 0; c < 3; ++c) packed[i * 3 + c] = data[i * 4 + c];
        }
        glUniform3fv(u.location, n, packed);
        break;
      }
      case GL_FLOAT_VEC4:
        glUniform4fv(u.location, n, data);
        break;
      default:
        break;  // matrices and others come from the renderer itself
    }
  }
}

}  // namespace engine::render
