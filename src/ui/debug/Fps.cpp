/*
 * Shows the frame rate averaged over each updateInterval, coloured by two thresholds, and
 * separately averages the samples held in FpsList.
 */
#include "ui/debug/Fps.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "engine/ui/Text.h"

namespace borl {

// Only the first call empties FpsList; later calls just change the level.
void Fps::SetFpsCount(int32_t level) {
  FpsCountLevel = level;
  if (listStarted) return;
  listStarted = true;
  FpsList.clear();
}

int32_t Fps::GetFpsAVG() {
  if (FpsList.empty()) return 0;
  int64_t sum = 0;
  for (int32_t fps : FpsList) sum += fps;
  // Integer division drops the fraction: 59 and 60 average to 59.
  return static_cast<int32_t>(sum / static_cast<int64_t>(FpsList.size()));
}

void Fps::OnStart() {
  if (!fpsText) {
    engine::log::Warn("FramesPerSecond needs a GUIText component!");
    SetEnabled(false);
    return;
  }
  timeleft = updateInterval;
}

void Fps::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  if (dt <= 0) return;
  timeleft -= dt;
  // Multiplying by the time scale cancels it: at scale 0.5, a dt of 0.01 is 0.02 real seconds,
  // giving 50.
  accum += engine::Time::Scale() / dt;
  ++frames;
  if (timeleft > 0) return;
  // Coloured by the figure as shown, so that "60.00" never reads as below 60.
  const float fps = std::round(accum / static_cast<float>(frames) * 100.0f) / 100.0f;
  timeleft = updateInterval;
  accum = 0;
  frames = 0;
  // A text removed since the start leaves nothing to show.
  auto* shown = fpsText.TryGet();
  if (shown == nullptr) return;
  auto& text = *shown;
  text.text = fmt::format("{:.2f}", fps);
  text.color = fps < static_cast<float>(BadBelow) ? Bad : fps < static_cast<float>(OkayBelow) ? Okay : Good;
}

}  // namespace borl
