// The island's height map: octave noise normalised to 0..1, the falloff mask, and the map generator that puts
// them together. The island must come out bit for bit the same from the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>

#include "core/random/ConsistentRandom.h"
#include "engine/math/Scalar.h"
#include "support/EngineTest.h"
#include "world/map/FalloffGenerator.h"
#include "world/map/MapGenerator.h"
#include "world/map/Noise.h"

namespace borl {
namespace {

NoiseData IslandNoise() {
  NoiseData n;
  n.noiseScale = 70;
  n.octaves = 4;
  n.persistance = 0.5f;
  n.lacunarity = 2;
  n.blend = 0.4f;
  n.blendStrength = 0.3f;
  n.offset = {3, -7};
  return n;
}

HeightMap Generate(const NoiseData& n, int32_t seed, int size = 241) {
  return Noise::GenerateNoiseMap(size, size, seed, n.noiseScale, n.octaves, n.persistance, n.lacunarity, n.blend,
                                 n.blendStrength, n.offset);
}

// FNV-1a over the bits of every value: pins the island so that a change of arithmetic cannot pass unseen.
uint64_t Digest(const HeightMap& map) {
  uint64_t h = 1469598103934665603ull;
  for (float v : map.Values()) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    h = (h ^ bits) * 1099511628211ull;
  }
  return h;
}

class HeightMapTest : public test::EngineTest {};

TEST_F(HeightMapTest, OneSeedGivesOneMapAndAnotherSeedAnother) {
  HeightMap a = Generate(IslandNoise(), 1234);
  EXPECT_EQ(a, Generate(IslandNoise(), 1234));
  EXPECT_NE(a, Generate(IslandNoise(), 1235));
  float lo = 1, hi = 0;
  for (float v : a.Values()) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_EQ(hi, 1.0f);
  EXPECT_EQ(lo, 0.0f);
  // Computed once on this build; every peer and every later build must give the same bits.
  EXPECT_EQ(Digest(a), 0xc0779ef23b661520ull) << std::hex << Digest(a);
}

TEST_F(HeightMapTest, EachMapReportsItsSeedWithTheGeneratorsFirstDrawWhichTheOctavesSkip) {
  NoiseData one = IslandNoise();
  one.octaves = 1;
  one.offset = {0, 0};
  HeightMap map = Generate(one, 77, 17);
  ConsistentRandom prng(77);
  std::string line = "seed: 77, first random: " + std::to_string(prng.Next(0, 10000));
  EXPECT_TRUE(Logged(line)) << line;
  float x77 = static_cast<float>(prng.Next(-100000, 100000));
  float y77 = static_cast<float>(prng.Next(-100000, 100000));
  // Another seed whose octave sits at the same place, moved there by the offset, draws the same map.
  ConsistentRandom other(5);
  other.Next(0, 10000);
  float x5 = static_cast<float>(other.Next(-100000, 100000));
  float y5 = static_cast<float>(other.Next(-100000, 100000));
  one.offset = {x77 - x5, y77 - y5};
  EXPECT_EQ(Generate(one, 5, 17), map);
}

TEST_F(HeightMapTest, AScaleOfZeroOrLessOrNotANumberActsAsATenThousandth) {
  NoiseData n = IslandNoise();
  n.noiseScale = 0.0001f;
  HeightMap expected = Generate(n, 5, 33);
  for (float scale : {0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN()}) {
    n.noiseScale = scale;
    EXPECT_EQ(Generate(n, 5, 33), expected) << scale;
  }
}

TEST_F(HeightMapTest, DegenerateMapsNormaliseToTheirLimits) {
  NoiseData none = IslandNoise();
  none.octaves = 0;
  HeightMap flat = Generate(none, 3, 16);
  for (float v : flat.Values()) EXPECT_EQ(v, 0.0f);  // minimum equals maximum
  // One cell: it raises the maximum, so the minimum keeps the highest float, and the cell reads 1.
  EXPECT_EQ(Generate(IslandNoise(), 3, 1).Values().at(0), 1.0f);
}

TEST_F(HeightMapTest, FalloffIsZeroInTheMiddleAndOneAtTheBorder) {
  EXPECT_EQ(FalloffGenerator::Evaluate(0), 0.0f);
  EXPECT_EQ(FalloffGenerator::Evaluate(1), 1.0f);
  EXPECT_NEAR(FalloffGenerator::Evaluate(2.2f / 3.2f), 0.5f, 1e-5f);
  HeightMap mask = FalloffGenerator::GenerateFalloffMap(241);
  for (int k = 0; k < 241; ++k) {
    EXPECT_EQ(mask(0, k), 1.0f);
    EXPECT_EQ(mask(k, 0), 1.0f);
  }
  for (int k = 1; k < 241; ++k) {
    EXPECT_LT(mask(240, k), 1.0f);
    EXPECT_GT(mask(240, k), 0.99f);
    EXPECT_LT(mask(k, 240), 1.0f);
  }
  EXPECT_LT(mask(120, 120), 1e-4f);
}

class MapGeneratorTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    generator = &engine::Object::Create("Map").Add<MapGenerator>();
    generator->noiseData = std::make_shared<NoiseData>(IslandNoise());
    generator->terrainData = std::make_shared<TerrainData>();
    generator->terrainData->useFalloff = true;
  }
  MapGenerator* generator = nullptr;
};

TEST_F(MapGeneratorTest, TheIslandSinksAtItsFirstRowAndColumn) {
  HeightMap island = generator->GeneratePerlinNoiseMap(42);
  HeightMap plain = Generate(IslandNoise(), 42);
  EXPECT_NE(island, plain);
  for (int k = 0; k < 241; ++k) {
    EXPECT_EQ(island(0, k), 0.0f);
    EXPECT_EQ(island(k, 0), 0.0f);
  }
  EXPECT_EQ(island(120, 120), engine::Clamp(plain(120, 120) - (*generator->falloffMap)(120, 120), 0.0f, 1.0f));
  EXPECT_EQ(MapGenerator::Instance.TryGet(), generator);
}

TEST_F(MapGeneratorTest, FalloffNeedsBothTheArgumentAndTheTerrainSwitch) {
  NoiseData density = IslandNoise();
  density.octaves = 2;
  generator->terrainData->useFalloff = false;
  EXPECT_EQ(generator->GeneratePerlinNoiseMap(density, 50, true), Generate(density, 50));
  EXPECT_TRUE(generator->falloffMap.has_value());  // computed as soon as it was asked for
  generator->terrainData->useFalloff = true;
  EXPECT_EQ(generator->GeneratePerlinNoiseMap(density, 50, false), Generate(density, 50));
  EXPECT_NE(generator->GeneratePerlinNoiseMap(density, 50, true), Generate(density, 50));
}

TEST_F(MapGeneratorTest, AMapAskedForAgainIsTheSameAndReportsItsSeedAgain) {
  HeightMap first = generator->GeneratePerlinNoiseMap(8);
  int before = 0;
  for (const auto& line : LogLines()) before += line.starts_with("seed: 8,") ? 1 : 0;
  EXPECT_EQ(generator->GeneratePerlinNoiseMap(8), first);
  int after = 0;
  for (const auto& line : LogLines()) after += line.starts_with("seed: 8,") ? 1 : 0;
  EXPECT_EQ(after, before + 1);
  generator->noiseData->octaves = 3;  // other settings are another map
  EXPECT_NE(generator->GeneratePerlinNoiseMap(8), first);
}

}  // namespace
}  // namespace borl
