// Every screen that the main menu offers, opened by its button and closed by its own close button, first in a
// game that has no server at all, then in one whose link to its server has been cut: each opens, shows what it
// is, and closes back to the bare menu. The online button explains itself in both cases and leaves the menu as
// it was.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "core/save/PlayerDataManager.h"
#include "online/login/GlobalDefine.h"
#include "online/room/ServerGameConfig.h"
#include "support/EngineTest.h"
#include "support/Playthrough.h"
#include "support/ServerProcess.h"
#include "ui/menu/MenuUI.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;
using test::ServerProcess;

constexpr float kToTheMenu = 20;
constexpr float kOpens = 5;
constexpr float kLogin = 30;
constexpr float kZoom = 0.5f;
constexpr const char* kNoServer = "没有设置联机服务器，只能单人游戏";
constexpr const char* kServerLost = "与服务器断开连接，请重试";
constexpr const char* kLoginFailed = "网络连接中断，请重试";
constexpr const char* kProfile = "个人资料";

/// A button of the menu, a text that only its screen shows, and the screen's close button.
struct MenuScreen {
  const char* button;
  const char* shows;
  const char* close;
};

const MenuScreen kScreens[] = {
    {"MyCard", "用户ID：", "Close"},     {"继续", "存档", "关闭"},
    {"签到", "每日签到", "CloseSignIn"}, {"宠物", "尚未拥有 · 完成每日签到即可获得", "Close"},
    {"好友", "粉丝", "Close"},           {"排行", "排行榜", "Close"},
    {"反馈", "意见反馈", "Close"},       {"设置", "镜头晃动", "关闭"},
};

bool Bare() {
  return MenuUI::ins && MenuUI::ins->IsBare();
}

void OpenAndClose(Playthrough& play, const MenuScreen& screen) {
  SCOPED_TRACE(screen.button);
  ASSERT_TRUE(play.PlayUntil(Bare, kOpens)) << "the menu is not bare before the button";
  play.Click(screen.button);
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows(screen.shows); }, kOpens)) << "never shown: " << screen.shows;
  EXPECT_FALSE(Bare());
  play.Play(kZoom);
  play.Click(screen.close);
  EXPECT_TRUE(play.PlayUntil([&] { return !play.Shows(screen.shows) && Bare(); }, kOpens))
      << "still open: " << screen.shows;
}

void EveryScreenOpensAndCloses(Playthrough& play) {
  for (const MenuScreen& screen : kScreens) {
    OpenAndClose(play, screen);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(Playthrough, EveryMenuScreenOpensAndClosesWithoutAServer) {
  Playthrough play;
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  EveryScreenOpensAndCloses(play);

  // The online button names the missing server and leaves the menu as it was.
  play.Click("联机");
  EXPECT_TRUE(play.PlayUntil([&] { return play.Shows(kNoServer); }, kOpens));
  EXPECT_TRUE(play.PlayUntil([&] { return !play.Shows(kNoServer) && Bare(); }, kOpens));
}

TEST(Playthrough, EveryMenuScreenOpensAndClosesOnceTheLinkIsCut) {
  test::TempDir folder;
  ServerProcess server(folder.path() / "server");
  ::setenv("BORL_PASSWORD", ServerProcess::kPassword, 1);
  PlaythroughOptions options;
  options.toml = fmt::format("realm = \"{}\"\n", server.Realm());
  Playthrough play(options);
  // The address and password are read once a process; this game has a server where an earlier one had none.
  ClientStaticConfig::ins() = ClientStaticConfig::FromLaunch();
  // Frames at the wall clock's pace, so that the links have the time the game's clock gives them.
  auto next = std::chrono::steady_clock::now();
  play.beforeEachFrame = [&next] {
    next += std::chrono::microseconds(16667);
    auto now = std::chrono::steady_clock::now();
    if (next > now) {
      std::this_thread::sleep_until(next);
    } else {
      next = now;
    }
  };
  ASSERT_TRUE(play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kToTheMenu));
  play.DismissSignIn();
  // A new account: the profile screen asks for a name, which the player keeps.
  ASSERT_TRUE(play.PlayUntil([] { return ServerGameConfig::ins().mLogin && PlayerDataManager::ins; }, kLogin));
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(kProfile); }, kOpens));
  play.Play(kZoom);
  play.Click("确定");
  ASSERT_TRUE(play.PlayUntil([&] { return !play.Shows(kProfile); }, kOpens));

  // The server goes; the game says so, and the player turns away from the online game.
  server.Kill();
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(kServerLost); }, kLogin));
  play.Play(kZoom);
  play.Click("取消");
  ASSERT_TRUE(play.PlayUntil([&] { return !ServerGameConfig::ins().mConnecting && Bare(); }, kLogin));
  EveryScreenOpensAndCloses(play);

  // The online button tries to log in again; the failure is told, and the answer leaves the menu bare.
  play.Click("联机");
  ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(kLoginFailed); }, kLogin));
  play.Play(kZoom);
  play.Click("取消");
  EXPECT_TRUE(play.PlayUntil([&] { return !play.Shows(kLoginFailed) && Bare(); }, kLogin));
  ::unsetenv("BORL_PASSWORD");
  ClientStaticConfig::ins() = {};
}

}  // namespace
}  // namespace borl
