// Removes its own object a while after it starts: for effects, arrows and pings that play once.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class DestroyObject : public engine::Component {
 public:
  /// Seconds from the start to the removal.
  float time = 1;

 protected:
  void OnStart() override { Invoke(&DestroyObject::Remove, time); }

 private:
  void Remove() { GetObject().Destroy(); }
};

}  // namespace borl
