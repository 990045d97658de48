// A test title sequence: its children (the letters) sink out of sight, then rise one by one in random order to
// the first letter's height; afterwards trees pop up around it, a burst every 0.05 s, until 51 bursts are done.
// A burst makes 100 tries, each a random tree at a random point of the draw area, planted only where the ground
// is level within 5°.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "world/RaycastLayers.h"
#include "world/WorldTemplate.h"

namespace borl {

class TestMoveText : public engine::Component {
 public:
  static constexpr float kSink = 50;           // units below the start
  static constexpr float kFirstRise = 2;       // seconds after the start
  static constexpr float kRiseEvery = 0.08f;   // seconds
  static constexpr float kRiseEase = 5;        // share of the way per second
  static constexpr float kPlantDelay = 4;      // seconds after the start, before the letters' own time
  static constexpr float kPlantEvery = 0.05f;  // seconds
  static constexpr int32_t kTriesPerBurst = 100;
  static constexpr int32_t kBursts = 51;
  static constexpr float kProbeHeight = 80;
  static constexpr float kProbeLength = 120;
  static constexpr float kMostLean = 5;  // degrees from level
  static constexpr float kTreeScale = 0.2f;
  static constexpr float kCountedTreeScale = 0.6f;  // trees tagged "Count"

  std::vector<ObjectTemplate> trees;
  /// Half the side of the square around the piece where trees may stand, units.
  float drawArea = 50;
  engine::LayerMask whatIsGround = kDefaultRaycastLayers;

  /// Bursts of planting so far.
  int32_t bursts = 0;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  void RiseOne();
  void PlantBurst();
  void Plant();

  float riseTo_ = 0;  // local height of the first letter at the start
  std::vector<engine::Ref<engine::Object>> sunk_;
  std::vector<engine::Ref<engine::Object>> rising_;
};

}  // namespace borl
