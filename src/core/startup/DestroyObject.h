// Removes its object a while after it starts: hit effects, stuck arrows and ragdolls carry it. The code that
// adds it sets `time` right after adding, which is before the start.
#pragma once

#include "engine/scene/Runtime.h"

namespace borl {

class DestroyObject : public engine::Component {
 public:
  /// Seconds of game time from the start to the removal.
  float time = 0;

  void DestroySelf() { GetObject().Destroy(); }

 protected:
  void OnStart() override { Invoke(&DestroyObject::DestroySelf, time); }
};

}  // namespace borl
