// How long a player waits for the main menu: from the start of the process to the end of the first frame that
// the menu runs and draws, on the real clock, in a 1280x720 offscreen window with software rendering. The data
// folder is new but holds the privacy consent, as it does from the second launch on; no configuration host is
// set, so the download fails at once and the packaged configuration is used, as offline.
//
// The process start is the kernel's record of it, so the loading of the program and its libraries counts too.
// `menu_boot_ms` is the part from the game's construction on.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "content/Game.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "support/Figure.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
/// The consent record of the privacy scene: 1 is agreed.
constexpr const char* kConsentKey = "OppoPrivary";
/// Real seconds after which the menu counts as never reached.
constexpr double kGiveUpSeconds = 60;

/// Seconds since this process started, from the kernel's clock ticks since boot.
double SecondsSinceProcessStart() {
  std::ifstream uptimeFile("/proc/uptime");
  double uptime = 0;
  uptimeFile >> uptime;
  std::ifstream statFile("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
  // The command name may hold blanks; the fields after it are counted from its closing parenthesis.
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  // Field 22 of the record is the start time; the state is field 3, the first one after the name.
  for (int index = 3; index < 22; ++index) fields >> field;
  unsigned long long startTicks = 0;
  fields >> startTicks;
  if (!fields || uptime <= 0) throw std::runtime_error("the process start time cannot be read");
  return uptime - static_cast<double>(startTicks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// A new data folder, removed at the end.
class DataFolder {
 public:
  DataFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borl-menu-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void MenuStart(benchmark::State& state) {
  for (auto _ : state) {
    DataFolder data;
    {
      engine::KeyValueStore store(data.path() / engine::KeyValueStore::kFileName);
      store.SetInt(kConsentKey, 1);
      store.Save();
    }
    engine::LaunchConfig::Get().Clear();

    borl::GameOptions options;
    options.dataDir = data.path();
    options.window.mode = engine::WindowMode::Offscreen;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.window.vsync = 0;
    options.sound = false;

    auto boot = Clock::now();
    auto game = std::make_unique<borl::Game>(options);
    auto last = Clock::now();
    for (;;) {
      bool menuBefore = game->Runtime().SceneName() == "Menu";
      auto now = Clock::now();
      game->Frame(std::chrono::duration<float>(now - last).count());
      last = now;
      // The frame in which the scene loads builds it; the next one is the first the menu itself runs.
      if (menuBefore) break;
      if (std::chrono::duration<double>(Clock::now() - boot).count() > kGiveUpSeconds) {
        state.SkipWithError("the main menu was never reached");
        return;
      }
    }
    double sinceStart = SecondsSinceProcessStart();
    double sinceBoot = std::chrono::duration<double>(Clock::now() - boot).count();
    state.SetIterationTime(sinceStart);
    bench::ReportFigure(state, "menu_boot_ms", sinceBoot * 1000, "ms");
    game.reset();
  }
}

const bool kRegistered = [] {
  benchmark::RegisterBenchmark("menu_ms", MenuStart)->Unit(benchmark::kMillisecond)->Iterations(1)->UseManualTime();
  return true;
}();

}  // namespace
