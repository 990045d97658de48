// The drawing benchmarks in the order they run, so that each measures its own peak memory.
#include "render/Walks.h"

namespace {

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("forest_walk_frame_ms", bench::ForestWalk)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->UseManualTime();
  benchmark::RegisterBenchmark("island_walk_frame_ms", bench::IslandWalk)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(1)
      ->UseManualTime();
  return true;
}();

}  // namespace
