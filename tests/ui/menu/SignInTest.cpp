// The main menu's start bookkeeping: the first start, the sign-in day count in calendar days, the automatic
// sign-in popup once a day, the questionnaire clock, and a menu shown again after a match.
#include <gtest/gtest.h>

#include "engine/scene/Calendar.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "online/client/OnlineStartup.h"
#include "online/login/GlobalDefine.h"
#include "online/login/LoginHelper.h"
#include "online/login/SceneGameLogin.h"
#include "online/room/ServerGameConfig.h"
#include "support/EngineTest.h"
#include "ui/menu/MenuUI.h"
#include "ui/menu/SignInDays.h"

namespace borl::test {
namespace {

using engine::Calendar;
using engine::DateTime;

constexpr int kChina = 8 * 60;  // minutes east of UTC

DateTime Day(int year, int month, int day, int hour = 12) {
  DateTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  return t;
}

TEST(SignInDays, CountsCalendarDaysFromTheFirstStartUpToAWeek) {
  struct Case {
    DateTime first, today;
    int days;
  };
  const Case cases[] = {
      {Day(2025, 3, 10, 23), Day(2025, 3, 10, 1), 0},  // the same day, whatever the hour
      {Day(2025, 3, 10, 23), Day(2025, 3, 11, 0), 1},  // past midnight counts a day
      {Day(2025, 1, 31), Day(2025, 2, 2), 2},          // into the next month
      {Day(2024, 12, 30), Day(2025, 1, 2), 3},         // into the next year
      {Day(2024, 2, 27), Day(2024, 3, 1), 3},          // a leap February
      {Day(2025, 1, 30), Day(2025, 3, 2), 7},          // a month in between is not skipped
      {Day(2024, 3, 10), Day(2025, 3, 12), 7},         // a year later, although the month matches
      {Day(2025, 3, 10), Day(2025, 3, 10 + 6), 6},    {Day(2025, 3, 10), Day(2025, 3, 10 + 7), 7},
      {Day(2025, 3, 10), Day(2025, 3, 9), 0},  // the clock set back before the first start
  };
  for (const auto& c : cases) {
    EXPECT_EQ(SignInDays::DaysSince(c.first, c.today), c.days) << c.first.ToText() << " to " << c.today.ToText();
  }
}

TEST(SignInDays, StoredDatesReadBackAndOnlyThemselves) {
  DateTime t = Day(2025, 4, 11, 13);
  t.minute = 5;
  t.second = 9;
  t.millisecond = 42;
  auto back = SignInDays::Parse(SignInDays::ToText(t));
  ASSERT_TRUE(back.has_value());
  EXPECT_TRUE(SignInDays::IsOneDay(*back, t));
  EXPECT_EQ(back->ToText(), "2025-04-11 13:05:09.042");
  for (const char* bad : {"", "2025-02-30 00:00:00.000", "2025-04-11", "2025-04-11 13:05:09.042x", "gestern"}) {
    EXPECT_FALSE(SignInDays::Parse(bad).has_value()) << bad;
  }
  EXPECT_TRUE(SignInDays::Parse(SignInDays::ToText(SignInDays::Earliest())).has_value());
}

// A menu controller with a sign-in button that counts its presses.
class MenuStartTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    MenuUI::isFirst = false;
    ServerGameConfig::ins() = ServerGameConfig{};
    Calendar::SetUtcOffset(kChina);
  }
  void TearDown() override {
    EngineTest::TearDown();
    MenuUI::isFirst = false;
    ServerGameConfig::ins() = ServerGameConfig{};
  }

  /// A menu start at this local time; `newProcess` starts as a process's first menu.
  void StartMenu(const DateTime& at, bool newProcess = true) {
    if (newProcess) MenuUI::isFirst = false;
    Calendar::Set(Calendar::FromLocal(at));
    if (menu_) menu_->GetObject().DestroyImmediate();
    auto& o = engine::Object::Create("Menu");
    auto& button = o.AddChild("Sign In").Add<engine::ui::Button>();
    button.onClick.AddListener([this] { ++signInPresses; });
    auto& menu = o.Add<MenuUI>();
    menu.QianDaoBtn = &button;
    menu_ = &menu;
    Step();
  }
  engine::KeyValueStore& store() { return runtime().Service<engine::KeyValueStore>(); }

