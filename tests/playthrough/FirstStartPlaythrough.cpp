// The first start of the real game: the consent panel waits for the player, the city lookup asks for the
// channel login, the login leads to the menu, and the menu opens the calendar with the first day to sign. A
// second start finds the consent and goes on by itself; declining quits. Configurations served over HTTP raise
// the blockers.
#include <gtest/gtest.h>

#include "core/config/RunForever.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/account/PrivacyScene.h"
#include "platform/account/SDKManager.h"
#include "support/LocalHttpServer.h"
#include "support/Playthrough.h"
#include "ui/menu/DailyAttendance.h"

namespace borl {
namespace {

using test::HttpAnswer;
using test::LocalHttpServer;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kPatience = 30;

/// Answers the city lookup with `city`, and every configuration with `config`.
LocalHttpServer Services(std::string city, std::string config = R"({"version": 0})") {
  return LocalHttpServer([city, config](const std::string& path) {
    if (path.starts_with("/ip")) {
      return HttpAnswer{200, R"({"code": 0, "data": {"city": ")" + city + R"("}})"};
    }
    return HttpAnswer{200, config};
  });
}

std::string Toml(const LocalHttpServer& server) {
  return "[config]\nhost = \"" + server.Host() + "\"\n[privacy]\nipService = \"http://" + server.Host() + "/ip\"\n";
}

bool InMenu(Playthrough& play) {
  return play.PlayUntil([&] { return play.runtime().SceneName() == "Menu"; }, kPatience);
}

TEST(Playthrough, FirstStart) {
  LocalHttpServer server = Services("北京市");
  test::TempDir data;
  {
    PlaythroughOptions options;
    options.dataDir = data.path();
    options.toml = Toml(server);
    options.consented = false;
    Playthrough play(options);
    play.Play(1);
    EXPECT_EQ(play.runtime().SceneName(), "Consent");
    ASSERT_TRUE(play.Shows("同意"));
    // The lookup has answered from a listed city: the channel login is required.
    ASSERT_TRUE(play.PlayUntil([] { return SDKManager::NeedSDKLogin; }, kPatience));
    play.Play(1);
    EXPECT_EQ(play.runtime().SceneName(), "Consent") << "nothing goes on before the player answers";
    play.Click("同意");
    ASSERT_TRUE(InMenu(play));
    EXPECT_TRUE(play.Logged("登录成功！！！"));
    auto& store = play.runtime().Service<engine::KeyValueStore>();
    EXPECT_EQ(store.GetInt(PrivacyScene::kConsentKey), PrivacyScene::kAgreed);
    // The first day in the menu opens the sign-in calendar by itself, the first day's card ready to sign and the
    // later days closed, and marks the day as offered.
    play.Play(1);
    ASSERT_TRUE(play.Shows("每日签到"));
    auto* calendar = play.runtime().FindFirst<DailyAttendance>();
    ASSERT_NE(calendar, nullptr);
    ASSERT_EQ(calendar->QiandaoButton.size(), static_cast<size_t>(DailyAttendance::kDays));
    EXPECT_TRUE(calendar->QiandaoButton[0]->interactable);
    EXPECT_TRUE(calendar->QianDaoText[0]->GetObject().ActiveInHierarchy());
    EXPECT_EQ(calendar->QianDaoText[0]->text, DailyAttendance::kSignNow);
    for (int d = 1; d < DailyAttendance::kDays; ++d) {
      EXPECT_FALSE(calendar->QiandaoButton[static_cast<size_t>(d)]->interactable) << "day " << d + 1;
      EXPECT_FALSE(calendar->Complete[static_cast<size_t>(d)]->ActiveSelf()) << "day " << d + 1;
    }
    EXPECT_FALSE(calendar->Complete[0]->ActiveSelf()) << "nothing is signed yet";
    EXPECT_FALSE(store.GetString("signData").empty());
  }
  {
    PlaythroughOptions options;
    options.dataDir = data.path();
    options.toml = Toml(server);
    options.consented = false;
    Playthrough again(options);
    again.Play(0.2f);
    EXPECT_FALSE(again.Shows("不同意")) << "consent is on record";
    ASSERT_TRUE(InMenu(again));
  }
}

TEST(Playthrough, DecliningTheConsentQuits) {
  PlaythroughOptions options;
  options.consented = false;
  Playthrough play(options);
  play.Play(1);
  play.Click("不同意");
  EXPECT_TRUE(play.PlayUntil([&] { return play.runtime().QuitRequested(); }, 5));
}

TEST(Playthrough, ServedConfigurationsRaiseTheBlockers) {
  struct Case {
    const char* config;
    const char* notice;
    bool closable;
  };
  for (const Case& c :
       {Case{R"({"version": 99, "version_msg": "请更新到最新版本", "show_close": true})", "请更新到最新版本", true},
        Case{R"({"isStopServer": true, "stopServerMsg": "服务器维护中"})", "服务器维护中", false}}) {
    SCOPED_TRACE(c.notice);
    LocalHttpServer server = Services("某地", c.config);
    PlaythroughOptions options;
    options.toml = Toml(server);
    Playthrough play(options);
    ASSERT_TRUE(play.PlayUntil([&] { return play.Shows(c.notice); }, kPatience));
    if (c.closable) {
      play.Click("Blocker Close");
      play.Play(0.5f);
      EXPECT_FALSE(play.Shows(c.notice)) << "closed for good";
    } else {
      EXPECT_THROW(play.Click("Blocker Close"), std::exception) << "maintenance offers no close button";
      play.Click("Blocker Go");
      EXPECT_TRUE(play.PlayUntil([&] { return play.runtime().QuitRequested(); }, 2));
    }
  }
}

}  // namespace
}  // namespace borl
