#include "platform/analytics/Reporter.h"

#include "platform/StartupFixture.h"
#include "platform/analytics/TalkingDataSDKHost.h"
#include "platform/analytics/UmengSDKHost.h"

namespace borl {
namespace {

class ReporterTest : public test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    UseStandInPhone();
  }
  // The Step lets the host's start run, so its four opening lines are already recorded before a
  // test sends anything.
  UmengSDKHost& StartHost() {
    UmengSDKHost& host = engine::Object::Create("UmengSDKHost").Add<UmengSDKHost>();
    Step();
    return host;
  }
};

TEST_F(ReporterTest, LabelledEventsWaitForNobody) {
  Reporter::Event("UI_Open", "Main_Scene");  // no host yet: dropped, not queued
  UmengSDKHost& host = StartHost();
  Reporter::Event("UI_Open", "Mode");
  Reporter::Event("Adv", "");  // an empty label is an event without one
  host.GetObject().DestroyImmediate();
  Reporter::Event("UI_Open", "Friends");  // the host is gone
  // Comparing the whole list in order also shows that Main_Scene and Friends left no line.
  const std::vector<std::string> expected{
      "umeng\tinit\tc7d2e9a04b8f13e6d5a07b92\tApp_Android",
      "umeng\tsetLogEnabled\tfalse",
      "umeng\tonEventLabel\tUI_Open\tLoading",  // the host's own start
      "activity\tLoading",
      "umeng\tonEventLabel\tUI_Open\tMode",
      "umeng\tonEvent\tAdv",
  };
  EXPECT_EQ(AnalyticsLines(), expected);
}

TEST_F(ReporterTest, AttributeEventsCarryOnlyTheirOwnPair) {
  StartHost();
  Reporter::setAttributes("a", "1");
  Reporter::addAttributes("b", "2");
  // A repeated key throws and the first value stays: Both goes out with b as 2, not 3.
  EXPECT_THROW(Reporter::addAttributes("b", "3"), std::invalid_argument);
  Reporter::EventAttributes("Both");
  Reporter::Event("One", "mode", "Survival");
  // The pair given with One has replaced a and b in the shared map.
  EXPECT_EQ(Reporter::attributes, (std::map<std::string, std::string>{{"mode", "Survival"}}));
  EXPECT_EQ(CountAnalytics("umeng\tonEventObject\tBoth\t{\"a\":\"1\",\"b\":\"2\"}"), 1);
  EXPECT_EQ(CountAnalytics("umeng\tonEventObject\tOne\t{\"mode\":\"Survival\"}"), 1);
}

TEST_F(ReporterTest, GameAnalyticsOperationsReachTheSdk) {
  StartHost();
  UmengSDKHost::SetUserLevel(7);
  UmengSDKHost::RecordCdKeyFirst();
  UmengSDKHost::StartLevel("Survival_Easy");
  UmengSDKHost::FinishLevel("");  // nothing for an empty name
  UmengSDKHost::UseItem("Bread", 2, 5);
  for (const char* line : {"umeng\tsetUserLevel\t7", "umeng\tuse\t测试道具\t1\t1", "umeng\tsetUserLevel\t100",
                           "umeng\tstartLevel\tSurvival_Easy", "umeng\tuse\tBread\t2\t5"}) {
    EXPECT_EQ(CountAnalytics(line), 1) << line;
  }
  // Four lines from the host's start plus the five above; a line for the empty FinishLevel would
  // make ten.
  EXPECT_EQ(AnalyticsLines().size(), 9u);
}

TEST_F(ReporterTest, UnlabelledEventsGoToTheActivityOrNowhere) {
  Reporter::Event("Main_First");
  EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"activity\tMain_First"});
  runtime().Service<engine::PhoneBridge>().Register(nullptr);
  Reporter::Event("Main_Return");  // off the phone: nowhere, and no failure
  EXPECT_EQ(AnalyticsLines().size(), 1u);
}

TEST_F(ReporterTest, TheSecondTalkingDataHostRemovesItself) {
  TalkingDataSDKHost& first = engine::Object::Create("TalkingData").Add<TalkingDataSDKHost>();
  engine::Object::Create("TalkingData2").Add<TalkingDataSDKHost>();
  // Checked before the Step: the duplicate goes while it is being added, so a reference from that
  // Add must not be kept.
  EXPECT_EQ(runtime().Find("TalkingData2"), nullptr);
  Step();
  EXPECT_TRUE(first.GetObject().IsPersistent());
  TalkingDataSDKHost::SendEvent("Login", "channel", "17");
  EXPECT_EQ(AnalyticsLines(),
            (std::vector<std::string>{"talkingdata\tinit\tE07F1B94DC2A58E6B1F04C3D97A26E85\tXiaoMi\tInit",
                                      "talkingdata\tonEvent\tLogin\t{\"channel\":\"17\"}"}));
}

TEST_F(ReporterTest, AFieldCannotBreakTheFilesLines) {
  // A tab parts the fields and a line break ends the record, so both become spaces inside a field.
  Reporter::Event("two\tfields\nand a line");
  EXPECT_EQ(AnalyticsLines(), std::vector<std::string>{"activity\ttwo fields and a line"});
}

}  // namespace
}  // namespace borl
