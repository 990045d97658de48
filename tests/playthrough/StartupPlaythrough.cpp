// The real game, from its first scene to the menu: the phone bridge reports the channel, the configuration
// comes from a local server (or the packaged copy), the start-up scene loads the menu, and the settings are
// stored and applied.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "content/Game.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/render/Renderer.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "platform/StartupFixture.h"
#include "support/EngineTest.h"
#include "support/LocalHttpServer.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

constexpr const char* kServed = R"({"version": 0, "gameMemberMax": 6, "openLottery": false})";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class Launch {
 public:
  explicit Launch(const std::string& toml) {
    test::ResetStartupState();
    engine::LaunchConfig::Get().Clear();
    std::ofstream(data_.path() / "borl.toml") << toml;
    test::StoreConsent(data_.path());
    GameOptions options;
    options.dataDir = data_.path();
    options.window.mode = engine::WindowMode::None;
    game_ = std::make_unique<Game>(options);
  }
  ~Launch() {
    game_.reset();
    engine::LaunchConfig::Get().Clear();
    test::ResetStartupState();
  }

  /// Plays frames of a sixtieth of a second until the menu has started, within a bounded stretch of real time.
  bool ReachMenu() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int menuFrames = 0;
    while (menuFrames < kMenuFrames && std::chrono::steady_clock::now() < giveUp) {
      game_->Frame(1.0f / 60.0f);
      if (game_->Runtime().SceneName() == "Menu") ++menuFrames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return menuFrames == kMenuFrames;
  }

  Game& game() { return *game_; }
  const std::filesystem::path& data() const { return data_.path(); }

 private:
  static constexpr int kMenuFrames = 5;
  test::TempDir data_;
  std::unique_ptr<Game> game_;
};

TEST(Playthrough, StartupReachesTheMenuWithTheDownloadedConfiguration) {
  test::LocalHttpServer server([](const std::string&) { return test::HttpAnswer{200, kServed}; });
  Launch launch("[config]\nhost = \"" + server.Host() + "\"\n");
  EXPECT_EQ(launch.game().Runtime().SceneName(), "Consent");
  ASSERT_TRUE(launch.ReachMenu());

  EXPECT_EQ(server.Paths(), std::vector<std::string>{"/Fosmir/borl/ClientDynamicConfig_17_1.json"});
  EXPECT_EQ(ConfigDyncmicClient::ins.gameMemberMax, 6);
  EXPECT_FALSE(ConfigDyncmicClient::ins.openLottery);
  // The settings record is stored and applied.
  auto& store = launch.game().Runtime().Service<engine::KeyValueStore>();
  EXPECT_NE(store.GetString("save").find("<PlayerSave"), std::string::npos);
  EXPECT_EQ(engine::Renderer::Get().quality.textureMipLimit, 3);
  // The stand-in phone answered the bridge and kept the reports.
  std::string analytics = ReadFile(launch.data() / "analytics.log");
  EXPECT_NE(analytics.find("\tactivity\tLoading\n"), std::string::npos) << analytics;
  EXPECT_NE(analytics.find("\tumeng\tonEventLabel\tUI_Open\tLoadingOK\n"), std::string::npos) << analytics;
}

TEST(Playthrough, WithoutAConfigurationHostTheMenuHasThePackagedCopy) {
  Launch launch("");
  ASSERT_TRUE(launch.ReachMenu());
  EXPECT_TRUE(ConfigDyncmicClient::ins.openLottery);
  ASSERT_TRUE(ConfigDyncmicClient::ins.lotteryItems.has_value());
  EXPECT_EQ(ConfigDyncmicClient::ins.lotteryItems->size(), 8u);
  std::filesystem::path log = launch.data() / "borl.log";
  engine::log::Flush();
  std::string text = ReadFile(log);
  for (const char* line :
       {"Call Andrdoid GetPlatformID..........17 skinID==1", "Failed to load Url JSON: no configuration host is set",
        "Loading local config", "LoadingOK", "Creating new save file", "updated Sensitivity"}) {
    EXPECT_NE(text.find(line), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace borl
