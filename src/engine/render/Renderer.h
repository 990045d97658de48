// The renderer: draws every enabled camera in the frame's drawing phase, then the interface's 2D list on
// top. Components (cameras, mesh renderers, lights, effects) join it while enabled; nothing is drawn, and
// nothing on the device is touched, until a window that can draw exists.
//
// One camera's picture, in order: sun shadow map (when shadows are on), opaque renderers front to back in
// instanced batches, grass, sky, a copy of the depth for the shaders that read it, ground decals,
// translucent renderers and effects back to front, outlines. Then post-processing, then the interface.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "engine/render/Material.h"
#include "engine/render/PostProcess.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Runtime.h"

namespace engine::render {
struct CameraPass;
struct RendererState;
}  // namespace engine::render

namespace engine {

class Camera;
class Decal;
class GrassRenderer;
class Light;
class LineRenderer;
class MeshRenderer;
class ParticleSystem;
class RenderTexture;
class TrailRenderer;
class Window;

struct RenderStats {
  int cameras = 0;
  int drawCalls = 0;
  int instances = 0;  ///< mesh renderers drawn, over all cameras
  int culled = 0;     ///< mesh renderers outside a camera's view or mask
  int64_t triangles = 0;
};

class Renderer : public Module {
 public:
  Renderer();
  ~Renderer() override;
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The current runtime's renderer.
  static Renderer& Get() { return Runtime::Current().Service<Renderer>(); }

  Environment environment;
  QualitySettings quality;
  /// The named values every shader can read when its material has none of that name.
  ShaderValues globals;

  /// The interface's list for this frame, in pixels of a canvas of `canvasSize`, origin bottom left; it is
  /// drawn over the scene, stretched to the window, and then forgotten.
  void SubmitOverlay(const render::DrawList2D& list, glm::vec2 canvasSize);
  /// Whether a window that can draw exists.
  bool CanDraw() const;
  /// The screen's size in pixels (1280 x 720 without a window).
  glm::ivec2 ScreenSize() const;

  /// Copies a camera target's pixels (RGBA, bottom row first) into its colour texture's CPU side and returns
  /// them.
  const std::vector<uint8_t>& ReadPixels(RenderTexture& target);
  /// The last frame as shown on the screen (RGBA, bottom row first); empty without a window.
  std::vector<uint8_t> ReadScreen();

  /// Draws one camera at once into its target texture (icons, the map).
  void RenderCamera(Camera& camera);

  const RenderStats& Stats() const { return stats_; }
  /// Frames drawn so far.
  uint64_t DrawnFrames() const { return drawnFrames_; }
  /// The post-processing that applies to screen cameras this frame.
  const PostProcessProfile& ActiveProfile() const;

  void OnDraw() override;

  // Membership, kept by the components themselves while they are enabled.
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(MeshRenderer& r);
  void Remove(MeshRenderer& r);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(PostProcessVolume& v);
  void Remove(PostProcessVolume& v);
  void Add(ParticleSystem& p);
  void Remove(ParticleSystem& p);
  void Add(LineRenderer& l);
  void Remove(LineRenderer& l);
  void Add(TrailRenderer& t);
  void Remove(TrailRenderer& t);
  void Add(Decal& d);
  void Remove(Decal& d);
  void Add(GrassRenderer& g);
  void Remove(GrassRenderer& g);
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  const std::vector<Light*>& Lights() const { return lights_; }

  /// For the window: its context is about to go; every device object is released.
  void ReleaseDevice();

 private:
  friend struct render::RendererState;
  void DrawFrame(Window& window);
  void DrawCamera(Camera& camera, render::CameraPass& pass);
  void DrawGrassPass(render::CameraPass& pass);
  void DrawDecalPass(render::CameraPass& pass);
  void DrawEffectPass(render::CameraPass& pass);

  std::vector<Camera*> cameras_;
  std::vector<MeshRenderer*> meshRenderers_;
  std::vector<Light*> lights_;
  std::vector<PostProcessVolume*> volumes_;
  std::vector<ParticleSystem*> particles_;
  std::vector<LineRenderer*> lines_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Decal*> decals_;
  std::vector<GrassRenderer*> grass_;
  render::DrawList2D overlay_;
  glm::vec2 overlayCanvas_{0};
  bool overlayPending_ = false;
  RenderStats stats_;
  uint64_t drawnFrames_ = 0;
  std::unique_ptr<render::RendererState> state_;
};

}  // namespace engine
