// The resource root of the match scene. When the world-generation routine switches it on, it activates the
// island's generators in two waves, each in list order, a frame apart: everything the first wave starts (and
// whatever those starts create) has started before the second wave is switched on, so generators draw their
// offsets and ids in the same order on every peer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace borl {

class GenerateAllResources : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Object>> spawnersFirst;
  std::vector<engine::Ref<engine::Object>> spawners;
  int32_t seedOffset = 0;  ///< not read

  /// True once the second wave is switched on.
  bool Done() const { return done_; }

 protected:
  void OnCreate() override;

 private:
  engine::Routine ActivateWaves();
  bool done_ = false;
};

}  // namespace borl
