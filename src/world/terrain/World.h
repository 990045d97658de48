// The island's two scene objects that other parts of the game measure against: the terrain and the sea, whose
// height tells what is under water.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class World : public engine::Component {
 public:
  static inline engine::Ref<World> Instance;

  engine::Ref<engine::Object> worldMesh;
  engine::Ref<engine::Object> water;

 protected:
  void OnCreate() override { Instance = this; }
  void OnDestroy(engine::DestroyReason /*reason*/) override {
    if (Instance.TryGet() == this) Instance.Reset();
  }
};

}  // namespace borl
