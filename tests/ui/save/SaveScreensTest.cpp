// The save-slot, start-bonus and locked-mode screens as the menu builds them: which slot each use may pick,
// the labels, the question before a stored slot is overwritten, continuing a slot as a lone game, the bonus
// counters and their ad buttons, and the locked-mode notice that counts ads and minutes and closes itself.
#include <gtest/gtest.h>

#include "content/screens/ToastScreen.h"
#include "content/screens/save/SaveScreens.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "online/room/ServerGameConfig.h"
#include "platform/sdk/SDK.h"
#include "support/EngineTest.h"
#include "ui/hub/UIManager.h"
#include "ui/save/UIMenuBornAd.h"
#include "ui/save/UIMenuLockTips.h"
#include "ui/save/UIMenuSave.h"
#include "ui/toast/UIMenuToast.h"

namespace borl {
namespace {

// A phone that takes every call, so a video waits for the answer the test gives.
class QuietPhone : public engine::PhoneSide {
 public:
  bool HasClass(std::string_view) override { return true; }
  // The returned activity only gives the bridge something to call; a video's result comes solely
  // from the ADCallBackCS calls in the tests.
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view, engine::PhoneArgs) override { return {}; }
};

// A fixed description that a save made during the test cannot produce, so comparing with it tells
// whether a slot was overwritten.
constexpr const char* kStored = "2024年01月05日  13:04:05 生存模式 简单难度";

class SaveScreensTest : public test::EngineTest {
 protected:
  // Both configurations are static, so each test starts from defaults and sets only what it needs.
  // The screens and the hub's shakeRoot are in place before the UI goes active.
  void SetUp() override {
    EngineTest::SetUp();
    ServerGameConfig::ins() = ServerGameConfig{};
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
    runtime().Service<engine::PhoneBridge>().Register(std::make_shared<QuietPhone>());
    SDK::Instance();
    engine::Object& ui = engine::Object::Create("UI");
    ui.SetActive(false);
    ui.Add<engine::ui::Canvas>();
    engine::Object& shakeRoot = engine::ui::kit::Element(ui, "Shake Root");
    engine::ui::RectTransform::Of(shakeRoot).Fill();
    save = &content::BuildSaveScreen(shakeRoot);
    bonus = &content::BuildBornAdScreen(shakeRoot);
    lock = &content::BuildLockTipsScreen(shakeRoot);
    content::BuildToastScreen(shakeRoot);
    auto& hub = ui.Add<UIManager>();
    hub.shakeRoot = &engine::ui::RectTransform::Of(shakeRoot);
    ui.SetActive(true);
    Step();
  }
  void TearDown() override {
    ServerGameConfig::ins() = ServerGameConfig{};
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
    EngineTest::TearDown();
  }

  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
  UIManager& Hub() { return *UIManager::Instance(); }
  void Open(UIMenuBase& menu) { Hub().AddOverlayMenu(&menu); }
  bool IsOpen(UIMenuBase& menu) { return Hub().IsOverlayMenu(&menu); }
  // Slots are numbered from 1 in the store but from 0 on the screen: Stored(1) fills the autosave
  // on button 0, and Stored(3) fills button 2. Only the description is written, which is enough
  // for the screen to treat the slot as filled.
  void Stored(int slot) { Store().SetString(PlayerDataManager::SaveTimeKey(slot), kStored); }
  /// A watched video, as the phone reports it.
  void Watched() { SDK::Instance().ADCallBackCS("1"); }
  static bool Shown(const engine::ui::Text& text) { return text.GetObject().ActiveSelf(); }
  // The counter is a label on its button, and hiding the button leaves the label's own flag alone,
  // so the parent is asked.
  static bool ButtonShown(const engine::ui::Text& counter) { return counter.GetObject().Parent()->ActiveSelf(); }

