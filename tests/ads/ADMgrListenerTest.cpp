// The ad event listener: it logs every ad event, runs a pending show pass once after more than a second, and
// drains reward requests one per 0.7 s.
#include <gtest/gtest.h>

#include "ads/AdMediationTest.h"

namespace borl {
namespace {

// This fixture only gives the tests their own suite name. The manager, the listener, the clock
// helpers and the log search come from AdMediationTest. Each test sets up the listener, moves time
// by small amounts around a limit and checks the state on both sides of it.
class ADMgrListenerTest : public test::AdMediationTest {};

TEST_F(ADMgrListenerTest, APendingPassRunsOnceAfterMoreThanASecondFromItsLastRegistration) {
  std::vector<std::pair<int, bool>> runs;
  listener->Register([&](bool isShow) { runs.emplace_back(1, isShow); });
  Advance(0.5f);
  listener->Register([&](bool isShow) { runs.emplace_back(2, isShow); });  // replaces the first
  // At this point 1.4 s have passed since the first registration but only 0.9 s since the second,
  // so a time kept from the first would already have run the pass.
  Advance(0.9f);
  EXPECT_TRUE(runs.empty()) << "timed from the second registration";
  Advance(0.2f);
  EXPECT_EQ(runs, (std::vector<std::pair<int, bool>>{{2, false}}));
  Advance(3.0f);
  EXPECT_EQ(runs.size(), 1U);

  listener->Register([&](bool) { runs.emplace_back(3, false); });
  listener->Clear();
  Advance(2.0f);
  EXPECT_EQ(runs.size(), 1U) << "a cleared pass never runs";
}

TEST_F(ADMgrListenerTest, RewardRequestsLeaveInOrderOnePerPace) {
  listener->RequestReward(EADSDKType::CSJReward);
  listener->RequestReward(EADSDKType::LGReward);
  listener->RequestReward(EADSDKType::MomoAdVideo);
  // Copies the queue so that its order, and not only its length, can be compared.
  auto queued = [&] { return std::vector<EADSDKType>(listener->_requestQueue.begin(), listener->_requestQueue.end()); };
  Advance(0.65f);
  EXPECT_EQ(queued().size(), 3U);
  Advance(0.1f);
  EXPECT_EQ(queued(), (std::vector<EADSDKType>{EADSDKType::LGReward, EADSDKType::MomoAdVideo}));
  // The total is now 1.35 s, short of two paces of 0.7 s. The next 0.15 s brings it to 1.5 s and
  // the second request leaves.
  Advance(0.6f);
  EXPECT_EQ(queued().size(), 2U) << "each removal starts the pace again";
  Advance(0.15f);
  EXPECT_EQ(queued(), std::vector<EADSDKType>{EADSDKType::MomoAdVideo});
  Advance(0.75f);
  EXPECT_TRUE(queued().empty());
}

TEST_F(ADMgrListenerTest, EveryEventIsLoggedUntilTheListenerIsGone) {
  mgr->TriggerADShow(EADSDKType::XMNative, "hello");
  mgr->TriggerADComplete(EADSDKType::CSJReward, "ADVideoComplete");
  mgr->TriggerADSkiped(EADSDKType::KSReward, "");
  EXPECT_TRUE(Logged("OnADShow:XMNative Msg:hello"));
  EXPECT_TRUE(Logged("OnADComplete:CSJReward Msg:ADVideoComplete"));
  EXPECT_TRUE(Logged("OnADSkiped:KSReward Msg:"));

  listener->Destroy();
  Step();
  // Raised through the manager, which is still there, so the absent log line shows that the
  // listener no longer hears events.
  mgr->TriggerADClicked(EADSDKType::GDTBanner, "gone");
  EXPECT_FALSE(Logged("OnADClicked:GDTBanner"));
  EXPECT_FALSE(ADMgrListener::Instance());
}

}  // namespace
}  // namespace borl
