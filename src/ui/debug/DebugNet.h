// The network debug overlay of the match: frame time, speed, ping, the traffic of the last second and the match's
// counters, drawn over the whole interface. Hidden when the match starts; the chat command "debug" flips it.
//
// Once a second it turns the packet layer's traffic counters into per-second figures by reading and zeroing them,
// so the counters always hold the traffic of the current second. Frames with no elapsed time (a paused game) are
// left out of the smoothed frame time, which would otherwise divide by zero.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class DebugNet : public engine::Component {
 public:
  static inline engine::Ref<DebugNet> Instance;
  /// A diagnostics log that other parts append to (the noise generator's seed and first draw); not shown.
  static inline std::vector<std::string> r;

  bool fpsOn = true;
  bool speedOn = true;
  bool pingOn = true;
  bool bandwidthOn = true;
  /// Whether the overlay shows; the chat command flips it.
  bool shown = false;

  /// Smoothed frame time, seconds.
  float deltaTime = 0;
  float byteUp = 0;
  float byteDown = 0;
  float pSent = 0;
  float pReceived = 0;

  /// Shows the overlay when hidden and hides it when shown.
  static void ToggleConsole();
  /// The once-per-second traffic sample.
  void BandWidth();
  /// The overlay's text now.
  std::string Text() const;
  /// The colour name of a ping: green below 60 ms, yellow below 100, red from 100.
  static const char* PingColour(int32_t ms);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
