/*
 * Owns the device objects that the renderer's passes share and sets the GL state they draw with.
 * Programs come from a cache keyed by shader name and switch mask, which is emptied when the
 * shader library's version or the shadow quality changes, so a program pointer must not be kept
 * across either. Binding a pass, uploading its frame block and applying a material's state are
 * separate steps left to the caller. The GL calls need the window's context to be current.
 */
#include "engine/render/RendererState.h"

#include <algorithm>
#include <stdexcept>

#include "engine/render/Shader.h"
#include "engine/render/ShaderPrelude.h"
#include "engine/render/Shapes.h"
#include "engine/render/Window.h"
#include "engine/system/Log.h"

namespace engine::render {

// A point is inside when -w <= x, y, z <= w in clip space, and x + w >= 0 is just row 3 plus row 0
// dotted with the point. glm stores columns first, hence m[column][row].
Frustum Frustum::FromMatrix(const glm::mat4& m) {
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  Frustum f;
  f.planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1), row(3) - row(1), row(3) + row(2), row(3) - row(2)};
  for (auto& p : f.planes) {
    float len = glm::length(glm::vec3(p));
    // Unit normals make dot + w a distance in world units; a degenerate plane is kept as it is
    // rather than divided by zero.
    if (len > 0) p /= len;
  }
  return f;
}

// Tests for each plane only the box corner farthest along its normal: if that one is outside, the
// whole box is. For the plane x >= 0 and a box from x = -3 to -1, the corner at -1 gives -1, so
// the box is culled. A box near a frustum edge can pass without being visible, so true means
// "maybe".
bool Frustum::Intersects(const Bounds& b) const {
  if (b.IsEmpty()) return false;
  for (const auto& p : planes) {
    glm::vec3 far{p.x > 0 ? b.max.x : b.min.x, p.y > 0 ? b.max.y : b.min.y, p.z > 0 ? b.max.z : b.min.z};
    if (glm::dot(glm::vec3(p), far) + p.w < 0) return false;
  }
  return true;
}

namespace {

GLuint MakeDepthPixel(bool compare) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  // All bits set reads as depth 1.0, the far plane.
  const GLuint far = 0xFFFFFFFFu;
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, 1, 1, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, &far);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // No reference depth exceeds 1.0, so the LEQUAL comparison reads as fully lit everywhere.
  if (compare) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  }
  return t;
}

}  // namespace

RendererState::RendererState(Window& w) : window(w) {
  glGenBuffers(1, &frameBlock);
  farDepth = MakeDepthPixel(false);
  noShadow = MakeDepthPixel(true);

  skyDome = Shapes::Sphere(1.0f, 32, 16);
  unitBox = Shapes::Box(glm::vec3(1));
  grassTuft = Shapes::GrassTuft();
  defaultSky = Material::Create("Sky");
  outlineMaterial = Material::Create("Outline");
  defaultParticle = Material::Create("Particle");
  // Lines share the particle shader but take a plain white picture, because its default is a round
  // soft spot.
  defaultLine = Material::Create("Particle");
  defaultLine->SetMainTexture(WhiteTexture());
  defaultDecal = Material::Create("Decal");
  defaultGrass = Material::Create("Grass");

  glGenVertexArrays(1, &effectVao);
  glGenBuffers(1, &effectVertices);
  glGenBuffers(1, &effectIndices);
  glBindVertexArray(effectVao);
  glBindBuffer(GL_ARRAY_BUFFER, effectVertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIndices);
  const auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
  glEnableVertexAttribArray(kAttrPosition);
  glVertexAttribPointer(kAttrPosition, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EffectVertex, position)));
  glEnableVertexAttribArray(kAttrColor);
  glVertexAttribPointer(kAttrColor, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(EffectVertex, color)));
  glEnableVertexAttribArray(kAttrUV);
  glVertexAttribPointer(kAttrUV, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(EffectVertex, uv)));
  glBindVertexArray(0);
  glGenVertexArrays(1, &emptyVao);

  // What shaders read from instance attributes when an effect draws without instances.
  glVertexAttrib3f(kAttrNormal, 0, 1, 0);
  // These constants belong to the context, not to a vertex array, and apply wherever the
  // attribute's array is disabled.
  glVertexAttrib4f(kAttrModel0 + 0, 1, 0, 0, 0);
  glVertexAttrib4f(kAttrModel0 + 1, 0, 1, 0, 0);
  glVertexAttrib4f(kAttrModel0 + 2, 0, 0, 1, 0);
  glVertexAttrib4f(kAttrModel0 + 3, 0, 0, 0, 1);
  glVertexAttrib4f(kAttrTint, 1, 1, 1, 1);
  // The w of 1 is what the Lit shader reads as "receives shadows".
  glVertexAttrib4f(kAttrEmission, 0, 0, 0, 1);
  glFrontFace(GL_CW);
  CheckGl("setting up the renderer");
}

