#include "world/map/Noise.h"

#include <algorithm>
#include <limits>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/random/ConsistentRandom.h"
#include "engine/math/PerlinNoise.h"
#include "engine/math/Scalar.h"
#include "engine/system/Log.h"
#include "ui/debug/DebugNet.h"

namespace borl {
namespace {

constexpr int32_t kFirstRandomRange = 10000;
constexpr int32_t kOctaveOffsetRange = 100000;
constexpr float kSmallestScale = 0.0001f;
// Below this many samples, threads cost more than they save.
constexpr int64_t kSamplesPerThread = 20000;
constexpr unsigned kMostThreads = 8;

// The seed and its first draw go to the debug overlay's diagnostics log, to compare the islands of two peers.
void WriteSeedLine(int32_t seed, int32_t firstRandom) {
  std::string line = fmt::format("seed: {}, first random: {}", seed, firstRandom);
  engine::log::Debug("{}", line);
  DebugNet::r.push_back(std::move(line));
}

struct Octave {
  float x, y;
};

// Each sample is a pure function of its cell, so rows can be sampled on several threads and still give the
// very same bits; only the running minimum and maximum depend on the scan order, and they are found after.
template <class SampleRows>
void SampleInParallel(int rows, int64_t samples, SampleRows&& sampleRows) {
  unsigned threads = std::min<unsigned>(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  threads = static_cast<unsigned>(std::clamp<int64_t>(samples / kSamplesPerThread, 1, threads));
  threads = std::min<unsigned>(threads, static_cast<unsigned>(std::max(rows, 1)));
  if (threads <= 1) {
    sampleRows(0, rows);
    return;
  }
  std::vector<std::thread> workers;
  int per = (rows + static_cast<int>(threads) - 1) / static_cast<int>(threads);
  for (unsigned t = 1; t < threads; ++t) {
    int begin = static_cast<int>(t) * per;
    int end = std::min(rows, begin + per);
    if (begin < end) workers.emplace_back([&sampleRows, begin, end] { sampleRows(begin, end); });
  }
  sampleRows(0, std::min(rows, per));
  for (auto& worker : workers) worker.join();
}

}  // namespace

HeightMap Noise::GenerateNoiseMap(int32_t mapWidth, int32_t mapHeight, int32_t seed, float scale, int32_t octaves,
                                  float persistance, float lacunarity, float blend, float blendStrength,
                                  glm::vec2 offset) {
  HeightMap map(mapWidth, mapHeight);
  ConsistentRandom prng(seed);

  // The first draw is made whoever reads its line, so the octave offsets always begin with the second.
  WriteSeedLine(seed, prng.Next(0, kFirstRandomRange));

  std::vector<Octave> offsets;
  for (int32_t i = 0; i < octaves; ++i) {
    float x = static_cast<float>(prng.Next(-kOctaveOffsetRange, kOctaveOffsetRange)) + offset.x;
    float y = static_cast<float>(prng.Next(-kOctaveOffsetRange, kOctaveOffsetRange)) + offset.y;
    offsets.push_back({x, y});
  }

  if (!(scale > 0.0f)) scale = kSmallestScale;
  float halfWidth = static_cast<float>(mapWidth) * 0.5f;
  float halfHeight = static_cast<float>(mapHeight) * 0.5f;

  auto sampleRows = [&](int begin, int end) {
    for (int y = begin; y < end; ++y) {
      for (int x = 0; x < mapWidth; ++x) {
        float sampleBaseX = (static_cast<float>(x) - halfWidth) / scale;
        float sampleBaseY = (static_cast<float>(y) - halfHeight) / scale;
        float amplitude = 1.0f;
        float frequency = 1.0f;
        float sum = 0.0f;
        for (const Octave& o : offsets) {
          float fb = frequency * blend;
          float sampleX = (sampleBaseX * frequency + o.x) + (sampleBaseX * fb + o.x) * blendStrength;
          float sampleY = (sampleBaseY * frequency + o.y) + (sampleBaseY * fb + o.y) * blendStrength;
          float p = engine::PerlinNoise(sampleX, sampleY);
          sum = sum + ((p + p) - 1.0f) * amplitude;
          amplitude = amplitude * persistance;
          frequency = frequency * lacunarity;
        }
        map(x, y) = sum;
      }
    }
  };
  SampleInParallel(mapHeight, static_cast<int64_t>(mapWidth) * mapHeight * std::max(octaves, 1), sampleRows);

  // A sample that raises the maximum is not compared with the minimum: the first sample never lowers it.
  float maxNoise = std::numeric_limits<float>::lowest();
  float minNoise = std::numeric_limits<float>::max();
  for (int y = 0; y < mapHeight; ++y) {
    for (int x = 0; x < mapWidth; ++x) {
      float v = map(x, y);
      if (v > maxNoise) {
        maxNoise = v;
      } else if (v < minNoise) {
        minNoise = v;
      }
    }
  }
  for (float& v : map.Values()) v = engine::InverseLerp(minNoise, maxNoise, v);
  return map;
}

void Noise::ReportSeed(int32_t seed) {
  ConsistentRandom prng(seed);
  WriteSeedLine(seed, prng.Next(0, kFirstRandomRange));
}

}  // namespace borl
