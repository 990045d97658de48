// The seeded generator that every peer runs to build the same island, loot, camps and boat from the match seed.
//
// A subtractive generator over a 55-entry table (seed constant 161803398, lags 0 and 21, four mixing passes),
// whose every step is fixed to the bit: 32-bit two's-complement arithmetic that wraps, then corrected into
// 0..2147483646. The conversions to double and the truncations back are fixed as well, so a seed gives the same
// numbers on every machine and build. Any change here desynchronises the peers' worlds.
//
// The six drawing operations are virtual. Next(maxValue) and NextDouble() draw through Sample(), so a subclass
// that overrides Sample() changes them too, as well as Next(minValue, maxValue) for ranges that fit 31 bits.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace borl {

class ConsistentRandom {
 public:
  static constexpr int32_t MBIG = 2147483647;
  static constexpr int32_t MSEED = 161803398;
  static constexpr int32_t MZ = 0;

  /// Seeds from the seed's absolute value, so seeds s and -s give the same numbers.
  explicit ConsistentRandom(int32_t seed);
  /// Seeds from a draw of the engine's global random, for uses no peer relies on: it differs from game to game,
  /// yet a game whose global random is seeded plays the same each time, whatever the clock says.
  ConsistentRandom();
  virtual ~ConsistentRandom() = default;

  /// 0 included to 2147483646 included.
  virtual int32_t Next();
  /// `minValue` included to `maxValue` excluded; `minValue` when the two are equal, after still drawing once.
  /// Throws std::out_of_range naming minValue, and draws nothing, when minValue > maxValue.
  virtual int32_t Next(int32_t minValue, int32_t maxValue);
  /// 0 included to `maxValue` excluded. Throws std::out_of_range naming maxValue, and draws nothing, when it is
  /// negative.
  virtual int32_t Next(int32_t maxValue);
  /// 0 included to 1 excluded.
  virtual double NextDouble();
  /// Fills every byte, first to last, with the low 8 bits of one step each; an empty buffer draws nothing.
  virtual void NextBytes(std::span<uint8_t> buffer);

 protected:
  /// 0 included to 1 excluded: one step scaled by 1/2147483647.
  virtual double Sample();

 private:
  int32_t InternalSample();
  double GetSampleForLargeRange();

  int32_t inext = 0;
  int32_t inextp = 21;
  std::array<int32_t, 56> SeedArray{};  // entry 0 is never read
};

}  // namespace borl
