// The real match, entered as the lobby screen enters it: a player alone and offline, the objects that carry a match
// from the menu, the match scene of the game, frames on the wall clock in an offscreen window at 1280x720.
#pragma once

#include <time.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "content/scenes/match/MatchScene.h"
#include "core/match/NetworkController.h"
#include "engine/render/Window.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/DataFolder.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lobby/GameLobby.h"
#include "net/lobby/SteamLobby.h"
#include "net/protocol/PacketIds.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Server.h"
#include "net/server/ServerHandle.h"

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) {
  return std::chrono::duration<double>(d).count();
}

/// CPU seconds of this thread or of the whole process so far.
inline double CpuSeconds(clockid_t which) {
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

/// One match of one player on the seed `seedText`, from its start in the lobby to the host's handling of
/// "finished loading"; the caller runs the frames.
class MatchBoot {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;
  static constexpr const char* kRasteriserThreads = "8";
  static constexpr const char* kSeedText = "4242";

  std::optional<Stamp> built, finished;
  /// Above 0, RunUntil runs frames of this many seconds rather than of the wall clock's time, so that the load
  /// goes through the same frames on every run.
  float fixedFrame = 0;

  /// `mode` None runs the match's frames without drawing them.
  explicit MatchBoot(engine::Runtime& runtime, engine::WindowMode mode = engine::WindowMode::Offscreen)
      : runtime_(runtime) {
    setenv("LP_NUM_THREADS", kRasteriserThreads, 0);
    runtime.Service<engine::DataFolder>().Open(data_.path);
    // The game's log goes to a file in its data folder, leaving the console to the figures.
    engine::log::OpenLogFile(data_.path.string());
    engine::WindowOptions options;
    options.mode = mode;
    options.width = kWidth;
    options.height = kHeight;
    options.vsync = 0;
    window_ = &engine::Window::Create(options);
  }

  ~MatchBoot() { engine::log::CloseLogFile(); }
  MatchBoot(const MatchBoot&) = delete;
  MatchBoot& operator=(const MatchBoot&) = delete;

  engine::Window& window() { return *window_; }

  /// Seats the lobby and starts the match; its scene builds on the next frame.
  void Start() {
    runtime_.RegisterScene(kCarrierScene, [] {
      auto& network = engine::Object::Create("Network");
      network.DontDestroyOnLoad();
      network.Add<borl::NetworkController>();
      network.Add<borl::SteamLobby>();
      network.Add<borl::SteamPacketManager>();
      network.Add<borl::LocalClient>();
    });
    runtime_.RegisterScene(borl::NetworkController::kMatchScene, [this] {
      built = Stamp();
      borl::content::BuildMatchScene();
      // The host's handler of "finished loading" runs inside the send, on the same peer.
      borl::Server::PacketHandlers.Add(static_cast<int32_t>(borl::ClientPackets::finishedLoading),
                                       [this](int32_t from, borl::Packet& packet) {
                                         if (!finished) finished = Stamp();
                                         borl::ServerHandle::PlayerFinishedLoading(from, packet);
                                       });
    });
    runtime_.LoadScene(kCarrierScene);
    runtime_.Frame(0);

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
  }

  /// Runs frames on the wall clock until `done` holds; false when it has not after the give-up time.
  template <class Done>
  bool RunUntil(Done done) {
    auto begin = Clock::now();
    auto last = begin;
    double simulated = 0;
    while (!done()) {
      auto now = Clock::now();
      if (Seconds(now - begin) > kGiveUpSeconds && (fixedFrame <= 0 || simulated > kGiveUpSeconds)) return false;
      float frame = fixedFrame > 0 ? fixedFrame : static_cast<float>(Seconds(now - last));
      runtime_.Frame(frame);
      simulated += frame;
      last = now;
    }
    return true;
  }

 private:
  static constexpr const char* kCarrierScene = "Carrier";
  static constexpr uint64_t kAccount = 0;
  // A load that has not finished by then has hung.
  static constexpr double kGiveUpSeconds = 120;

  engine::Runtime& runtime_;
  FreshData data_;
  engine::Window* window_ = nullptr;
};

}  // namespace bench
