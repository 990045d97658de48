/*
 * Packs byte layers, unpacks them and compares, and checks that buffers too small and damaged
 * input come back as an empty optional. RoundTrip joins both directions and reports the packed
 * size through its pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/navigation/detail/DeltaRuns.h"

namespace {

using namespace engine::navdetail;
using Bytes = std::vector<uint8_t>;

Bytes RoundTrip(const Bytes& data, size_t* packedSize) {
  Bytes packed(DeltaRunsBound(data.size()));
  auto size = PackDeltaRuns(data, packed);
  // The ASSERT macros of gtest need a function returning void, so a failure here is recorded and
  // the code carries on with size 0.
  EXPECT_TRUE(size.has_value());
  *packedSize = size.value_or(0);
  packed.resize(*packedSize);
  Bytes unpacked(data.size());
  auto back = UnpackDeltaRuns(packed, unpacked);
  EXPECT_TRUE(back.has_value());
  unpacked.resize(back.value_or(0));
  return unpacked;
}

TEST(DeltaRuns, RestoresEveryKindOfLayerAndShrinksSmoothOnes) {
  Bytes slope;
  // Makes 64 ramps of 0, 3, ... 189, whose neighbours differ by 3 except where a ramp restarts.
  for (int i = 0; i < 4096; ++i) slope.push_back(static_cast<uint8_t>(i % 64 * 3));
  Bytes noise;
  uint32_t state = 7;
  for (int i = 0; i < 5000; ++i) {
    state = state * 1664525u + 1013904223u;
    // The top byte is used because the low bits of such a generator repeat after few steps.
    noise.push_back(static_cast<uint8_t>(state >> 24));
  }
  struct Case {
    const char* what;
    Bytes data;
    size_t mostPacked;
  };
  const Case cases[] = {
      {"empty", {}, 0},
      {"one byte", {42}, 2},
      {"flat", Bytes(3 * 4096, 63), 200},
      {"even slope", slope, 400},
      {"noise", noise, DeltaRunsBound(noise.size())},
      {"runs of two between literals", {1, 1, 2, 2, 3, 3, 9, 9, 9, 9, 0}, 12},
      {"runs longer than one packet", Bytes(1000, 0), 20},
  };
  for (const Case& c : cases) {
    size_t packed = 0;
    // RoundTrip fills in packed, so this check must come before the size check.
    EXPECT_EQ(RoundTrip(c.data, &packed), c.data) << c.what;
    EXPECT_LE(packed, c.mostPacked) << c.what;
  }
}

TEST(DeltaRuns, RefusesTooSmallBuffersAndDamagedInput) {
  Bytes data(1000, 5);
  Bytes small(1);
  EXPECT_FALSE(PackDeltaRuns(data, small).has_value());
  Bytes out(16);
  // A run that would write past the output, and a literal packet cut short.
  EXPECT_FALSE(UnpackDeltaRuns(Bytes{255, 1}, out).has_value());
  EXPECT_FALSE(UnpackDeltaRuns(Bytes{10, 1, 2}, out).has_value());
}

}  // namespace
