// The real game from its first scene to the main menu, played through what the screen shows: the menu's
// buttons are found by their text and pressed with the mouse, a new run's lobby opens, the privacy page and the
// question to quit come from the stand-in phone, and the back key asks to quit only on the bare menu.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/Game.h"
#include "content/screens/signin/SignInScreen.h"
#include "engine/input/Input.h"
#include "engine/system/LaunchConfig.h"
#include "engine/ui/Driver.h"
#include "platform/StartupFixture.h"
#include "standins/StandInActivity.h"
#include "support/EngineTest.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using engine::ui::Driver;

class MenuPlaythrough : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetStartupState();
    engine::LaunchConfig::Get().Clear();
    GameOptions options;
    options.dataDir = data_.path();
    options.window.mode = engine::WindowMode::None;
    test::StoreConsent(data_.path());
    game_ = std::make_unique<Game>(options);
  }
  void TearDown() override {
    game_.reset();
    engine::LaunchConfig::Get().Clear();
    test::ResetStartupState();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_->Frame(1.0f / 60.0f);
  }
  /// Frames until the menu has run a few of its own, within a bounded stretch of real time.
  bool ReachMenu() {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int menuFrames = 0;
    while (menuFrames < 5 && std::chrono::steady_clock::now() < giveUp) {
      game_->Frame(1.0f / 60.0f);
      if (game_->Runtime().SceneName() == "Menu") ++menuFrames;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return menuFrames == 5;
  }
  void Press(const std::string& text) {
    Driver::Click(Driver::Find(text));
    Frames(2);
  }
  static bool Shows(const std::string& text) {
    for (const auto& shown : Driver::VisibleTexts()) {
      if (shown == text) return true;
    }
    return false;
  }
  void BackKey() {
    engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
    Frames(2);
  }

  test::TempDir data_;
  std::unique_ptr<Game> game_;
};

TEST_F(MenuPlaythrough, TheMenuOpensANewRunsLobbyAndTheBackKeyQuitsOnlyFromTheBareMenu) {
  ASSERT_TRUE(ReachMenu());
  // The first start of the day opens the sign-in calendar over the menu.
  ASSERT_TRUE(Shows("每日签到"));
  Press(content::kSignInCloseName);
  for (const char* label : {"生存", "创造", "新游戏", "隐私", "退出"}) EXPECT_TRUE(Shows(label)) << label;

  Press("新游戏");
  EXPECT_TRUE(Shows("开始游戏"));
  EXPECT_TRUE(Shows("在世界内自由探索！"));
  Press("生存");
  EXPECT_TRUE(Shows("击退每晚袭来的敌人！"));
  BackKey();  // the lobby takes it: no question to quit
  EXPECT_EQ(game_->Runtime().Find(standins::StandInActivity::kQuitDialog), nullptr);

  game_->Runtime().LoadScene("Menu");
  Frames(3);
  Press("隐私");
  EXPECT_NE(game_->Runtime().Find(standins::StandInActivity::kPrivacyDialog), nullptr);
  Press(standins::StandInActivity::kCloseLabel);
  Frames(30);

  BackKey();
  ASSERT_NE(game_->Runtime().Find(standins::StandInActivity::kQuitDialog), nullptr);
  Press(standins::StandInActivity::kStayLabel);
  EXPECT_FALSE(game_->Runtime().QuitRequested());
}

}  // namespace
}  // namespace borl