  UIMenuSave* save = nullptr;
  UIMenuBornAd* bonus = nullptr;
  UIMenuLockTips* lock = nullptr;
};

// SetTypeId comes before opening, since the use decides the first selection: button 1 for saving,
// button 0 for continuing. A refused click leaves the selection where it was.
TEST_F(SaveScreensTest, EachUseOfTheSaveScreenPicksOnlyItsSlots) {
  // This is button 2, so continuing may pick it while button 1 stays empty.
  Stored(3);
  save->SetTypeId(UIMenuSave::kSave);
  Open(*save);
  EXPECT_EQ(save->curSelect, 1) << "saving starts on 存档一";
  save->OnClickButton(0);
  EXPECT_EQ(save->curSelect, 1) << "the autosave cannot be chosen for saving";
  save->OnClickButton(2);
  EXPECT_EQ(save->curSelect, 2);
  // The selected label alone takes the on-colour, so the previous choice must have lost it.
  EXPECT_EQ(save->texts[2]->color, engine::ui::palette::kOnColor);
  EXPECT_NE(save->texts[1]->color, engine::ui::palette::kOnColor);
  Hub().RemoveOverlayMenu(save, false);

  save->SetTypeId(UIMenuSave::kContinue);
  Open(*save);
  EXPECT_EQ(save->curSelect, 0);
  save->OnClickButton(1);
  EXPECT_EQ(save->curSelect, 0) << "an empty slot cannot be continued";
  save->OnClickButton(2);
  EXPECT_EQ(save->curSelect, 2);
}

// A label is the slot's title, a line break, and then either the stored description or the words
// for an empty slot.
TEST_F(SaveScreensTest, LabelsShowTheStoredDescriptionOrThatTheSlotIsEmpty) {
  Stored(1);
  Open(*save);
  EXPECT_EQ(save->texts[0]->text, std::string("自动存档\n") + kStored);
  EXPECT_EQ(save->texts[1]->text, "存档一\n暂无存档");
  EXPECT_EQ(save->texts[2]->text, "存档二\n暂无存档");
}

TEST_F(SaveScreensTest, SavingOverAStoredSlotAsksFirstAndAnEmptySlotDoesNot) {
  // The screen hands the saving to this component, so it has to exist in the scene before OK is
  // clicked.
  engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  auto* toast = Hub().GetMenu<UIMenuToast>(UIMenuBase::MenuType::Toast);
  save->SetTypeId(UIMenuSave::kSave);
  Open(*save);
  save->OnClickOK();
  EXPECT_FALSE(IsOpen(*toast)) << "an empty slot is saved at once";
  // Store slot 2 is button 1, the one selected when saving starts.
  EXPECT_TRUE(UIMenuSave::HoldsRun(2));
  EXPECT_NE(save->texts[1]->text, "存档一\n暂无存档") << "the label shows the new save";
  EXPECT_TRUE(IsOpen(*save)) << "the screen stays open after saving";

  // The known description replaces the one just saved, so that both answers to the question can be
  // checked against it.
  Stored(2);
  save->OnClickOK();
  ASSERT_TRUE(IsOpen(*toast));
  EXPECT_EQ(toast->typeId, ToastType::Tips3);
  // The toast's callbacks are called directly, with the type it was opened for, in place of a
  // press on its buttons.
  toast->onClickClose(static_cast<int>(ToastType::Tips3));
  EXPECT_EQ(Store().GetString(PlayerDataManager::SaveTimeKey(2)), kStored) << "declining leaves the slot as it was";
  EXPECT_EQ(save->curSelect, 1);

  save->OnClickOK();
  ASSERT_TRUE(IsOpen(*toast));
  toast->onClickOK(static_cast<int>(ToastType::Tips3));
  EXPECT_NE(Store().GetString(PlayerDataManager::SaveTimeKey(2)), kStored) << "agreeing saves over it";
  EXPECT_EQ(save->curSelect, 1);
}

// Continuing is a lone game, so it must switch off the remote mode and empty the event prefix. A
// click on an empty slot must leave both as they are and keep the screen open.
TEST_F(SaveScreensTest, ContinuingAStoredSlotPlaysItAloneAndAnEmptyOneDoesNothing) {
  engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
  ServerGameConfig::ins().mRemoteMode = true;  // left on by an earlier online session
  ServerGameConfig::ins().mEvent = "Net_";
  save->SetTypeId(UIMenuSave::kContinue);
  Open(*save);
  save->OnClickOK();
  EXPECT_TRUE(IsOpen(*save)) << "nothing is stored in the autosave";
  EXPECT_TRUE(ServerGameConfig::ins().mRemoteMode);

  Stored(3);
  save->OnClickButton(2);
  save->OnClickOK();
  EXPECT_FALSE(IsOpen(*save));
  EXPECT_FALSE(ServerGameConfig::ins().mRemoteMode);
  EXPECT_EQ(ServerGameConfig::ins().mEvent, "");
}

TEST_F(SaveScreensTest, ABonusShowsItsCounterUntilItsVideosAreWatched) {
  // The list is indexed by bonus number, so bonus 1 needs one video and bonus 3 needs three.
  ConfigDyncmicClient::ins.initGameAdTimes = std::vector<int>{0, 1, 2, 3};
  bonus->SetType(UIMenuBornAd::kSurvival);
  Open(*bonus);
  EXPECT_EQ(bonus->adTexts[1]->text, "观看广告 0/1");
  EXPECT_TRUE(ButtonShown(*bonus->adTexts[1]));
  EXPECT_FALSE(Shown(*bonus->texts[1]));
  EXPECT_EQ(bonus->adTexts[3]->text, "观看广告 0/3");

  bonus->OnClickAdButton(1);
  Watched();
  // The key holds the mode and then the bonus: 0_1 is bonus 1 in survival. With one of one
  // watched, the button gives way to the bonus text.
  EXPECT_EQ(Store().GetInt("initGameAdTimes0_1"), 1);
  EXPECT_FALSE(ButtonShown(*bonus->adTexts[1]));
  EXPECT_TRUE(Shown(*bonus->texts[1]));

  bonus->OnClickAdButton(2);
  SDK::Instance().ADCallBackCS("0");  // not watched to the end
  EXPECT_EQ(Store().GetInt("initGameAdTimes0_2"), 0);
  // Bonus 1 was watched in mode 0, so the count for the same bonus in mode 2 must still be 0.
  EXPECT_EQ(Store().GetInt("initGameAdTimes2_1"), 0) << "each mode counts its own";
}

// The list ends at index 1, so bonuses 2 and 3 lie past its end. They must show neither button nor
// text, as showing the text would present them as earned.
TEST_F(SaveScreensTest, ABonusMissingFromTheConfigurationIsLeftOut) {
  ConfigDyncmicClient::ins.initGameAdTimes = std::vector<int>{0, 1};
  bonus->SetType(UIMenuBornAd::kCreative);
  Open(*bonus);
  EXPECT_TRUE(ButtonShown(*bonus->adTexts2[1]));
  for (int i : {2, 3}) {
    EXPECT_FALSE(ButtonShown(*bonus->adTexts2[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(Shown(*bonus->texts2[static_cast<size_t>(i)])) << i;
  }
  Hub().RemoveOverlayMenu(bonus, false);
  // Now there is no list at all, which must hide bonus 1 as well. The screen is opened again so
  // that it reads the changed configuration.
  ConfigDyncmicClient::ins.initGameAdTimes.reset();
  Open(*bonus);
  EXPECT_FALSE(ButtonShown(*bonus->adTexts2[1]));
}

// SetType alone switches the panels, without opening the screen. Mode 1 has no panel of its own
// and shows the notice instead.
TEST_F(SaveScreensTest, OnlyTheRunModesPanelShows) {
  struct Case {
    int mode;
    bool survival;
    bool creative;
  };
  for (Case c : {Case{0, true, false}, Case{1, false, false}, Case{2, false, true}}) {
    bonus->SetType(c.mode);
    EXPECT_EQ(bonus->GetObject().Find("Wrapper/BackGround/Image")->ActiveSelf(), c.survival) << c.mode;
    EXPECT_EQ(bonus->GetObject().Find("Wrapper/BackGround/Image2")->ActiveSelf(), c.creative) << c.mode;
    EXPECT_EQ(bonus->noBonus->ActiveSelf(), !c.survival && !c.creative) << "a mode without bonuses says so";
  }
}

// A mode can be unlocked by ads or by play time, and the notice tracks both. Here the play time
// never reaches its goal, so the ads alone must open the mode.
TEST_F(SaveScreensTest, TheLockNoticeCountsAdsAndMinutesAndClosesOnTheLastAd) {
  auto& config = ConfigDyncmicClient::ins;
  config.EnableLockMode = std::vector<bool>{true, true, false};
  config.lockModeAdTimes = std::vector<int>{3, 3, 3};
  config.lockModeAdMinutes = std::vector<int>{30, 30, 30};
  // Play time is stored in seconds: 12 * 60 is twelve minutes, which leaves 18 of the 30 in the
  // tip.
  Store().SetFloat("GameTime_2_0", 12 * 60);  // twelve minutes of Creative on Easy
  lock->SetMode(0);
  Open(*lock);
  EXPECT_EQ(lock->Txt_btn->text, "观看广告解锁 (0/3)");
  EXPECT_EQ(lock->Txt_tips->text, "游玩休闲模式30分钟解锁该模式\n（还差18分钟）");
  EXPECT_FALSE(Shown(*lock->Txt_locked));
  for (int ad = 1; ad <= 2; ++ad) {
    lock->OnClickAdButton();
    Watched();
  }
  EXPECT_EQ(lock->Txt_btn->text, "观看广告解锁 (2/3)");
  // Two of three ads are not enough, so the notice must still be open before the last one.
  EXPECT_TRUE(IsOpen(*lock));
  lock->OnClickAdButton();
  Watched();
  EXPECT_FALSE(IsOpen(*lock));
  EXPECT_EQ(Store().GetInt("lockModeAdTimes_0"), 3);
  // The notice going away is not proof enough; the lock itself has to read the stored count of 3
  // as unlocked.
  EXPECT_FALSE(PlayerDataManager::IsLockedMode(0));
}

TEST_F(SaveScreensTest, AModeTheConfigurationDoesNotDescribeIsNotExplained) {
  // One entry describes mode 0 only, so index 1 is past the end of the list.
  ConfigDyncmicClient::ins.lockModeAdTimes = std::vector<int>{3};
  lock->SetMode(1);
  Open(*lock);
  // The notice gets a frame in which to take itself off the hub.
  Step();
  EXPECT_FALSE(IsOpen(*lock));
}

}  // namespace
}  // namespace borl
