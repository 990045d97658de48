// How fast the app's main loop may run: the player's frame-rate limit. It is a service of the runtime, so the
// settings that set it and the loop that keeps it meet without knowing each other.
#pragma once

#include <chrono>
#include <thread>

namespace engine {

class FramePacing {
 public:
  using Clock = std::chrono::steady_clock;

  /// Frames per second at most; 0 or below leaves the loop unpaced (the display's refresh may still pace it).
  int targetFrameRate = 0;

  /// The earliest moment at which the frame after one begun at `start` may begin.
  Clock::time_point NextFrameAt(Clock::time_point start) const {
    if (targetFrameRate <= 0) return start;
    return start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / targetFrameRate));
  }
  /// Sleeps away what is left of the share of a second of the frame begun at `start`.
  void WaitAfterFrame(Clock::time_point start) const {
    if (targetFrameRate > 0) std::this_thread::sleep_until(NextFrameAt(start));
  }
};

}  // namespace engine
