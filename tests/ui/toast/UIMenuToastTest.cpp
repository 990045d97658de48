// The toast screen: replacing a toast, closing by itself, exactly one answer for each toast (also when the
// answer raises the next toast), the background of questions, the back key, the head and name of a player, and
// the cursor that a question frees in a match.
#include <gtest/gtest.h>

#include "content/screens/Icons.h"
#include "core/match/GameManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Driver.h"
#include "player/controls/DesktopControls.h"
#include "ui/HubFixture.h"

namespace borl::test {
namespace {

using engine::ui::Driver;

// Tests raise toasts through hub() and read the outcome from the counters ok, cancel and closed,
// which the callbacks from Ok(), Cancel() and Closed() raise by one per call. Because calls are
// counted rather than flagged, an answer given twice shows up as 2. Time-outs are driven with
// Advance, and presses with Driver clicks or injected keys.
class ToastTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    StartHub();
  }
  // Stays true while an answered toast is still shrinking away, so tests that expect false first
  // let about half a second pass.
  bool Open() { return hub().IsOverlayMenu(&toast()); }
  bool BackgroundShown() { return toast().bg->ActiveSelf(); }
  // A frame runs before the search, since the toast may have been raised just before, and another
  // after the click, so that its effects are in when the caller checks.
  void PressText(const std::string& text) {
    Step();
    Driver::Click(Driver::Find(text));
    Step();
  }

  int ok = 0, cancel = 0, closed = 0;
  // The callbacks capture the fixture, so they must not be called after the test has ended.
  UIManager::Action Ok() {
    return [this] { ++ok; };
  }
  UIManager::Action Cancel() {
    return [this] { ++cancel; };
  }
  UIManager::Action Closed() {
    return [this] { ++closed; };
  }
};

TEST_F(ToastTest, ANewToastReplacesAQuestionWithoutAnsweringIt) {
  // All three callbacks belong to this question. Being replaced must not run any of them, not even
  // Closed(), hence the sum of 0 below.
  hub().ShowToast(ToastType::Tips3, "当前存档已存在，是否覆盖？", -1, Ok(), Cancel(), Closed());
  EXPECT_TRUE(BackgroundShown());
  hub().ShowToast(ToastType::Tips1, "阿木进入了房间", 3);
  EXPECT_FALSE(BackgroundShown());
  hub().ShowToast(ToastType::TipsAd, "看视频领取奖励", -1);
  EXPECT_TRUE(BackgroundShown());
  // Five seconds outlast the 3 of the replaced notice, so a timer left over from it would close
  // the ad offer here.
  Advance(5);
  EXPECT_EQ(ok + cancel + closed, 0);
  EXPECT_TRUE(Open());  // the ad offer waits for its answer
}

TEST_F(ToastTest, AShortNoticeClosesThreeSecondsAfterItOpensWhateverItsTime) {
  for (float autoTime : {-1.0f, 3.0f}) {
    // Both rounds share the counters, so they start again from 0; otherwise the second round would
    // read 2.
    cancel = closed = 0;
    hub().ShowToast(ToastType::Tips2, "制作材料不足！", autoTime, nullptr, Cancel(), Closed());
    Advance(2.9f);
    EXPECT_TRUE(Open()) << autoTime;
    // 2.9 + 0.2 = 3.1 seconds, just past the limit. Running out counts as a cancel followed by a
    // close, and the missing OK callback does no harm.
    Advance(0.2f);
    EXPECT_FALSE(Open()) << autoTime;
    EXPECT_EQ(cancel, 1) << autoTime;
    EXPECT_EQ(closed, 1) << autoTime;
  }
}

TEST_F(ToastTest, AnInvitationLeftAloneDeclinesAndCloses) {
  hub().ShowToast(ToastType::InviteGame, "岛主邀请你加入他的队伍", 10, Ok(), Cancel(), Closed());
  Advance(9.9f);
  EXPECT_EQ(cancel, 0);
  // At 10.4 seconds the invitation has timed out at 10 and has also had time to shrink away, so
  // the answer and the close can be checked together.
  Advance(0.5f);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(ok, 0);
  EXPECT_FALSE(Open());
  EXPECT_EQ(closed, 1);
}

TEST_F(ToastTest, OkPressedTwiceAnswersOnce) {
  hub().ShowToast(ToastType::Tips3, "确定要离开吗？", -1, Ok(), Cancel(), Closed());
  Step();
  // The button is looked up once and kept, because the second press must land on the same object
  // while the toast is closing.
  engine::Object& button = Driver::Find("确定");
  Driver::Click(button);
  Step();
  Driver::Click(button);  // still on screen while it shrinks away
  Step();
  Advance(0.5f);
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(cancel, 0);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(Open());
}

TEST_F(ToastTest, AButtonPressedAfterTheTimeRanOutDoesNotAnswerAgain) {
  hub().ShowToast(ToastType::InviteGame, "岛主邀请你加入他的队伍", 1, Ok(), Cancel(), Closed());
  // 1.05 falls between the time-out at 1 and the end of the shrinking. The two asserts below
  // confirm that moment: cancel is already counted and the toast is still open, so the late
  // presses really meet a toast that has its answer.
  Advance(1.05f);  // timed out: declined, and shrinking away
  ASSERT_EQ(cancel, 1);
  ASSERT_TRUE(Open());
  // The handlers are called directly, so the result does not depend on whether a click would still
  // reach the shrinking buttons.
  toast().onClickOK(static_cast<int>(ToastType::InviteGame));
  toast().onClickClose(static_cast<int>(ToastType::InviteGame));
  Advance(0.5f);
  EXPECT_EQ(ok, 0);
  EXPECT_EQ(cancel, 1);
  EXPECT_EQ(closed, 1);
}

