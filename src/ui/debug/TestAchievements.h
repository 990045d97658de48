// A test piece that survives scene changes: at start it joins its trader tables into one `wildcard` table, and
// the K key ends the match with the victory screen after 4 s.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "items/trading/WoodmanTrades.h"

namespace borl {

class TestAchievements : public engine::Component {
 public:
  static constexpr int32_t kVictory = -3;
  static constexpr float kEndDelay = 4;

  /// Authored trader tables.
  std::vector<WoodmanTrades> traders;
  WoodmanTrades wildcard;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace borl
