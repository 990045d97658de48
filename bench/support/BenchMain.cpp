// The main of every benchmark program: runs what the program registered and prints each result as one
// `name value unit` line, the unit being the one the benchmark asked for, followed by a line for each figure
// it reported (Figure.h).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

class LineReporter : public benchmark::BenchmarkReporter {
 public:
  bool ReportContext(const Context&) override { return true; }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) {
        std::fprintf(stderr, "%s failed: %s\n", run.benchmark_name().c_str(), run.error_message.c_str());
        continue;
      }
      std::printf("%s %.3f %s\n", run.run_name.function_name.c_str(), run.GetAdjustedRealTime(),
                  benchmark::GetTimeUnitString(run.time_unit));
      for (const auto& [key, counter] : run.counters) {
        auto space = key.find(' ');
        if (space == std::string::npos) continue;
        std::printf("%s %.3f %s\n", key.substr(0, space).c_str(), counter.value, key.substr(space + 1).c_str());
      }
      std::fflush(stdout);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  LineReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