TEST_F(ToastTest, AToastRaisedByAnAnswerStaysAndAnswersForItself) {
  int second = 0;
  // The second toast is raised from inside the first one's answer and has the same type, so it
  // takes over the same panel while the first is on its way out.
  hub().ShowToast(ToastType::Tips3, "覆盖存档？", -1,
                  [&] { hub().ShowToast(ToastType::Tips3, "存档已覆盖", -1, [&] { ++second; }); });
  PressText("确定");
  // A second is longer than the closing takes, so if the first toast's closing were still running
  // it would have taken the second one down by now.
  Advance(1);
  ASSERT_TRUE(Open());
  EXPECT_EQ(toast().typeId, ToastType::Tips3);
  EXPECT_TRUE(std::ranges::count(Driver::VisibleTexts(), "存档已覆盖"));
  PressText("确定");
  Advance(0.5f);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(Open());
}

TEST_F(ToastTest, AToastRaisedWhenTimeRunsOutStays) {
  hub().ShowToast(ToastType::Tips1, "房间已解散", 1, nullptr,
                  [&] { hub().ShowToast(ToastType::Tips1, "回到主菜单", 2); });
  Advance(1.5f);
  ASSERT_TRUE(Open());
  EXPECT_TRUE(std::ranges::count(Driver::VisibleTexts(), "回到主菜单"));
  // The second toast appears at about 1 second with a time of 2. The clock now reads 3.5, past its
  // end at about 3.
  Advance(2);
  EXPECT_FALSE(Open());
}

TEST_F(ToastTest, ClosingOverAStackedScreenResumesIt) {
  RecordingMenu& room = AddScreen("Room", UIMenuBase::MenuType::Room);
  room.Setup();
  hub().PushMenu(&room, true);
  hub().ShowToast(ToastType::Tips3, "是否离开房间？", -1, Ok());
  // Drops what the setup and the push recorded, so that the list holds only what closing the toast
  // causes.
  calls.clear();
  PressText("取消");
  Advance(0.5f);
  EXPECT_EQ(calls, std::vector<std::string>{"Room.Resume"});
  EXPECT_EQ(ok, 0);
}

TEST_F(ToastTest, TheBackKeyCancelsAQuestion) {
  hub().ShowToast(ToastType::TipsOkCancel, "继续上次的游戏？", -1, Ok(), Cancel());
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  Advance(0.5f);
  EXPECT_EQ(cancel, 1);
  EXPECT_FALSE(Open());
}

TEST_F(ToastTest, TheHeadAndNameOfAFollowerShowAnEmptyNameKeepsTheLastOneAndAnUnknownHeadIsHeadZero) {
  const auto& heads = content::IconSet::Get().Heads();
  hub().ShowToast(ToastType::IdolTips, "我成为了你的粉丝！", 10);
  hub().SetToastExtra(2, "龙骑士");
  UIToastItem& panel = *toast().toastObjs[static_cast<size_t>(ToastType::IdolTips)];
  EXPECT_EQ(panel.imgHead->sprite.texture, heads[2].texture);
  EXPECT_EQ(panel.txtName->text, "龙骑士");
  hub().SetToastExtra(3, "");
  EXPECT_EQ(panel.imgHead->sprite.texture, heads[3].texture);
  EXPECT_EQ(panel.txtName->text, "龙骑士");
  for (int outside : {99, -1}) {  // no such head: head 0, not the last follower's
    // Head 3 is put back before each bad index. A call that merely kept the old picture would then
    // fail, even in the second round, when head 0 is already showing.
    hub().SetToastExtra(3, "");
    hub().SetToastExtra(outside, "");
    EXPECT_EQ(panel.imgHead->sprite.texture, heads[0].texture) << outside;
  }
}

TEST_F(ToastTest, EveryKindHasItsPanelAndAKindWithoutOneIsRefused) {
  EXPECT_EQ(toast().toastObjs.size(), static_cast<size_t>(kToastTypeCount));
  // Panels are indexed by the type's value, so the count itself is the first value without one.
  EXPECT_THROW(toast().ShowToast(static_cast<ToastType>(kToastTypeCount), "?", -1), std::invalid_argument);
}

TEST_F(ToastTest, InAMatchAQuestionFreesTheCursorUntilItIsAnsweredAndANoticeDoesNot) {
  GameManager::state = GameManager::GameState::Playing;
  engine::Object::Create("Controls").Add<DesktopControls>();
  Step();
  ASSERT_TRUE(engine::Input::Get().CursorLocked()) << "playing captures the cursor";
  hub().ShowToast(ToastType::Tips1, "阿木进入了房间", 3);
  Step();
  EXPECT_TRUE(engine::Input::Get().CursorLocked()) << "a notice in the corner leaves it captured";
  hub().ShowToast(ToastType::Tips3, "您是房主，离开后房间将解散，确定要离开吗？", -1, Ok(), Cancel());
  Step();
  EXPECT_FALSE(engine::Input::Get().CursorLocked()) << "the question's buttons take the pointer";
  PressText("确定");
  EXPECT_EQ(ok, 1) << "the press reached the button";
  Advance(1);
  EXPECT_TRUE(engine::Input::Get().CursorLocked()) << "answered, the match takes the cursor back";
  // The state is static and outlives the fixture, so it must not stay at Playing for the next
  // test.
  GameManager::state = GameManager::GameState::Loading;
}

}  // namespace
}  // namespace borl::test
