// The revive offer as the match builds it: its countdown by kind of match, the give-up label, exactly one
// outcome for each opening, and the boosts bought with videos. Videos are answered as the phone answers them.
#include <gtest/gtest.h>

#include "content/screens/ToastScreen.h"
#include "content/screens/revive/ReviveScreen.h"
#include "core/match/GameManager.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "online/room/ServerGameConfig.h"
#include "platform/sdk/SDK.h"
#include "player/PlayerManager.h"
#include "support/EngineTest.h"
#include "ui/hub/UIManager.h"
#include "ui/revive/UIMenuRevive.h"

namespace borl {
namespace {

// A phone that takes every call, so a video waits for the answer the test gives.
class QuietPhone : public engine::PhoneSide {
 public:
  bool HasClass(std::string_view) override { return true; }
  // Each static call answers with an activity and each activity call with an empty value. Neither
  // reports a video result, so nothing is decided until a test calls ADCallBackCS.
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view, engine::PhoneArgs) override { return {}; }
};

class ReviveTest : public test::EngineTest {
 protected:
  // The settings are static and are reset before anything reads them. The phone is registered
  // before the SDK is touched, and the UI stays inactive while it is built, so the hub has its
  // shakeRoot and screens by the time it goes active.
  void SetUp() override {
    EngineTest::SetUp();
    ServerGameConfig::ins() = ServerGameConfig{};
    ServerGameConfig::ins().mRemoteMode = false;
    GameManager::gameSettings = GameSettings();
    runtime().Service<engine::PhoneBridge>().Register(std::make_shared<QuietPhone>());
    SDK::Instance();
    engine::Object& ui = engine::Object::Create("UI");
    ui.SetActive(false);
    ui.Add<engine::ui::Canvas>();
    engine::Object& shakeRoot = engine::ui::kit::Element(ui, "Shake Root");
    engine::ui::RectTransform::Of(shakeRoot).Fill();
    revive = &content::BuildReviveScreen(shakeRoot);
    content::BuildToastScreen(shakeRoot);
    auto& hub = ui.Add<UIManager>();
    hub.shakeRoot = &engine::ui::RectTransform::Of(shakeRoot);
    ui.SetActive(true);
    Step();
  }
  // Players and settings are static and would carry over into the next test; the players are
  // dropped before the base class takes the engine down, as they refer to its objects.
  void TearDown() override {
    GameManager::players.clear();
    GameManager::hasSettings = false;
    GameManager::gameSettings = GameSettings();
    ServerGameConfig::ins() = ServerGameConfig{};
    EngineTest::TearDown();
  }

  // The callbacks only count, so a test can tell a missing outcome from a doubled one.
  void Open() {
    revive->SetCallBack([this] { ++revived; }, [this] { ++gaveUp; });
    UIManager::Instance()->AddOverlayMenu(revive);
  }
  /// One player of the match, standing or dead.
  void AddPlayer(int32_t id, bool dead) {
    auto& o = engine::Object::Create("Player" + std::to_string(id));
    o.Add<PlayerManager>().dead = dead;
    GameManager::players[id] = o;
  }
  std::string GiveUpText() const { return revive->text->text; }

