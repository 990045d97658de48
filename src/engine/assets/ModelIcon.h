// Pictures of models: the icons that the interface shows for items and builds, and the views of the gallery.
// A model is drawn at rest, seen from the front, a little from its right and from above, framed to fill a
// square with a margin, on a transparent background. Drawing needs a window that can draw (on the display or
// offscreen); without one the picture stays empty.
#pragma once

#include <memory>
#include <vector>

#include "engine/math/Rotation.h"

namespace engine {
class Camera;
class Object;
class RenderTexture;
}  // namespace engine

namespace engine::assets {

class Model;

class ModelIcon {
 public:
  /// The direction icons look along: towards -z, down and to the left, so the model's front, right and top
  /// show.
  static constexpr Vec3 kViewDirection{-0.55f, -0.45f, -1.0f};
  /// Free space around the model, as a share of its size.
  static constexpr float kMargin = 0.08f;

  /// A new square picture `pixels` on a side; its colour texture is what the interface shows, and its pixels
  /// are read back to the CPU side.
  static std::shared_ptr<RenderTexture> Draw(const Model& model, int pixels);

  /// Turns `camera` into an orthographic view along `direction` that shows every point with `margin` to spare.
  static void Frame(Camera& camera, const std::vector<Vec3>& points, Vec3 direction, float margin = kMargin);
  /// The world positions of every vertex that the mesh renderers under `root` draw.
  static std::vector<Vec3> PointsOf(const Object& root);
};

}  // namespace engine::assets
