// The drawing benchmarks: walks at a player's pace through forest, each frame drawn in a 1280 x 720
// offscreen window on the default quality settings.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

/// The software rasteriser would take every core of a larger machine; the budget is for eight.
inline constexpr const char* kRasteriserThreads = "8";

/// Dense forest of pines and rocks on a generated island of the game's size: `frame_ms`, `memory_mb`.
void ForestWalk(benchmark::State& state);
/// The densest pine forest of the game's own island, as the match generates it: `island_walk_frame_ms`.
void IslandWalk(benchmark::State& state);

}  // namespace bench
