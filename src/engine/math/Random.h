// The engine's random numbers for effects, chances and choices that no other peer has to repeat.
//
// Global() is the one shared instance, seeded from the system's entropy at first use; code that wants its own
// stream makes an instance. Either can be seeded, and its state saved and put back, so a sequence of draws can
// be replayed. What the world is built from uses the game's own seeded generator instead: these numbers are not
// promised to stay the same between versions.
#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Rotation.h"

namespace engine {

class Random {
 public:
  /// The generator's whole state; any value from GetState can be handed back to SetState.
  struct State {
    std::array<uint32_t, 4> words{};
    bool operator==(const State&) const = default;
  };

  /// Seeded from the system's entropy.
  Random();
  explicit Random(int32_t seed) { Seed(seed); }

  /// The shared instance.
  static Random& Global();

  /// Starts the sequence that this seed always gives.
  void Seed(int32_t seed);
  State GetState() const { return state_; }
  /// Throws std::invalid_argument for the all-zero state, which no seed gives and which would repeat forever.
  void SetState(const State& state);

  /// An integer from `first` included to `second` excluded, in either order: Range(0, 3) gives 0, 1 or 2 and
  /// Range(3, 0) gives 3, 2 or 1. Equal bounds give that bound.
  int Range(int first, int second);
  /// A float between the bounds, both included, in either order.
  float Range(float first, float second);
  /// 0..1, both included.
  float Value();
  /// 0 included to 1 excluded: `Fraction() < p` holds with probability p, never for p = 0 and always for p = 1.
  float Fraction();
  /// True with probability `p` (never when p <= 0, always when p >= 1).
  bool Chance(float p) { return Fraction() < p; }

  /// A point inside or on the unit circle, uniform over the disc (x, y).
  Vec2 InsideUnitCircle();
  /// A point inside or on the unit sphere, uniform over the ball.
  Vec3 InsideUnitSphere();
  /// A unit vector, uniform over directions.
  Vec3 OnUnitSphere();

  /// 32 random bits.
  uint32_t NextBits();

 private:
  State state_;
};

}  // namespace engine
