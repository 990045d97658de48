/*
 * Draws each frame from lists that cameras, lights, mesh renderers and effects enter and leave
 * through Add and Remove. OnDraw makes the window's context current, builds the shared device
 * state on first use and runs DrawFrame. That sends every camera through DrawCamera, resolves
 * multisampling, applies the active profile and puts the overlay on top. DrawCamera turns the
 * lists into frame uniforms, culled items and instanced batches, then draws them in a fixed order
 * from solid to translucent. RenderCamera and the read functions work outside that frame, with the
 * same window checks.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RendererState.h"
#include "engine/render/Shader.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"

namespace engine {

using render::CameraPass;
using render::GpuMesh;
using render::InstanceData;
using render::RendererState;

namespace {

// Device objects whose CPU side is gone are freed this often, in drawn frames.
constexpr uint64_t kCollectEvery = 120;

// The lists hold plain pointers, so an object has to be removed before it dies. The search keeps a
// second Add of the same object from entering it twice.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
  if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Keeps the order of the rest, which decides ties between cameras of equal depth and volumes of
// equal priority. An item that isn't listed changes nothing.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
  std::erase(list, &item);
}

// One submesh of one visible renderer. The pointers are borrowed for a single DrawCamera call.
struct DrawItem {
  MeshRenderer* renderer;
  GpuMesh* gpu;
  Material* material;
  render::GlProgram* program;
  uint32_t submesh;
  // Measured along the view direction to the centre of the bounds, so it can be negative for a
  // large object around the camera.
  float distance;
  bool transparent;
  uint32_t instance;  // index in the pass's instance list
};

// A run of items drawn by one instanced call. It points into the sorted item list, which must stay
// unchanged until the batch is drawn.
struct Batch {
  const DrawItem* first;  // its items share program, material, mesh and submesh
  size_t firstInstance;   // in the pass's upload
  size_t count;
  float distance;  // of its nearest item
};

// Tint, emission and transform may differ within a batch because they travel per instance; what is
// compared here is fixed for a whole draw call.
bool SameBatch(const DrawItem& a, const DrawItem& b) {
  return a.program == b.program && a.material == b.material && a.gpu == b.gpu && a.submesh == b.submesh &&
         a.transparent == b.transparent;
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  // Deleting device objects acts on the current context, so the window's context has to be current
  // first.
  if (state_) {
    state_->window.MakeCurrent();
    state_.reset();
  }
}

// Unlike the destructor this leaves the current context as it is. The next OnDraw, RenderCamera or
// ReadPixels that finds a drawable window builds the state again.
void Renderer::ReleaseDevice() {
  state_.reset();
}

bool Renderer::CanDraw() const {
  if (!Runtime::Exists()) return false;
  auto* window = Runtime::Current().FindService<Window>();
  return window && window->CanDraw();
}

glm::ivec2 Renderer::ScreenSize() const {
  if (Runtime::Exists()) {
    if (auto* window = Runtime::Current().FindService<Window>()) return window->Size();
  }
  // Without a window, callers still get a size that isn't zero.
  return {1280, 720};
}

// A second list submitted before the frame replaces the first. The pending flag makes DrawFrame
// draw it once, so it must be submitted again for each frame.
void Renderer::SubmitOverlay(const render::DrawList2D& list, glm::vec2 canvasSize) {
  overlay_ = list;
  overlayCanvas_ = canvasSize;
  overlayPending_ = true;
}

const PostProcessProfile& Renderer::ActiveProfile() const {
  // Static, so the returned reference stays valid when there is no volume.
  static const PostProcessProfile kNone;
  const PostProcessVolume* best = nullptr;
  for (auto* v : volumes_) {
    // The strict comparison lets the earlier volume win a tie: of priorities 1, 3 and 3 the second
    // one is chosen.
    if (!best || v->priority > best->priority) best = v;
  }
  return best ? best->profile : kNone;
}

void Renderer::Add(Camera& c) {
  AddOnce(cameras_, c);
}
void Renderer::Remove(Camera& c) {
  RemoveFrom(cameras_, c);
}
void Renderer::Add(MeshRenderer& r) {
  // The stored index makes this check constant time, without a search. The slot must also hold
  // this very renderer, as an index alone could belong to another.
  if (r.listIndex_ < meshRenderers_.size() && meshRenderers_[r.listIndex_] == &r) return;
  r.listIndex_ = meshRenderers_.size();
  meshRenderers_.push_back(&r);
}
// Constant time as well: with four renderers, removing index 1 moves the one at index 3 there and
// shortens the list to three.
void Renderer::Remove(MeshRenderer& r) {
  const size_t index = r.listIndex_;
  if (index >= meshRenderers_.size() || meshRenderers_[index] != &r) return;
  // The last one takes its place: the draw order comes from sorting, never from this list.
  meshRenderers_[index] = meshRenderers_.back();
  meshRenderers_[index]->listIndex_ = index;
  meshRenderers_.pop_back();
  // Must come after the index update above: when r is itself the last entry, that line has just
  // written its old index back.
  r.listIndex_ = MeshRenderer::kNotListed;
}
void Renderer::Add(Light& l) {
  AddOnce(lights_, l);
}
void Renderer::Remove(Light& l) {
  RemoveFrom(lights_, l);
}
void Renderer::Add(PostProcessVolume& v) {
  AddOnce(volumes_, v);
}
void Renderer::Remove(PostProcessVolume& v) {
  RemoveFrom(volumes_, v);
}
void Renderer::Add(ParticleSystem& p) {
  AddOnce(particles_, p);
}
void Renderer::Remove(ParticleSystem& p) {
  RemoveFrom(particles_, p);
}
void Renderer::Add(LineRenderer& l) {
  AddOnce(lines_, l);
}
void Renderer::Remove(LineRenderer& l) {
  RemoveFrom(lines_, l);
}
void Renderer::Add(TrailRenderer& t) {
  AddOnce(trails_, t);
}
void Renderer::Remove(TrailRenderer& t) {
  RemoveFrom(trails_, t);
}
void Renderer::Add(Decal& d) {
  AddOnce(decals_, d);
}
void Renderer::Remove(Decal& d) {
  RemoveFrom(decals_, d);
}
void Renderer::Add(GrassRenderer& g) {
  AddOnce(grass_, g);
}
void Renderer::Remove(GrassRenderer& g) {
  RemoveFrom(grass_, g);
}

void Renderer::OnDraw() {
  auto* window = Runtime::Current().FindService<Window>();
  if (!window || !window->CanDraw()) {
    // Dropped, so that an old overlay doesn't appear once the window can draw again.
    overlayPending_ = false;
    return;
  }
  window->MakeCurrent();
  // Built only after the context is current, and kept from frame to frame.
  if (!state_) state_ = std::make_unique<RendererState>(*window);
  DrawFrame(*window);
  window->MarkFrameDrawn();
}

namespace {

// The camera's view: its world pose with the shake offsets on top, without scale.
glm::mat4 CameraWorld(const Camera& camera) {
  glm::mat4 world =
      glm::translate(glm::mat4(1), camera.transform().Position()) * glm::mat4_cast(camera.transform().Rotation());
  // Multiplied on the right, so the shake moves and turns the camera along its own axes.
  return world * glm::translate(glm::mat4(1), camera.shakePosition) * glm::mat4_cast(camera.shakeRotation);
}

}  // namespace

// Expects a current context and an existing state_. The cameras share one scene target at window
// size, and screen effects and the overlay follow once all of them are done.
void Renderer::DrawFrame(Window& window) {
  RendererState& s = *state_;
  stats_ = RenderStats{};
  ++drawnFrames_;
  if (drawnFrames_ % kCollectEvery == 0) s.cache.Collect();
  s.cache.SetMipLimit(quality.textureMipLimit);
  s.UseShadowVariant(std::clamp(static_cast<int>(quality.shadows), 0, 2));

  const glm::ivec2 screen = window.Size();
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A setting of 8 on a device that offers 4 gives 4. A setting of 1 is raised to 2, and negative
  // values mean off.
  int samples = std::min(quality.multisampling, static_cast<int>(maxSamples));
  if (samples == 1) samples = 2;
  if (samples < 0) samples = 0;
  // Needed in both cases: cameras draw straight into it without multisampling, and the samples are
  // resolved into it otherwise.
  s.scene.Ensure(screen.x, screen.y, 0);
  if (samples > 0) {
    s.sceneMs.Ensure(screen.x, screen.y, samples);
  } else {
    s.sceneMs.Release();
  }
  render::GpuTarget& sceneTarget = samples > 0 ? s.sceneMs : s.scene;

  // Cameras with a texture draw first, so screen cameras can show what they drew this frame.
  std::vector<Camera*> order = cameras_;
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    // Within each group a lower depth draws first, and the stable sort keeps equal depths in the
    // order they were added.
    bool at = a->targetTexture != nullptr, bt = b->targetTexture != nullptr;
    if (at != bt) return at;
    return a->depth < b->depth;
  });

  bool screenCleared = false;
  CameraPass mainPass;
  bool haveMain = false;
  for (Camera* camera : order) {
    CameraPass pass;
    if (camera->targetTexture) {
      pass.target = &s.cache.Target(*camera->targetTexture);
      pass.targetSize = {camera->targetTexture->Width(), camera->targetTexture->Height()};
    } else {
      pass.target = &sceneTarget;
      pass.targetSize = screen;
      pass.toScreen = true;
      // Read before the flag is set below, so only the first screen camera gets sun shadows.
      pass.sunShadows = !screenCleared;
      if (!screenCleared) {
        // Whatever the first screen camera keeps, it keeps from a clean start, never from the last frame.
        glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
        // Clearing obeys the scissor test and the write masks, so whatever earlier draws left set
        // must be undone first.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        screenCleared = true;
      }
    }
    Runtime::Current().Guarded("drawing a camera", [&] { DrawCamera(*camera, pass); });
    // The first screen camera stands for the whole screen in the effects below. It is copied after
    // DrawCamera, which fills in the matrices they need.
    if (pass.toScreen && !haveMain) {
      mainPass = pass;
      haveMain = true;
    }
    ++stats_.cameras;
  }
  // With no screen camera the loop didn't reach its clear, and the target would still hold an
  // earlier picture.
  if (!screenCleared) {
    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget.framebuffer);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }

  // Resolve the samples, then screen effects into the window.
  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.sceneMs.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.scene.framebuffer);
    glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Depth can only be copied with nearest filtering, and resolving needs source and destination
    // rectangles of the same size.
    glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
  }
  if (!haveMain) {
    mainPass.targetSize = screen;
    // Size and its reciprocal, normally filled in by DrawCamera: 1280 by 720 gives 1280, 720,
    // 1/1280 and 1/720.
    mainPass.uniforms.screenSize = glm::vec4(screen, 1.0f / glm::vec2(screen));
  }
  s.PostProcess(ActiveProfile(), mainPass, screen);
  if (haveMain) {
    // Stored after the cameras and the effects, so everything in this frame still sees the last
    // frame's matrix.
    s.previousViewProj = mainPass.uniforms.viewProj;
    s.hasPreviousViewProj = true;
  }

  // Comes after the screen effects, so bloom or blur don't touch the interface.
  if (overlayPending_) {
    s.DrawOverlay(overlay_, overlayCanvas_, screen);
    overlayPending_ = false;
  }
  render::CheckGl("the frame");
}

// Draws at once instead of waiting for the frame. Its counts add to the current stats, which
// DrawFrame resets. The missing texture is reported even when no window can draw.
void Renderer::RenderCamera(Camera& camera) {
  if (!camera.targetTexture) throw std::invalid_argument("RenderCamera needs a camera with a target texture");
  auto* window = Runtime::Current().FindService<Window>();
  if (!window || !window->CanDraw()) return;
  window->MakeCurrent();
  if (!state_) state_ = std::make_unique<RendererState>(*window);
  CameraPass pass;
  pass.target = &state_->cache.Target(*camera.targetTexture);
  pass.targetSize = {camera.targetTexture->Width(), camera.targetTexture->Height()};
  DrawCamera(camera, pass);
  render::CheckGl("drawing a camera");
}

// Waits for the device to finish drawing, then overwrites the texture's own CPU-side pixels, four
// bytes each, bottom row first. Without a drawable window they are returned as they stand.
const std::vector<uint8_t>& Renderer::ReadPixels(RenderTexture& target) {
  auto& texture = *target.Color();
  auto* window = Runtime::Exists() ? Runtime::Current().FindService<Window>() : nullptr;
  if (!window || !window->CanDraw()) return texture.Pixels();
  window->MakeCurrent();
  if (!state_) state_ = std::make_unique<RendererState>(*window);
  render::GpuTarget& gpu = state_->cache.Target(target);
  glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  // Rows follow each other without padding, whatever alignment was set before.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, target.Width(), target.Height(), GL_RGBA, GL_UNSIGNED_BYTE, texture.Pixels().data());
  return texture.Pixels();
}

// Reads the window's own framebuffer, bottom row first, and returns an empty vector when nothing
// can be drawn. A window of 1280 by 720 gives 3,686,400 bytes.
std::vector<uint8_t> Renderer::ReadScreen() {
  auto* window = Runtime::Exists() ? Runtime::Current().FindService<Window>() : nullptr;
  if (!window || !window->CanDraw()) return {};
  window->MakeCurrent();
  glm::ivec2 size = window->Size();
  std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Needs the target, its size and the screen flags set in pass, and fills in the rest. It sets up
// the uniforms, gathers and batches what is visible, then draws opaque batches, grass, sky,
// decals, translucent batches, effects and outlines in that order.
void Renderer::DrawCamera(Camera& camera, CameraPass& pass) {
  RendererState& s = *state_;
  const glm::vec4 vp = camera.viewport;
  // The viewport is given in fractions of the target: 0.5, 0, 0.5, 1 on 1280 by 720 becomes 640,
  // 0, 640, 720. Width and height stay at least 1 because the uniforms divide by them.
  pass.viewport = glm::ivec4(std::lround(vp.x * pass.targetSize.x), std::lround(vp.y * pass.targetSize.y),
                             std::max(1L, std::lround(vp.z * pass.targetSize.x)),
                             std::max(1L, std::lround(vp.w * pass.targetSize.y)));
  const glm::mat4 world = CameraWorld(camera);
  pass.view = glm::inverse(world);
  pass.proj = camera.ProjectionMatrix();
  pass.position = glm::vec3(world[3]);
  // The camera looks along its local +Z axis.
  pass.forward = glm::normalize(glm::vec3(world[2]));
  pass.nearClip = camera.nearClip;
  pass.farClip = camera.farClip;
  pass.cullingMask = camera.cullingMask;
  const glm::mat4 viewProj = pass.proj * pass.view;
  pass.frustum = render::Frustum::FromMatrix(viewProj);

  // --- the frame's values ---
  render::FrameUniforms& u = pass.uniforms;
  u.view = pass.view;
  u.proj = pass.proj;
  u.viewProj = viewProj;
  u.invViewProj = glm::inverse(viewProj);
  // Falling back to the current matrix means no camera motion, for the first frame and for cameras
  // that draw into a texture.
  u.prevViewProj = s.hasPreviousViewProj && pass.toScreen ? s.previousViewProj : viewProj;
  u.cameraPos = glm::vec4(pass.position, static_cast<float>(Time::UnscaledNow()));
  const Light* sun = nullptr;
  const Light* moon = nullptr;
  std::vector<const Light*> points;
  for (const Light* l : lights_) {
    // The brightest light of each kind is used, and the first listed wins a tie.
    if (l->type == LightType::Sun && (!sun || l->intensity > sun->intensity)) sun = l;
    if (l->type == LightType::Moon && (!moon || l->intensity > moon->intensity)) moon = l;
    if (l->type == LightType::Point && l->intensity > 0) points.push_back(l);
  }
  if (sun) {
    // Points from the scene towards the sun, against the light's forward direction. The w
    // component is 1 with a sun and 0 for the fixed direction used without one.
    u.sunDir = glm::vec4(-sun->transform().Forward(), 1);
    u.sunColor = glm::vec4(sun->Radiance(), sun->shadowStrength);
  } else {
    u.sunDir = glm::vec4(glm::normalize(glm::vec3(0.3f, 0.8f, 0.2f)), 0);
    u.sunColor = glm::vec4(0);
  }
  if (moon) {
    u.moonDir = glm::vec4(-moon->transform().Forward(), 1);
    u.moonColor = glm::vec4(moon->Radiance(), 0);
  } else {
    u.moonDir = -u.sunDir;
    u.moonColor = glm::vec4(0);
  }
  // The nearest point lights that reach into view.
  std::sort(points.begin(), points.end(), [&](const Light* a, const Light* b) {
    // Compares the distance to the edge of each light's range: one 50 units away with range 45
    // counts as 5 and comes before one 10 away with range 2, which counts as 8.
    return glm::distance(a->transform().Position(), pass.position) - a->range <
           glm::distance(b->transform().Position(), pass.position) - b->range;
  });
  int used = 0;
  for (const Light* l : points) {
    if (used == render::kMaxPointLights) break;
    glm::vec3 p = l->transform().Position();
    // Tests the box around the light's range, so lights out of view don't use up the limited
    // slots.
    if (!pass.frustum.Intersects(render::Bounds{p - glm::vec3(l->range), p + glm::vec3(l->range)})) continue;
    u.pointPos[used] = glm::vec4(p, std::max(l->range, 1e-3f));
    u.pointColor[used] = glm::vec4(l->Radiance(), 1);
    ++used;
  }
  u.ambientSky = glm::vec4(environment.ambientSky, 1);
  u.ambientGround = glm::vec4(environment.ambientGround, 1);
  u.fogColor = glm::vec4(environment.fogColor, environment.fogDensity);
  // The fog leaves exp(-(y d + z d^2)) of a colour d units away: one exponential per pixel for every mode.
  const float density = environment.fogDensity;
  // With density 0.0035 at 200 units, Exponential leaves exp(-0.7), about 0.50 of the colour, and
  // ExponentialSquared exp(-0.49), about 0.61. Off leaves both factors zero, so the colour is
  // unchanged.
  const float fogLinear = environment.fogMode == FogMode::Exponential ? density : 0.0f;
  const float fogSquare = environment.fogMode == FogMode::ExponentialSquared ? density * density : 0.0f;
  u.fogParams = glm::vec4(static_cast<float>(environment.fogMode), fogLinear, fogSquare, 0);
  u.screenSize = glm::vec4(pass.viewport.z, pass.viewport.w, 1.0f / pass.viewport.z, 1.0f / pass.viewport.w);
  u.zParams = glm::vec4(camera.nearClip, camera.farClip, camera.orthographic ? 1.0f : 0.0f, 0.0f);
  u.misc = glm::vec4(quality.softParticles ? 1.0f : 0.0f, 0, 0, 0);
  // Both samplers start with a default texture; the real shadow map and depth copy replace them
  // only when they are made.
  pass.textures.shadowMap = s.noShadow;
  pass.textures.sceneDepth = s.farDepth;
  if (pass.sunShadows && sun && sun->castShadows && quality.shadows != ShadowQuality::Off) {
    // Has to run before BindPass sets this camera's target and before UploadFrame sends u.
    s.RenderShadows(*this, pass, *sun, u);
    pass.textures.shadowMap = s.shadowTexture;
  }

  // --- what this camera sees ---
  std::vector<DrawItem> items;
  s.instances.clear();
  // Slot 0 is reserved for it, so renderers start at index 1.
  s.instances.push_back(InstanceData{glm::mat4(1), glm::vec4(1), glm::vec4(0, 0, 0, 1)});  // the sky's
  std::vector<MeshRenderer*> outlined;
  s.materialPrograms.clear();
  for (MeshRenderer* r : meshRenderers_) {
    if (!r->mesh || r->materials.empty()) continue;
    const int layer = r->GetObject().Layer();
    // The range check comes first because shifting by a negative count or by 32 and more is
    // undefined. Layer 5 tests bit value 32.
    if (layer < 0 || layer > 31 || !(pass.cullingMask & (1u << layer))) {
      ++stats_.culled;
      continue;
    }
    render::Bounds bounds = r->WorldBounds();
    if (!pass.frustum.Intersects(bounds)) {
      ++stats_.culled;
      continue;
    }
    // Items keep this object's address until they are drawn, so the cache must not move its
    // entries while later meshes are uploaded.
    GpuMesh& gpu = s.cache.Upload(r->mesh);
    const float distance = glm::dot(bounds.Center() - pass.position, pass.forward);
    auto index = static_cast<uint32_t>(s.instances.size());
    // One entry per renderer, shared by all its submeshes through index.
    s.instances.push_back(
        InstanceData{r->transform().LocalToWorld(), r->tint, glm::vec4(r->emission, r->receiveShadows ? 1.0f : 0.0f)});
    for (uint32_t sub = 0; sub < gpu.submeshes.size(); ++sub) {
      // The last material covers the remaining submeshes: two materials on four submeshes are used
      // as 0, 1, 1, 1.
      const auto& material = r->materials[std::min<size_t>(sub, r->materials.size() - 1)];
      if (!material || gpu.submeshes[sub].indexCount == 0) continue;
      // Materials are shared by thousands of renderers and do not change within a camera's pass.
      auto [slot, fresh] = s.materialPrograms.try_emplace(material.get(), nullptr);
      // A null result is remembered too, so a shader without a program is looked up once per pass.
      if (fresh) slot->second = s.Program(material->Shader(), &material->values);
      render::GlProgram* program = slot->second;
      if (!program) continue;
      // A faded tint makes an opaque material translucent for this renderer alone; the margin
      // below 1 absorbs rounding.
      bool transparent = material->IsTransparent() || r->tint.a < 0.999f;
      items.push_back(DrawItem{r, &gpu, material.get(), program, sub, distance, transparent, index});
      stats_.triangles += gpu.submeshes[sub].indexCount / 3;
    }
    if (r->outline.enabled) outlined.push_back(r);
    r->lastDrawnFrame_ = drawnFrames_;
    ++stats_.instances;
  }

  // Opaque: batches of one program, material, mesh and submesh, nearest batch first. Translucent: far first,
  // batching only neighbours.
  std::vector<DrawItem> opaque, translucent;
  for (auto& item : items) (item.transparent ? translucent : opaque).push_back(item);
  std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    // The pointers only serve to bring equal items together. Distance comes last, so it orders
    // items within a batch without splitting it.
    return std::tie(a.material->renderQueue, a.program, a.material, a.gpu, a.submesh, a.distance) <
           std::tie(b.material->renderQueue, b.program, b.material, b.gpu, b.submesh, b.distance);
  });
  std::stable_sort(translucent.begin(), translucent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->renderQueue != b.material->renderQueue) return a.material->renderQueue < b.material->renderQueue;
    // Blending needs what lies behind to be drawn first: distances 3, 10 and 7 are drawn as 10, 7,
    // 3.
    return a.distance > b.distance;
  });

  // Each batch's instances lie together in one upload, in draw order.
  std::vector<InstanceData> ordered;
  ordered.reserve(items.size() + 1);
  // The sky keeps slot 0 in the upload as well, which its draw below relies on.
  ordered.push_back(s.instances[0]);
  // Both calls append to the same ordered list. If the opaque items form runs of 3 and 1, their
  // batches start at 1 and 4, after the sky. Translucent items A, A, B, A make three batches,
  // since joining the last A would break the depth order.
  auto makeBatches = [&](const std::vector<DrawItem>& list) {
    std::vector<Batch> batches;
    for (size_t i = 0; i < list.size();) {
      Batch batch{&list[i], ordered.size(), 0, list[i].distance};
      for (; i < list.size() && SameBatch(*batch.first, list[i]); ++i) {
        ordered.push_back(s.instances[list[i].instance]);
        batch.distance = std::min(batch.distance, list[i].distance);
        ++batch.count;
      }
      batches.push_back(batch);
    }
    return batches;
  };
  std::vector<Batch> opaqueBatches = makeBatches(opaque);
  std::vector<Batch> translucentBatches = makeBatches(translucent);
  // Nearest opaque batches first within a queue, so that later pixels fail the depth test early.
  std::stable_sort(opaqueBatches.begin(), opaqueBatches.end(), [](const Batch& a, const Batch& b) {
    // Only the batches change places; firstInstance still finds each one's instances in ordered.
    int qa = a.first->material->renderQueue, qb = b.first->material->renderQueue;
    return qa != qb ? qa < qb : a.distance < b.distance;
  });

  // --- drawing ---
  s.BindPass(pass);
  GLbitfield clearBits = 0;
  if (camera.clear == CameraClear::Sky || camera.clear == CameraClear::Color) {
    glm::vec3 c = camera.clear == CameraClear::Sky ? environment.fogColor : glm::vec3(camera.backgroundColor);
    // A linear 0.25 is cleared as 0.5. The clamp comes first because the root of a negative value
    // is undefined.
    c = glm::sqrt(glm::clamp(c, 0.0f, 1.0f));  // the shaders' encoding
    glClearColor(c.r, c.g, c.b, camera.backgroundColor.a);
    clearBits |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
  } else if (camera.clear == CameraClear::Depth) {
    clearBits |= GL_DEPTH_BUFFER_BIT;
  }
  if (clearBits) {
    // An earlier sky may have left depth writes off, and the clear would then skip the depth.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClear(clearBits);
  }
  s.UploadFrame(u);
  s.cache.UploadInstances(ordered);

  auto drawBatch = [&](const Batch& batch) {
    const DrawItem& first = *batch.first;
    const ShaderSource* source = ShaderLibrary::Find(first.material->Shader());
    first.program->Apply(&first.material->values, globals, source ? &source->defaults : nullptr, s.cache, pass.textures,
                         true);
    // The second argument is true only when the tint, not the material, makes the item
    // translucent.
    s.ApplyState(*first.material, first.transparent && !first.material->IsTransparent());
    glBindVertexArray(first.gpu->vao);
    s.cache.BindInstances(batch.firstInstance * sizeof(InstanceData));
    const auto& sub = first.gpu->submeshes[first.submesh];
    // The start of the submesh is passed as a byte offset: first index 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<uintptr_t>(sub.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
  };

  for (const Batch& batch : opaqueBatches) drawBatch(batch);

  // Drawn before the sky and the depth copy, so that grass can hide the one and appear in the
  // other.
  DrawGrassPass(pass);

  // The sky fills only what is still at the far plane.
  if (camera.clear == CameraClear::Sky) {
    const auto& sky = environment.skybox ? environment.skybox : s.defaultSky;
    if (render::GlProgram* program = s.Program(sky->Shader(), &sky->values)) {
      const ShaderSource* source = ShaderLibrary::Find(sky->Shader());
      program->Apply(&sky->values, globals, source ? &source->defaults : nullptr, s.cache, pass.textures, true);
      s.ApplyState(*sky, false);
      // Set after ApplyState so that the material's own state can't override it. Pixels at the far
      // plane equal the cleared depth, which a strict less-than test would reject.
      glDepthFunc(GL_LEQUAL);
      glDepthMask(GL_FALSE);
      GpuMesh& dome = s.cache.Upload(s.skyDome);
      glBindVertexArray(dome.vao);
      s.cache.BindInstances(0);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(dome.submeshes[0].indexCount), GL_UNSIGNED_INT,
                              nullptr, 1);
      ++stats_.drawCalls;
    }
  }

  // Shaders that read the scene's depth come after a copy of it, made only when one of them will draw.
  bool readsDepth = !decals_.empty() || (quality.softParticles && !particles_.empty());
  for (const Batch& batch : translucentBatches) {
    const ShaderSource* source = ShaderLibrary::Find(batch.first->material->Shader());
    readsDepth = readsDepth || (source && source->readsDepth);
  }
  if (readsDepth) {
    // Taken once the solid geometry is down. The uniforms are sent again because w now tells
    // shaders that the copy is real, and the pass is bound again because copying may change the
    // bound targets.
    pass.textures.sceneDepth = s.CopyDepth(pass);
    u.zParams.w = 1.0f;
    s.UploadFrame(u);
    s.BindPass(pass);
  }

  DrawDecalPass(pass);
  // The decal pass may have put its own instances in the shared buffer, and the translucent
  // batches' offsets refer to this list.
  s.cache.UploadInstances(ordered);

  for (const Batch& batch : translucentBatches) drawBatch(batch);

  DrawEffectPass(pass);

  // Outlines: each renderer's back faces pushed out by a few pixels, behind the renderer itself.
  if (!outlined.empty()) {
    if (render::GlProgram* program = s.Program("Outline")) {
      std::vector<InstanceData> outlineInstances;
      outlineInstances.reserve(outlined.size());
      for (MeshRenderer* r : outlined) {
        outlineInstances.push_back(InstanceData{r->transform().LocalToWorld(), glm::vec4(1), glm::vec4(0)});
      }
      s.cache.UploadInstances(outlineInstances);
      // One draw call each, as colour and width are material values that have to be set and
      // applied anew for every renderer. Entry i of the upload belongs to outlined[i].
      for (size_t i = 0; i < outlined.size(); ++i) {
        MeshRenderer* r = outlined[i];
        s.outlineMaterial->SetColor("_OutlineColor", r->outline.color);
        s.outlineMaterial->SetFloat("_OutlineWidth", r->outline.width);
        program->Apply(&s.outlineMaterial->values, globals, nullptr, s.cache, pass.textures, true);
        s.ApplyState(*s.outlineMaterial, false);
        GpuMesh& gpu = s.cache.Upload(r->mesh);
        glBindVertexArray(gpu.vao);
        s.cache.BindInstances(i * sizeof(InstanceData));
        // Covers all submeshes in one call, from index 0 to the end of the last: submeshes at 0
        // with 36 indices and at 36 with 12 give 48. This relies on them lying one after another.
        glDrawElementsInstanced(GL_TRIANGLES,
                                static_cast<GLsizei>(gpu.submeshes.back().firstIndex + gpu.submeshes.back().indexCount),
                                GL_UNSIGNED_INT, nullptr, 1);
        ++stats_.drawCalls;
      }
    }
  }
  // Index buffer bindings belong to the bound vertex array, so leaving one bound would let later
  // code change that mesh's.
  glBindVertexArray(0);
}

}  // namespace engine