RendererState::~RendererState() {
  programs.clear();
  overlayProgram.reset();
  copyProgram.reset();
  aoProgram.reset();
  motionProgram.reset();
  brightProgram.reset();
  blurProgram.reset();
  compositeProgram.reset();
  sceneMs.Release();
  scene.Release();
  postA.Release();
  postB.Release();
  for (auto& t : bloomDown) t.Release();
  for (auto& t : bloomBlur) t.Release();
  screenDepthCopy.Release();
  targetDepthCopy.Release();
  ReleaseShadows();
  glDeleteTextures(1, &farDepth);
  glDeleteTextures(1, &noShadow);
  glDeleteBuffers(1, &frameBlock);
  glDeleteVertexArrays(1, &effectVao);
  glDeleteBuffers(1, &effectVertices);
  glDeleteBuffers(1, &effectIndices);
  if (grassVao) glDeleteVertexArrays(1, &grassVao);
  for (auto& [owner, g] : grassGpu) glDeleteBuffers(1, &g.buffer);
  if (overlayVao) glDeleteVertexArrays(1, &overlayVao);
  if (overlayVertices) glDeleteBuffers(1, &overlayVertices);
  if (overlayIndices) glDeleteBuffers(1, &overlayIndices);
  glDeleteVertexArrays(1, &emptyVao);
  cache.ReleaseAll();
}

void RendererState::ReleaseShadows() {
  if (shadowFramebuffer) glDeleteFramebuffers(1, &shadowFramebuffer);
  if (shadowTexture) glDeleteTextures(1, &shadowTexture);
  shadowFramebuffer = shadowTexture = 0;
  shadowSize = glm::ivec2(0);
}

namespace {

bool SwitchIsOn(const ShaderValue* value) {
  if (!value) return false;
  if (value->kind == ShaderValue::Kind::Texture) return value->texture && value->texture != WhiteTexture();
  return value->vector.x != 0.0f;
}

}  // namespace

// Lit's defaults give mask 4: the white main texture leaves bit 0 clear, a missing cutoff leaves
// bit 1 clear, and _FlatShading at 1 sets bit 2. Switches past kMaxShaderSwitches are ignored here
// and get no define in Program.
uint32_t ShaderSwitchMask(const ShaderSource& source, const ShaderValues* values) {
  uint32_t mask = 0;
  const size_t count = std::min(source.switches.size(), kMaxShaderSwitches);
  for (size_t i = 0; i < count; ++i) {
    const std::string& property = source.switches[i].property;
    const ShaderValue* value = values ? values->Find(property) : nullptr;
    if (!value) value = source.defaults.Find(property);
    if (SwitchIsOn(value)) mask |= 1u << i;
  }
  return mask;
}

// Returns null for an unknown or failing shader. A failure is remembered by name, so it is logged
// once and blocks each switch combination of that shader until the library or the shadow quality
// changes. The pointer stays owned by `programs`.
GlProgram* RendererState::Program(const std::string& name, const ShaderValues* values) {
  uint64_t version = ShaderLibrary::Version();
  if (version != libraryVersion) {
    programs.clear();
    failedShaders.clear();
    libraryVersion = version;
  }
  if (failedShaders.count(name)) return nullptr;
  const ShaderSource* source = ShaderLibrary::Find(name);
  if (!source) {
    failedShaders.insert(name);
    log::Error("no shader is named \"{}\"; what uses it is not drawn", name);
    return nullptr;
  }
  const uint32_t mask = ShaderSwitchMask(*source, values);
  std::string key = source->switches.empty() ? name : name + "#" + std::to_string(mask);
  if (auto it = programs.find(key); it != programs.end()) return it->second.get();
  std::string defines;
  for (size_t i = 0; i < std::min(source->switches.size(), kMaxShaderSwitches); ++i) {
    defines += "#define " + source->switches[i].define + ((mask >> i) & 1u ? " 1\n" : " 0\n");
  }
  try {
    auto program =
        std::make_unique<GlProgram>(name, ComposeShader(ShaderStage::Vertex, source->vertex, shadowVariant, defines),
                                    ComposeShader(ShaderStage::Fragment, source->fragment, shadowVariant, defines));
    return (programs[key] = std::move(program)).get();
  } catch (const std::exception& e) {
    failedShaders.insert(name);
    log::Error("{}", e.what());
    return nullptr;
  }
}