  int signInPresses = 0;
  engine::Ref<MenuUI> menu_;
};

TEST_F(MenuStartTest, TheFirstStartEverOpensTheSignInOnceAndStartsTheClocks) {
  DateTime first = Day(2025, 3, 10, 9);
  StartMenu(first);
  EXPECT_EQ(signInPresses, 1);
  EXPECT_EQ(store().GetInt("Frist"), 1);
  EXPECT_EQ(store().GetInt("PetFood", -1), 0);
  EXPECT_EQ(store().GetInt("DiJiRi", -1), 0);
  EXPECT_EQ(store().GetFloat("PetFoodTime"), MenuUI::kPetFoodTime);
  EXPECT_EQ(store().GetString("FristSign"), SignInDays::ToText(first));
  EXPECT_EQ(store().GetString("signData"), SignInDays::ToText(first));
  EXPECT_EQ(store().GetInt("UIQuestionStart"), 2);
  int64_t now = Calendar::FromLocal(first) / 1000;
  EXPECT_EQ(store().GetInt("UIQuestionStartTime"), now);
  // Eight hours east of UTC, the day stamp is the Unix time of the local midnight.
  EXPECT_EQ(store().GetInt("UIQuestionStartDay"), now - 9 * 3600);
  EXPECT_TRUE(Logged("登录成功"));
}

TEST_F(MenuStartTest, TheSignInPopsUpOnceADayUntilTheWeekIsDone) {
  StartMenu(Day(2025, 3, 10, 9));
  signInPresses = 0;
  StartMenu(Day(2025, 3, 10, 22));  // the same day: nothing
  EXPECT_EQ(signInPresses, 0);

  DateTime next = Day(2025, 3, 11, 8);
  StartMenu(next);
  EXPECT_EQ(signInPresses, 1);
  EXPECT_EQ(store().GetString("signData"), SignInDays::ToText(next));
  EXPECT_EQ(store().GetInt("DiJiRi"), 1);
  EXPECT_EQ(store().GetString("FristSign"), SignInDays::ToText(Day(2025, 3, 10, 9)));  // written once

  store().SetInt("SignInToComplete", 1);
  StartMenu(Day(2025, 4, 2, 8));
  EXPECT_EQ(signInPresses, 1);
  EXPECT_EQ(store().GetInt("DiJiRi"), SignInDays::kWeek);
}

TEST_F(MenuStartTest, AMenuShownAgainAfterAMatchOnlyAsksForALogin) {
  // A realm that refuses: what matters is that a login starts, and the menu makes it at once.
  ClientStaticConfig::ins().GameServerAdress = "127.0.0.1:1";
  engine::Object::Create("OnlineClient").Add<OnlineStartup>();
  engine::Object::Create("SceneGameLogin").Add<SceneGameLogin>();
  StartMenu(Day(2025, 3, 10, 9));
  signInPresses = 0;
  store().SetString("signData", "");  // would pop the sign-in up if the bookkeeping ran again
  LoginHelper::ResetForTest();
  ServerGameConfig::ins() = ServerGameConfig{};
  StartMenu(Day(2025, 3, 12, 9), false);
  EXPECT_EQ(signInPresses, 0);
  EXPECT_TRUE(ServerGameConfig::ins().mConnecting);
  EXPECT_FALSE(ServerGameConfig::ins().mReConnect);

  LoginHelper::ResetForTest();
  ServerGameConfig::ins() = ServerGameConfig{};
  ServerGameConfig::ins().mLogin = true;
  StartMenu(Day(2025, 3, 12, 9), false);
  EXPECT_FALSE(ServerGameConfig::ins().mConnecting);
  ClientStaticConfig::ins() = {};
  LoginHelper::ResetForTest();
}

}  // namespace
}  // namespace borl::test
