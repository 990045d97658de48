// What the drawing benchmarks measure of each frame: the wall time, and the CPU time of the main thread and of
// the whole process (the rasteriser's threads included), which a busy machine inflates far less than wall time;
// and the triangles drawn. One frame is what the game's loop runs: events, the runtime's frame, the picture
// shown.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "support/Figure.h"

namespace bench {

struct FrameSamples {
  std::vector<double> wall, mainCpu, processCpu;  // milliseconds
  double triangles = 0;                           // over all measured frames

  static double Seconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
  }

  /// Runs one frame of `seconds` of game time, and records it when `measured`.
  void Frame(engine::Runtime& runtime, engine::Window& window, float seconds, bool measured) {
    double wall0 = Seconds(CLOCK_MONOTONIC), main0 = Seconds(CLOCK_THREAD_CPUTIME_ID),
           process0 = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    window.PollEvents();
    runtime.Frame(seconds);
    window.SwapBuffers();
    if (!measured) return;
    wall.push_back((Seconds(CLOCK_MONOTONIC) - wall0) * 1e3);
    mainCpu.push_back((Seconds(CLOCK_THREAD_CPUTIME_ID) - main0) * 1e3);
    processCpu.push_back((Seconds(CLOCK_PROCESS_CPUTIME_ID) - process0) * 1e3);
    triangles += static_cast<double>(engine::Renderer::Get().Stats().triangles);
  }

  static double Percentile(std::vector<double> values, double share) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    size_t i = static_cast<size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::min(i == 0 ? 0 : i - 1, values.size() - 1)];
  }

  /// The median wall time as the benchmark's own time; beside it `NAME_p99_ms`, `NAME_main_cpu_ms`,
  /// `NAME_process_cpu_ms` and `PREFIX_triangles_drawn`.
  void Report(benchmark::State& state, const std::string& name, const std::string& prefix) const {
    state.SetIterationTime(Percentile(wall, 0.5) / 1e3);
    ReportFigure(state, name + "_p99_ms", Percentile(wall, 0.99), "ms");
    ReportFigure(state, name + "_main_cpu_ms", Percentile(mainCpu, 0.5), "ms");
    ReportFigure(state, name + "_process_cpu_ms", Percentile(processCpu, 0.5), "ms");
    ReportFigure(state, prefix + "_triangles_drawn", wall.empty() ? 0 : triangles / static_cast<double>(wall.size()),
                 "triangles");
  }
};

/// Forgets the peak resident memory so far, so that the next reading is of what follows.
inline void ResetPeakResident() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

/// Peak resident memory of the process in MB, since the start or the last reset.
inline double PeakResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;  // the line is in kB
  }
  return 0;
}

}  // namespace bench