// The quality is compiled into the programs but is not part of their key, so the old ones have to
// go. Failures are forgotten too, since the new text may compile.
void RendererState::UseShadowVariant(int quality) {
  if (quality == shadowVariant) return;
  shadowVariant = quality;
  programs.clear();
  failedShaders.clear();
}

void RendererState::UploadFrame(const FrameUniforms& u) {
  glBindBuffer(GL_UNIFORM_BUFFER, frameBlock);
  glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), &u, GL_STREAM_DRAW);
  glBindBufferBase(GL_UNIFORM_BUFFER, 0, frameBlock);
}

void RendererState::BindPass(const CameraPass& pass) {
  glBindFramebuffer(GL_FRAMEBUFFER, pass.target ? pass.target->framebuffer : 0);
  glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  bool partial = pass.viewport != glm::ivec4(0, 0, pass.targetSize.x, pass.targetSize.y);
  if (partial) {
    // glClear ignores the viewport but obeys the scissor, so this keeps a clear from reaching the
    // rest of the target.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glFrontFace(GL_CW);
}

void RendererState::ApplyState(const Material& m, bool forceTransparent) {
  BlendMode blend = m.blend;
  // An opaque material drawn as translucent must still fade by its alpha.
  if (forceTransparent && blend == BlendMode::Opaque) blend = BlendMode::Alpha;
  switch (blend) {
    case BlendMode::Opaque:
      glDisable(GL_BLEND);
      break;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha adds up as coverage: 0.5 over 0.5 leaves 0.5 + 0.5 * 0.5 = 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      break;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      break;
    case BlendMode::Multiply:
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
      break;
  }
  switch (m.cull) {
    case CullMode::Back:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_BACK);
      break;
    case CullMode::Front:
      glEnable(GL_CULL_FACE);
      glCullFace(GL_FRONT);
      break;
    case CullMode::Off:
      glDisable(GL_CULL_FACE);
      break;
  }
  if (m.depthTest) {
    glEnable(GL_DEPTH_TEST);
    // LEQUAL, not LESS: the sky lies at exactly depth 1.0, the value of a buffer cleared to the
    // far plane.
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // The mask also governs depth clears, so it has to be true again before depth is cleared.
  glDepthMask(m.depthWrite && !forceTransparent ? GL_TRUE : GL_FALSE);
}

// Storage from glTexStorage2D cannot be resized, so a new size means a new texture, and a name
// taken before the call is dead. When it remakes the copy, it leaves that framebuffer bound.
void RendererState::DepthCopy::Ensure(glm::ivec2 s) {
  if (framebuffer && size == s) return;
  Release();
  size = s;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH24_STENCIL8, s.x, s.y);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
}

void RendererState::DepthCopy::Release() {
  if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
  if (texture) glDeleteTextures(1, &texture);
  framebuffer = texture = 0;
  size = glm::ivec2(0);
}

// Copies the whole target, not just the viewport, and leaves the scissor off and the copy bound
// for drawing: call BindPass before drawing on. Screen and texture cameras have a copy each, so
// their sizes do not force a remake in turn. For the default framebuffer it copies nothing and
// returns far depth.
GLuint RendererState::CopyDepth(const CameraPass& pass) {
  if (!pass.target) return farDepth;
  DepthCopy& copy = pass.toScreen ? screenDepthCopy : targetDepthCopy;
  copy.Ensure(pass.targetSize);
  // Blits are clipped by the scissor.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, pass.target->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy.framebuffer);
  glBlitFramebuffer(0, 0, pass.targetSize.x, pass.targetSize.y, 0, 0, pass.targetSize.x, pass.targetSize.y,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  return copy.texture;
}

}  // namespace engine::render
