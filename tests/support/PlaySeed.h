// The seeds of the play-throughs' random numbers. The mobs' choices, the loot, the effects and the names a game
// makes up are drawn from the engine's shared random, so a game seeded the same way draws the same numbers again.
//
// A test process has one seed of its own: the number in BORL_PLAY_SEED when it is set, else one from the system's
// entropy. Each game the test starts, in the test's own process or as a program beside it, takes a seed derived
// from that one and from how many games the test has started before it: every game draws other numbers, as
// separate machines would, and the same test started with the same seed gives each of its games the same seed
// again. A game program started beside a test finds its seed in its BORL_PLAY_SEED. A test that fails names the
// seed, so that the run can be repeated.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace borl::test {

class PlaySeed {
 public:
  /// The environment variable that carries a process's seed.
  static constexpr const char* kVariable = "BORL_PLAY_SEED";

  /// This process's seed. Throws std::invalid_argument when BORL_PLAY_SEED holds no whole number of 32 bits.
  static int32_t Process();
  /// The seed of the `game`-th game of a process whose seed is `process`, counted from 0.
  static int32_t Derive(int32_t process, int32_t game);
  /// The seed for the next game this test starts.
  static int32_t NextGame();
  /// The environment entry that hands the next game's seed to a program started beside the test.
  static std::pair<std::string, std::string> NextGameEnvironment();
  /// Reads a seed's text; nothing but an optional minus and digits that fit 32 bits is one.
  static bool Parse(const std::string& text, int32_t& seed);
};

}  // namespace borl::test
