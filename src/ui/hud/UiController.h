// The switch of the whole HUD canvas, for clean screenshots.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class UiController : public engine::Component {
 public:
  static inline engine::Ref<UiController> Instance;

  engine::Ref<engine::Object> canvas;
  bool hudActive = true;

  void ToggleHud();

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
