// The frame's clock. Scaled time stops with a time scale of 0; unscaled time never does.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Seconds of scaled time in the current frame (the fixed step inside physics steps).
  static float DeltaTime();
  static float UnscaledDeltaTime();
  /// Scaled seconds since the runtime started.
  static double Now();
  /// Unscaled seconds since the runtime started.
  static double UnscaledNow();
  static float FixedDeltaTime() { return kFixedStep; }
  static float Scale();
  /// Below 0 counts as 0, above kMaxScale as that; not a number is refused with std::invalid_argument.
  static void SetScale(float scale);
  static uint64_t FrameCount();

  static constexpr float kFixedStep = 0.02f;
  /// No frame counts for more than this, so a stall does not make the world jump.
  static constexpr float kMaxFrameTime = 1.0f / 3.0f;
  /// The fastest the world may run, so that one frame never asks for an unbounded number of physics steps.
  static constexpr float kMaxScale = 100.0f;
};

}  // namespace engine