  UIMenuRevive* revive = nullptr;
  int revived = 0;
  int gaveUp = 0;
};

// A countdown of 0 means that there is none: creative and versus offer boosts and leave the player
// time to decide. Online, a standing teammate shortens the offer from 30 seconds to 10, and with
// nobody standing the network tips appear and the panel changes height.
TEST_F(ReviveTest, TheCountdownAndWhatShowsFollowTheKindOfMatch) {
  struct Case {
    const char* what;
    bool online;
    GameSettings::GameMode mode;
    bool teammateStands;
    float countdown;
    bool boosts;
    bool netTips;
  };
  const Case cases[] = {
      {"online, a teammate stands", true, GameSettings::GameMode::Survival, true, 10, false, false},
      {"online, nobody stands", true, GameSettings::GameMode::Survival, false, 30, false, true},
      {"local survival", false, GameSettings::GameMode::Survival, false, 30, false, false},
      {"local creative", false, GameSettings::GameMode::Creative, false, 0, true, false},
      {"local versus", false, GameSettings::GameMode::Versus, false, 0, true, false},
  };
  GameManager::hasSettings = true;  // a hub of a running match, not a test match of its own
  engine::Object::Create("GameManager").Add<GameManager>();
  for (const Case& c : cases) {
    // One screen and one player table serve all the cases; without clearing, the teammate of the
    // first case would still stand in the second.
    GameManager::players.clear();
    AddPlayer(0, true);
    if (c.teammateStands) AddPlayer(1, false);
    ServerGameConfig::ins().mRemoteMode = c.online;
    GameManager::gameSettings.gameMode = c.mode;
    Open();
    EXPECT_FLOAT_EQ(revive->curReviveTime, c.countdown) << c.what;
    EXPECT_EQ(revive->item1->ActiveSelf(), c.boosts) << c.what;
    EXPECT_EQ(revive->itemBottom->ActiveSelf(), c.boosts) << c.what;
    EXPECT_EQ(revive->item2->ActiveSelf(), !c.boosts) << c.what;
    EXPECT_EQ(revive->netTips->ActiveSelf(), c.netTips) << c.what;
    EXPECT_FLOAT_EQ(revive->rectRevive->anchoredPosition.y,
                    c.netTips ? UIMenuRevive::kPanelHeightWithTips : UIMenuRevive::kPanelHeight)
        << c.what;
    // The screen is taken off the hub directly and its countdown zeroed, so no case ends in a
    // decision. The check after the loop confirms that none was counted as giving up.
    UIManager::Instance()->RemoveOverlayMenu(revive, false);
    revive->curReviveTime = 0;
  }
  EXPECT_EQ(gaveUp, 0);
}

TEST_F(ReviveTest, TheCountdownCountsDownOnRealTimeAndGivesUpOnceWhenItLandsOnZero) {
  Open();  // a local survival match
  ASSERT_FLOAT_EQ(revive->curReviveTime, UIMenuRevive::kLongCountdown);
  // With the scale at 0 scaled time stops, so the label can only move if the countdown runs on
  // unscaled time.
  engine::Time::SetScale(0);  // the match stands still behind the offer
  Step(1, 0.25f);
  // 30 less 0.25 is 29.75, and the label drops the fraction.
  EXPECT_EQ(GiveUpText(), "放弃（29）");
  // Steps of a quarter second land on exactly 0 at the end.
  Step(118, 0.25f);
  // After 119 steps 29.75 seconds are gone. The remaining 0.25 already reads as 0 but must not yet
  // give up; the next step lands on 0 and does. Quarters are exact in binary, so no rounding moves
  // that step.
  EXPECT_EQ(GiveUpText(), "放弃（0）");
  EXPECT_EQ(gaveUp, 0);
  Step(1, 0.25f);
  EXPECT_EQ(gaveUp, 1);
  EXPECT_EQ(revived, 0);
  EXPECT_FALSE(UIManager::Instance()->IsOverlayMenu(revive));
  // The countdown stays at 0 from here on, and that must not fire the callback again.
  Step(10, 0.25f);
  EXPECT_EQ(gaveUp, 1);
  // The scale is global and this fixture's TearDown does not reset it.
  engine::Time::SetScale(1);
}

TEST_F(ReviveTest, AWatchedVideoRevivesWithoutGivingUp) {
  Open();
  revive->OnClickBtn();
  EXPECT_FLOAT_EQ(revive->curReviveTime, 0) << "the countdown stops while the video plays";
  // "1" is the phone's answer for a video watched to the end, "0" for one that was not.
  SDK::Instance().ADCallBackCS("1");
  EXPECT_EQ(revived, 1);
  EXPECT_EQ(gaveUp, 0);
  EXPECT_FALSE(UIManager::Instance()->IsOverlayMenu(revive));
}

// The answer arrives after the player has already given up. It must be dropped, or one opening
// would have two outcomes.
TEST_F(ReviveTest, GivingUpWhileTheVideoPlaysIsTheOnlyOutcome) {
  Open();
  revive->OnClickBtn();
  revive->UIResponse_Close();
  SDK::Instance().ADCallBackCS("1");
  EXPECT_EQ(gaveUp, 1);
  EXPECT_EQ(revived, 0);
}

TEST_F(ReviveTest, AVideoNotWatchedLeavesTheOfferWithoutACountdown) {
  Open();
  revive->OnClickBtn();
  SDK::Instance().ADCallBackCS("0");
  // Fifty seconds pass, more than the longest countdown, so a countdown that had started again
  // would have given up by now.
  Step(5, 10);
  EXPECT_EQ(revived + gaveUp, 0);
  EXPECT_TRUE(UIManager::Instance()->IsOverlayMenu(revive));
  revive->UIResponse_Close();
  EXPECT_EQ(gaveUp, 1);
}

// The number in the store key is the boost's index, the same one OnClickStatusAd and texts use.
// One charge plus three makes four, and boost 1, which has no stored value, stays at x0.
TEST_F(ReviveTest, ABoostBoughtByVideoAddsThreeCharges) {
  auto& store = runtime().Service<engine::KeyValueStore>();
  store.SetInt("statusItems2", 1);
  // The mode is set before opening, because the boosts are offered in creative and versus but not
  // in survival.
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Creative;
  Open();
  EXPECT_EQ(revive->texts[2]->text, "x1");
  revive->OnClickStatusAd(2);
  SDK::Instance().ADCallBackCS("1");
  EXPECT_EQ(store.GetInt("statusItems2"), 4);
  EXPECT_EQ(revive->texts[2]->text, "x4");
  EXPECT_EQ(revive->texts[1]->text, "x0");
  EXPECT_EQ(revived + gaveUp, 0) << "buying a boost decides nothing";
}

}  // namespace
}  // namespace borl
