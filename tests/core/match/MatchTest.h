// A fixture for the start of a match: the networking fixture, every static of the match hub set back, and
// helpers that put up the persistent match controller, the loading cover and the hub as the scenes do.
#pragma once

#include <string>
#include <vector>

#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "core/match/NetworkController.h"
#include "net/NetTest.h"
#include "online/room/ServerGameConfig.h"

namespace borl::test {

class MatchTest : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    ResetMatch();
  }
  void TearDown() override {
    ResetMatch();
    NetTest::TearDown();
  }

  static void ResetMatch() {
    GameManager::players.clear();
    GameManager::IsTPSMode = false;
    GameManager::hasSettings = false;
    GameManager::connected = false;
    ServerGameConfig::ins() = ServerGameConfig{};
    ServerGameConfig::ins().mRemoteMode = false;
    GameManager::readPlayerData = {};
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
  }

  /// The persistent match controller, on the relay unless told otherwise.
  NetworkController& Controller(NetworkController::NetworkType type = NetworkController::NetworkType::Steam) {
    if (!NetworkController::Instance) {
      engine::Object::Instantiate([type](engine::Object& o) {
        o.SetName("NetworkController");
        o.Add<NetworkController>().networkType = type;
      });
    }
    return *NetworkController::Instance;
  }

  /// A cover like the authored one: a background, a bar, a status line, a group alpha and a row parent.
  LoadingScreen& Cover(bool inGame = true) {
    auto& root = engine::Object::Instantiate([inGame](engine::Object& o) {
      o.SetName("LoadingScreen");
      auto& background = o.AddChild("Background");
      auto& bar = background.AddChild("Bar").Add<engine::ui::Image>();
      auto& status = background.AddChild("Text");
      auto& rows = o.AddChild("Rows");
      auto& cover = o.Add<LoadingScreen>();
      cover.background = background;
      cover.loadingBar = bar;
      cover.text = status.Add<engine::ui::Text>();
      cover.canvasGroup = o.Add<engine::ui::CanvasGroup>();
      cover.loadingParent = rows;
      cover.loadingObject = {&bar.GetObject()};
      cover.loadingInGame = inGame;
      // Rows as the authored one makes them: two named texts, no component of their own.
      cover.loadingPlayerPrefab = [](engine::Object& row) {
        row.AddChild("Name").Add<engine::ui::Text>();
        row.AddChild("Status").Add<engine::ui::Text>();
      };
    });
    return *root.Get<LoadingScreen>();
  }

  /// Counts the saved-game restores that the match starts, with the state each was given.
  void WatchRestores() {
    GameManager::readPlayerData = [this](const std::optional<PlayerData>& data) { restores.push_back(data); };
  }
  std::vector<std::optional<PlayerData>> restores;
};

}  // namespace borl::test
