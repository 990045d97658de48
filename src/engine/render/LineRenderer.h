// Lines and trails: ribbons that turn their flat side to the camera, with width and colour running from start
// to end. A trail follows its object, keeping the points it passed for `time` seconds.
#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Material;

class LineRenderer : public Component {
 public:
  std::vector<Vec3> points;
  bool useWorldSpace = true;  ///< false: points are in the object's space
  bool loop = false;          ///< joins the last point to the first
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f};
  /// null: unlit colour, alpha-blended.
  std::shared_ptr<Material> material;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

class TrailRenderer : public Component {
 public:
  float time = 0.5f;               ///< seconds a point lasts
  float minVertexDistance = 0.1f;  ///< the object moves this far before a new point
  float startWidth = 0.3f;         ///< at the object
  float endWidth = 0.0f;           ///< at the oldest point
  Vec4 startColor{1.0f};
  Vec4 endColor{1.0f, 1.0f, 1.0f, 0.0f};
  bool emitting = true;
  std::shared_ptr<Material> material;

  void Clear() { points_.clear(); }
  struct Point {
    Vec3 position;
    double born;  // scaled seconds
  };
  /// Oldest first.
  const std::deque<Point>& Points() const { return points_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;

 private:
  std::deque<Point> points_;
};

}  // namespace engine
