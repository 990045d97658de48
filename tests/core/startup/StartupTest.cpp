/*
 * Runs the Startup component inside small registered scenes and checks when it moves on to "Menu"
 * and what it reports, then checks the timed removal done by DestroyObject. The fixture registers
 * both scenes and counts the builds of the menu, so a repeated load shows up as a count above 1.
 * Analytics calls are read back as tab-separated lines.
 */
#include "core/startup/Startup.h"

#include "core/startup/DestroyObject.h"
#include "platform/StartupFixture.h"
#include "platform/analytics/UmengSDKHost.h"

namespace borl {
namespace {

class StartupSceneTest : public test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    UseStandInPhone();
    // The spinner starts inactive and is handed over only after Add has returned, so Startup
    // cannot use it while it is being added.
    runtime().RegisterScene("Startup", [this] {
      engine::Object& spinner = engine::Object::Create("Spinner");
      spinner.SetActive(false);
      engine::Object::Create("Startup").Add<Startup>().spinner = spinner;
    });
    runtime().RegisterScene("Menu", [this] { ++menuBuilds; });
    engine::Object& analytics = engine::Object::Create("UmengSDKHost");
    // The host must outlive the scene loads, or the report could not be received once "Startup"
    // replaces the first scene.
    analytics.DontDestroyOnLoad();
    analytics.Add<UmengSDKHost>();
  }
  int menuBuilds = 0;
};

TEST_F(StartupSceneTest, ShowsTheSpinnerThenLoadsTheMenuAfterHalfASecondOfRealTime) {
  runtime().LoadScene("Startup");
  Step();
  ASSERT_NE(runtime().Find("Spinner"), nullptr);
  runtime().SetTimeScale(0);  // real time, whatever the game's clock does
  Advance(0.4f);
  EXPECT_EQ(runtime().SceneName(), "Startup");
  // 0.4 s is short of the half second, and 0.7 s in total is past it.
  Advance(0.3f);
  EXPECT_EQ(runtime().SceneName(), "Menu");
  // Further frames show that the load and its report happen once, not on each frame after the
  // wait.
  Step(10);
  EXPECT_EQ(menuBuilds, 1);
  EXPECT_EQ(CountAnalytics("umeng\tonEventLabel\tUI_Open\tLoadingOK"), 1);
  EXPECT_EQ(std::count(LogLines().begin(), LogLines().end(), "LoadingOK"), 1);
}

TEST_F(StartupSceneTest, InTheMenuAlreadyItLoadsNothing) {
  runtime().LoadScene("Menu");
  Step();
  engine::Object::Create("Startup").Add<Startup>();
  Advance(1);
  EXPECT_EQ(menuBuilds, 1);
  EXPECT_EQ(CountAnalytics("umeng\tonEventLabel\tUI_Open\tLoadingOK"), 0);
}

TEST_F(StartupSceneTest, DestroyObjectRemovesItsObjectAfterItsTime) {
  struct Case {
    const char* name;
    float time;
  };
  for (const Case& c : {Case{"Spark", 0}, Case{"Arrow", 2}}) {
    engine::Object& object = engine::Object::Create(c.name);
    object.Add<DestroyObject>().time = c.time;  // set right after adding, before the start
  }
  Step();
  EXPECT_EQ(runtime().Find("Spark"), nullptr) << "no time: at the first timed-call check after the start";
  EXPECT_NE(runtime().Find("Arrow"), nullptr);
  // For the time 2, the object is still there after 1.9 s and gone after 2.1 s.
  Advance(1.9f);
  EXPECT_NE(runtime().Find("Arrow"), nullptr);
  Advance(0.2f);
  EXPECT_EQ(runtime().Find("Arrow"), nullptr);
}

}  // namespace
}  // namespace borl
