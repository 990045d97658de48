// A view of the scene. Cameras draw in order of `depth`; each draws the objects whose layer is in its
// culling mask. A camera with a target texture draws into it, the others to the screen, where the
// post-processing of the scene applies once all of them are done. A second camera that clears only depth
// and sees only the held item's layer draws that item over the first.
//
// View space is left-handed like the world: x right, y up, z forward.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"

namespace engine {

class RenderTexture;

enum class CameraClear {
  Sky,      ///< the environment's sky behind everything
  Color,    ///< backgroundColor
  Depth,    ///< keeps what earlier cameras drew
  Nothing,  ///< keeps colour and depth
};

struct CameraRay {
  Vec3 origin;
  Vec3 direction;  ///< unit length
};

class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  ///< vertical, degrees
  float nearClip = 0.3f;
  float farClip = 1500.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  ///< half the view's height in world units
  CameraClear clear = CameraClear::Sky;
  Vec4 backgroundColor{0.3f, 0.45f, 0.6f, 1.0f};  ///< linear
  uint32_t cullingMask = ~0u;                     ///< bit n: objects on layer n are drawn
  float depth = 0;
  /// Part of the target drawn into, as fractions: x, y, width, height, origin bottom left.
  Vec4 viewport{0, 0, 1, 1};
  std::shared_ptr<RenderTexture> targetTexture;

  /// Offsets in the camera's own frame that a shaker sets each frame; they move the view, not the object.
  Vec3 shakePosition{0};
  Quat shakeRotation{1, 0, 0, 0};

  /// The enabled camera tagged "MainCamera"; else the enabled screen camera drawn first; else nullptr.
  static Camera* Main();

  /// Pixels of the target: the texture's or the window's (1280 x 720 when there is no window).
  Vec2 PixelSize() const;
  float Aspect() const;
  Mat4 ViewMatrix() const;
  Mat4 ProjectionMatrix() const;
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  Vec3 ViewPosition() const;

  /// Pixels from the bottom left of the target; z is the distance in front of the camera (negative behind).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  /// 0..1 across the viewport, z as above.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  CameraRay ScreenPointToRay(Vec2 pixel) const;

  /// Draws this camera now, into its target texture; nothing happens without a window.
  void Render();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
