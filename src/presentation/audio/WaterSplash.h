// A splash where an object crosses the sea's surface, going in or coming out. The object's height is looked at
// every kSlowUpdateEvery seconds against where it was the time before; the first look compares with where the
// object stood when it started, so nothing on dry land splashes for having started away from the sea.
#pragma once

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "world/WorldTemplate.h"

namespace borl {

class WaterSplash : public engine::Component {
 public:
  static constexpr float kSlowUpdateEvery = 0.15f;

  // --- authored ---
  ObjectTemplate splashFx;

  glm::vec3 lastPos{0};

  /// Whether going from `from` to `to` crossed a surface at height `water`.
  static bool Crossed(float water, glm::vec3 from, glm::vec3 to);

 protected:
  void OnStart() override;

 private:
  void SlowUpdate();
};

}  // namespace borl
