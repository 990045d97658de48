// How long a player waits for the island: the match scene of the game, entered from a lobby of one as the lobby
// screen enters it, from the moment the scene begins to build to the moment this peer tells the host that it has
// finished loading. Frames run on the wall clock in an offscreen window at 1280x720, drawing the loading cover,
// as the game's own frames do.
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <benchmark/benchmark.h>

#include "content/scenes/match/MatchScene.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/DataFolder.h"
#include "net/client/LocalClient.h"
#include "net/lobby/GameLobby.h"
#include "net/lobby/SteamLobby.h"
#include "net/protocol/PacketIds.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Server.h"
#include "net/server/ServerHandle.h"
#include "support/Figure.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr const char* kRasteriserThreads = "8";
constexpr const char* kCarrierScene = "Carrier";
constexpr const char* kSeedText = "4242";
constexpr uint64_t kAccount = 0;
// A load that has not finished by then has hung.
constexpr double kGiveUpSeconds = 120;

double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

/// CPU seconds of this thread or of the whole process so far.
double CpuSeconds(clockid_t which) {
  timespec t{};
  clock_gettime(which, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// Wall and CPU times at one moment.
struct Stamp {
  Clock::time_point wall = Clock::now();
  double mainCpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  double processCpu = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
};

/// A data folder of its own, as a fresh install has, removed afterwards.
struct FreshData {
  std::filesystem::path path;
  FreshData() {
    std::string pattern = (std::filesystem::temp_directory_path() / "borl-bench-match-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary data folder");
    path = pattern;
  }
  ~FreshData() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  FreshData(const FreshData&) = delete;
  FreshData& operator=(const FreshData&) = delete;
};

void MatchLoad(benchmark::State& state) {
  setenv("LP_NUM_THREADS", kRasteriserThreads, 0);
  for (auto _ : state) {
    FreshData data;
    engine::Runtime runtime;
    runtime.Service<engine::DataFolder>().Open(data.path);
    engine::WindowOptions options;
    options.mode = engine::WindowMode::Offscreen;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = 0;
    engine::Window::Create(options);

    std::optional<Stamp> built, finished;
    // The objects that carry a match from the menu, as the menu makes them.
    runtime.RegisterScene(kCarrierScene, [] {
      auto& network = engine::Object::Create("Network");
      network.DontDestroyOnLoad();
      network.Add<borl::NetworkController>();
      network.Add<borl::SteamLobby>();
      network.Add<borl::SteamPacketManager>();
      network.Add<borl::LocalClient>();
    });
    runtime.RegisterScene(borl::NetworkController::kMatchScene, [&] {
      built = Stamp();
      borl::content::BuildMatchScene();
      // The host's handler of "finished loading" runs inside the send, on the same peer.
      borl::Server::PacketHandlers.Add(static_cast<int32_t>(borl::ClientPackets::finishedLoading),
                                       [&](int32_t from, borl::Packet& packet) {
                                         if (!finished) finished = Stamp();
                                         borl::ServerHandle::PlayerFinishedLoading(from, packet);
                                       });
    });
    runtime.LoadScene(kCarrierScene);
    runtime.Frame(0);

    // A player alone, offline.
    borl::Server::InitializeServerPackets();
    borl::LocalClient::InitializeClientData();
    borl::GameLobby lobby;
    lobby.Id = kAccount;
    lobby.Owner = borl::GameFriend(kAccount);
    lobby.AddMembers(borl::GameFriend(kAccount));
    auto& seated = *borl::SteamLobby::Instance;
    seated.StartLobby(kAccount, lobby);
    seated.choices.seedText = kSeedText;
    seated.StartGame(false);

    auto last = Clock::now();
    while (!finished && (!built || Seconds(Clock::now() - built->wall) < kGiveUpSeconds)) {
      auto now = Clock::now();
      runtime.Frame(static_cast<float>(Seconds(now - last)));
      last = now;
    }
    if (!finished) {
      state.SkipWithError("the match never finished loading");
      break;
    }
    bench::ReportFigure(state, "island_ms", Seconds(finished->wall - built->wall) * 1000.0, "ms");
    // Beside the wall time, which rises and scatters on a machine busy with other work.
    bench::ReportFigure(state, "island_main_cpu_ms", (finished->mainCpu - built->mainCpu) * 1000.0, "ms");
    bench::ReportFigure(state, "island_process_cpu_ms", (finished->processCpu - built->processCpu) * 1000.0, "ms");
  }
}

}  // namespace

BENCHMARK(MatchLoad)->Unit(benchmark::kMillisecond)->Iterations(3);
