// A test piece that lifts the island: from 4 s after its start it raises its terrain settings' height multiplier
// by 20 a second, until the multiplier is past 300.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class TerrainData;

class TestScroll : public engine::Component {
 public:
  static inline engine::Ref<TestScroll> Instance;
  static constexpr float kStartAfter = 4;  // seconds
  static constexpr float kRisePerSecond = 20;
  static constexpr float kHighest = 300;

  std::shared_ptr<TerrainData> terrainData;

 protected:
  void OnCreate() override { Instance = this; }
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  float elapsed_ = 0;  // seconds since the start
};

}  // namespace borl
