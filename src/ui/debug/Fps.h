// A frame-rate text: every `updateInterval` seconds it shows the average frames per second of that interval
// with two decimals, coloured by how it stands against the two thresholds. Frames with no elapsed time (a paused
// game) are left out, since they have no rate.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace borl {

class Fps : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> fpsText;
  float updateInterval = 0.5f;
  engine::ui::Color Good = engine::ui::Rgb(0x00FF00);
  engine::ui::Color Okay = engine::ui::Rgb(0xFFFF00);
  engine::ui::Color Bad = engine::ui::Rgb(0xFF0000);
  int32_t OkayBelow = 60;
  int32_t BadBelow = 30;

  float accum = 0;
  int32_t frames = 0;
  float timeleft = 0;

  static inline int32_t FpsCount = 0;
  static inline int32_t FpsCountLevel = 0;
  static inline std::vector<int32_t> FpsList;
  static inline int32_t PreFps = 0;
  static inline bool listStarted = false;

  /// Starts an empty sample list once and keeps the level.
  static void SetFpsCount(int32_t level);
  /// The integer average of the sample list, 0 when it is empty.
  static int32_t GetFpsAVG();
  static int32_t GetFps() { return PreFps; }

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace borl
