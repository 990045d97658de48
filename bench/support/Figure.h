// Figures that a benchmark measures beside its own time (a percentile, a peak, a count): each is printed as
// one more `name value unit` line after the benchmark's.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

namespace bench {

/// Reports `value` in `unit` under `name` for this run of the benchmark.
inline void ReportFigure(benchmark::State& state, const std::string& name, double value, const std::string& unit) {
  // The counter's name carries the unit after a space, which no ordinary counter has.
  state.counters[name + " " + unit] = benchmark::Counter(value);
}

}  // namespace bench
