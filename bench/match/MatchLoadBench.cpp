// How long a player waits for the island: the match scene of the game, entered from a lobby of one as the lobby
// screen enters it, from the moment the scene begins to build to the moment this peer tells the host that it has
// finished loading. Frames run on the wall clock in an offscreen window at 1280x720, drawing the loading cover,
// as the game's own frames do.
#include <benchmark/benchmark.h>

#include "match/MatchBoot.h"
#include "support/Figure.h"

namespace {

void MatchLoad(benchmark::State& state) {
  for (auto _ : state) {
    engine::Runtime runtime;
    bench::MatchBoot match(runtime);
    match.Start();
    if (!match.RunUntil([&] { return match.finished.has_value(); })) {
      state.SkipWithError("the match never finished loading");
      break;
    }
    const bench::Stamp& built = *match.built;
    const bench::Stamp& finished = *match.finished;
    bench::ReportFigure(state, "island_ms", bench::Seconds(finished.wall - built.wall) * 1000.0, "ms");
    // Beside the wall time, which rises and scatters on a machine busy with other work.
    bench::ReportFigure(state, "island_main_cpu_ms", (finished.mainCpu - built.mainCpu) * 1000.0, "ms");
    bench::ReportFigure(state, "island_process_cpu_ms", (finished.processCpu - built.processCpu) * 1000.0, "ms");
  }
}

}  // namespace

BENCHMARK(MatchLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
