// The interface hub: registration, the overlay list and the stack with their suspend and resume calls, the
// back key, the three server pushes, the screen shake, and the online countdowns it drives.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Kit.h"
#include "online/bus/MsgListener.h"
#include "online/room/ServerGameConfig.h"
#include "ui/HubFixture.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;
using Calls = std::vector<std::string>;

// Both screens claim the type Save. The hub keeps the first, and the single Setup call shows that
// it never touched the second. A notice screen is registered as well, although this test adds
// none, and it starts hidden.
TEST_F(HubTest, TheFirstScreenOfATypeIsRegisteredAndTheSecondLeftAlone) {
  AddScreen("First", MenuType::Save);
  RecordingMenu& second = AddScreen("Second", MenuType::Save, true);
  StartHub();
  EXPECT_EQ(hub().GetMenu(MenuType::Save)->Name(), "First");
  EXPECT_EQ(calls, Calls{"First.Setup"});
  EXPECT_TRUE(second.GetObject().ActiveSelf());  // neither set up nor hidden
  EXPECT_NE(hub().GetMenu(MenuType::Toast), nullptr);
  EXPECT_FALSE(hub().GetMenu(MenuType::Toast)->GetObject().ActiveSelf());
}

// There are two ways to get null: no screen has the type, or the registered one is not of the
// class asked for. Each writes its own log line, and the last check shows the same typed lookup
// succeeding when the class matches.
TEST_F(HubTest, AMissingOrMistypedScreenIsLoggedAndNull) {
  AddScreen("Save", MenuType::Save);
  StartHub();
  EXPECT_EQ(hub().GetMenu(MenuType::Role), nullptr);
  EXPECT_TRUE(Logged("Menu Role could not be found"));
  EXPECT_EQ(hub().GetMenu<UIMenuToast>(MenuType::Save), nullptr);
  EXPECT_TRUE(Logged("Cannot cast menu type!"));
  EXPECT_NE(hub().GetMenu<UIMenuToast>(MenuType::Toast), nullptr);
}

TEST_F(HubTest, OverlaysSuspendTheOneBelowAndAnOpenOneIsNotOpenedAgain) {
  RecordingMenu& a = AddScreen("A", MenuType::Rank);
  RecordingMenu& b = AddScreen("B", MenuType::Pet);
  StartHub();
  // Drops the Setup calls made while the hub started, so the list compared below holds only what
  // opening the overlays caused.
  calls.clear();
  hub().AddOverlayMenu(&a);
  hub().AddOverlayMenu(&b);
  hub().AddOverlayMenu(&a);  // already open: neither initialised nor moved to the top
  // The lower screen is suspended before the new one is initialised. The third call adds nothing,
  // not even a Resume for A.
  EXPECT_EQ(calls, (Calls{"A.Init", "A.Suspend", "B.Init"}));
  EXPECT_EQ(hub().GetCurrentMenu(), &b);
  EXPECT_EQ(hub().menuOverlays.size(), 2u);
  // A suspended overlay stays active and visible, unlike a screen covered on the stack.
  EXPECT_TRUE(a.GetObject().ActiveSelf() && b.GetObject().ActiveSelf());
}

TEST_F(HubTest, RemovingAMiddleOverlayResumesTheCurrentOne) {
  RecordingMenu& a = AddScreen("A", MenuType::Rank);
  RecordingMenu& b = AddScreen("B", MenuType::Pet);
  RecordingMenu& c = AddScreen("C", MenuType::Feedback);
  StartHub();
  hub().AddOverlayMenu(&a);
  hub().AddOverlayMenu(&b);
  hub().AddOverlayMenu(&c);
  calls.clear();
  hub().RemoveOverlayMenu(&b, true);
  // C was on top all along and had not been suspended, yet it gets a Resume. A screen's Resume
  // therefore has to cope with coming without a Suspend before it.
  EXPECT_EQ(calls, (Calls{"B.Cleanup", "C.Resume"}));
  EXPECT_FALSE(b.GetObject().ActiveSelf());
  hub().RemoveOverlayMenu(&b, true);  // not open: nothing
  EXPECT_EQ(calls.size(), 2u);
  hub().RemoveAllOverlayMenu(false);
  EXPECT_EQ(hub().GetCurrentMenu(), nullptr);
}

TEST_F(HubTest, AnOverlayOverAStackedScreenResumesItWhenItCloses) {
  RecordingMenu& room = AddScreen("Room", MenuType::Room);
  RecordingMenu& chat = AddScreen("Chat", MenuType::Chat);
  StartHub();
  // The stack and the overlay list are separate, and a screen is in one or the other. While an
  // overlay is open it counts as the current menu, ahead of the top of the stack.
  hub().PushMenu(&room, true);
  hub().AddOverlayMenu(&chat);
  EXPECT_EQ(hub().GetCurrentMenu(), &chat);
  EXPECT_TRUE(hub().IsMenu(&room) && hub().IsOverlayMenu(&chat) && !hub().IsMenu(&chat));
  calls.clear();
  // Closing from the screen itself takes it out of the overlay list. With no overlay left, the top
  // of the stack becomes current and is resumed.
  chat.UIResponse_Close();
  EXPECT_EQ(calls, (Calls{"Chat.Cleanup", "Room.Resume"}));
  EXPECT_EQ(hub().GetCurrentMenu(), &room);
}

TEST_F(HubTest, TheStackSuspendsHidesAndResumesItsTop) {
  RecordingMenu& first = AddScreen("First", MenuType::Room);
  RecordingMenu& second = AddScreen("Second", MenuType::Save);
  StartHub();
  calls.clear();
  // Popping an empty stack only logs. It makes no screen calls, so the list compared further down
  // starts with First.Init.
  hub().PopMenu(true);
  EXPECT_TRUE(Logged("No menus in the stack to pop!"));
  hub().PushMenu(&first, true);
  // Pushing with true hides the screen below as well as suspending it. The pop that follows has to
  // show it again before it can be used.
  hub().PushMenu(&second, true);
  EXPECT_FALSE(first.GetObject().ActiveSelf());
  EXPECT_EQ(hub().GetNumMenusInStack(), 2);
  second.UIResponse_Close();  // pops itself
  EXPECT_TRUE(first.GetObject().ActiveSelf());
  // The closing screen is cleaned up before the one below is resumed, so the two are never live
  // together.
  EXPECT_EQ(calls, (Calls{"First.Init", "First.Suspend", "Second.Init", "Second.Cleanup", "First.Resume"}));
  hub().PushMenu(&second, false);
  calls.clear();
  hub().PopAllMenus();
  // Emptying the stack goes from the top down. First is cleaned up directly, because resuming it
  // just to close it would be wasted work.
  EXPECT_EQ(calls, (Calls{"Second.Cleanup", "First.Cleanup"}));  // never resumed
  EXPECT_EQ(hub().GetNumMenusInStack(), 0);
}

TEST_F(HubTest, TheBackKeyClosesTheCurrentScreenOnceAndNoticesLetItThrough) {
  RecordingMenu& a = AddScreen("A", MenuType::Rank);
  RecordingMenu& b = AddScreen("B", MenuType::Pet);
  StartHub();
  hub().AddOverlayMenu(&a);
  hub().AddOverlayMenu(&b);
  // The tap is only injected here; the hub reacts to it in the frame that Step runs.
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(hub().IsOverlayMenu(&b));
  EXPECT_TRUE(hub().IsOverlayMenu(&a));  // one press, one screen

  // A notice on top takes no key: the screen under it closes.
  hub().ShowToast(ToastType::Tips2, "制作材料不足！");
  // The notice is now the top overlay, but the key passes it and closes A, while the notice itself
  // stays open.
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_FALSE(hub().IsOverlayMenu(&a));
  EXPECT_TRUE(hub().IsOverlayMenu(&toast()));
}

TEST_F(HubTest, TheLoadingCurtainTakesTheBackKeyAndStays) {
  RecordingMenu& a = AddScreen("A", MenuType::Rank);
  StartHub();
  hub().AddOverlayMenu(&a);
  // The curtain is an overlay too, placed above A. Unlike a notice it uses up the key, so neither
  // it nor the screen below closes, and only SetLoadingUI(false) takes it away.
  hub().SetLoadingUI(true);
  engine::Input::Get().InjectKeyTap(engine::KeyCode::Escape);
  Step();
  EXPECT_TRUE(hub().IsOverlayMenu(hub().GetMenu(MenuType::Loading)));
  EXPECT_TRUE(hub().IsOverlayMenu(&a));
  hub().SetLoadingUI(false);
  EXPECT_EQ(hub().GetCurrentMenu(), &a);
}

TEST_F(HubTest, ALostConnectionInALocalGameIsDroppedSilently) {
  StartHub();
  auto& online = ServerGameConfig::ins();
  // Outside remote mode the match does not need the server, so the hub clears both flags and
  // leaves the player undisturbed.
  online.mRemoteMode = false;
  online.mConnect = online.mLogin = true;
  MsgListener::SendMessage(ListenerType::NetDisconnect);
  // Checked without a frame in between: the listener runs inside SendMessage.
  EXPECT_FALSE(online.mConnect || online.mLogin);
  EXPECT_FALSE(hub().IsOverlayMenu(&toast()));
}

TEST_F(HubTest, ALostConnectionOnlineOffersToReconnect) {
  StartHub();
  MsgListener::SendMessage(ListenerType::NetDisconnect);
  ASSERT_TRUE(hub().IsOverlayMenu(&toast()));
  EXPECT_EQ(toast().typeId, ToastType::Tips3);
  // The notice is already in the overlay list, but a frame has to pass before its texts and
  // buttons are looked up.
  Step();
  EXPECT_TRUE(std::ranges::count(engine::ui::Driver::VisibleTexts(), "与服务器断开连接，请重试"));
  engine::ui::Driver::Click(engine::ui::Driver::Find("确定"));
  Step();
  // Confirming asks for two things, a new connection and then a new match, since the loss ended
  // both.
  EXPECT_TRUE(ServerGameConfig::ins().mReConnect);
  EXPECT_TRUE(ServerGameConfig::ins().mAgainMatchGame);
}

TEST_F(HubTest, AKickOnlineAsksToMatchAgainAndKeepsTheConnection) {
  StartHub();
  ServerGameConfig::ins().mConnect = true;
  MsgListener::SendMessage(ListenerType::G2C_Actor_KickGamer_Ntt);
  ASSERT_TRUE(hub().IsOverlayMenu(&toast()));
  Step();
  // The refusing button is pressed on purpose: it asks for a new match as well. The connection is
  // still up after a kick, so no reconnect is requested.
  engine::ui::Driver::Click(engine::ui::Driver::Find("取消"));
  Step();
  EXPECT_TRUE(ServerGameConfig::ins().mAgainMatchGame);
  EXPECT_FALSE(ServerGameConfig::ins().mReConnect);
  EXPECT_TRUE(ServerGameConfig::ins().mConnect);
}

TEST_F(HubTest, AfterMaintenanceLaterDisconnectsAndKicksShowNothing) {
  StartHub();
  ServerGameConfig::ins().mLogin = ServerGameConfig::ins().mConnect = true;
  MsgListener::SendMessage(ListenerType::G2C_ForceUpdate);
  // This flag stays set after the push, and it is what keeps the later disconnect and kick quiet.
  EXPECT_TRUE(ServerGameConfig::ins().mStopServer);
  EXPECT_FALSE(ServerGameConfig::ins().mLogin || ServerGameConfig::ins().mConnect);
  Step();
  EXPECT_TRUE(std::ranges::count(engine::ui::Driver::VisibleTexts(), "服务器正在维护中，请稍后再试"));
  // Takes the maintenance notice away first, otherwise the check below could not tell it from a
  // new one.
  hub().RemoveAllOverlayMenu(false);
  MsgListener::SendMessage(ListenerType::NetDisconnect);
  MsgListener::SendMessage(ListenerType::G2C_Actor_KickGamer_Ntt);
  EXPECT_FALSE(hub().IsOverlayMenu(&toast()));

  // The flag does not silence the maintenance push itself, so a second one shows its notice again.
  MsgListener::SendMessage(ListenerType::G2C_ForceUpdate);
  Step();
  engine::ui::Driver::Click(engine::ui::Driver::Find("确定"));  // either answer quits
  Step();
  EXPECT_TRUE(runtime().QuitRequested());
}

TEST_F(HubTest, TheHubUnsubscribesWhenItGoes) {
  StartHub();
  EXPECT_EQ(MsgListener::ListenerCount(ListenerType::NetDisconnect), 1u);
  hub().GetObject().Destroy();
  // Destruction is finished in the next frame. A listener left behind after that would call into a
  // hub that no longer exists.
  Step();
  EXPECT_FALSE(MsgListener::HasKey(ListenerType::NetDisconnect));
  EXPECT_FALSE(MsgListener::HasKey(ListenerType::G2C_ForceUpdate));
}

TEST_F(HubTest, AShakeMovesTheRootAndComesHome) {
  StartHub();
  // The last argument is the length in seconds, so the 0.6 seconds advanced below outlast the
  // shake.
  hub().CameraShake(1.5f, 20, 0.5f);
  Step();
  EXPECT_GT(glm::length(hub().shakeRoot->anchoredPosition), 0.0f);
  EXPECT_LE(glm::length(hub().shakeRoot->anchoredPosition), 1.5f * RootShake::kUnitsPerMagnitude * 2.0f);
  Advance(0.6f);
  // Compared exactly: the end of a shake sets the position to zero, so repeated shakes cannot make
  // the interface drift.
  EXPECT_EQ(hub().shakeRoot->anchoredPosition, engine::Vec2(0));
  EXPECT_FALSE(hub().Shake().Running());
}

TEST_F(HubTest, AScreensWrapperZoomsInOnRealTime) {
  RecordingMenu& pet = AddScreen("Pet", MenuType::Pet);
  // The child has to exist under this name before the hub starts, because that is when a screen
  // picks up its wrapper. A screen without one keeps null there.
  engine::Object& wrapper = engine::ui::kit::Element(pet.GetObject(), "Wrapper");
  RecordingMenu& bare = AddScreen("Bare", MenuType::Rank);
  StartHub();
  ASSERT_TRUE(pet.wrapper);
  EXPECT_EQ(&pet.wrapper->GetObject(), &wrapper);
  EXPECT_FALSE(bare.wrapper);
  bare.ZoomInWrapper();  // no wrapper: nothing to do

  hub().AddOverlayMenu(&pet);
  // With the time scale at zero, game time stands still. The zoom finishes anyway, so screens can
  // open during a pause.
  runtime().SetTimeScale(0);
  pet.ZoomInWrapper();
  // The scale drops to zero within the call, before any frame, so the wrapper does not flash at
  // full size first.
  EXPECT_EQ(wrapper.transform().LocalScale(), engine::Vec3(0));
  Advance(UIMenuBase::kZoomSeconds + 0.05f);
  EXPECT_EQ(wrapper.transform().LocalScale(), engine::Vec3(1));
}

TEST_F(HubTest, TheHubCountsTheOnlineTimersDownOnRealTime) {
  StartHub();
  ServerGameConfig::ins().mRecruitTime = 1;
  runtime().SetTimeScale(0);  // a paused single-player match
  Advance(0.5f);
  EXPECT_NEAR(ServerGameConfig::ins().mRecruitTime, 0.5f, 0.05f);
  Advance(1);
  // One and a half seconds have passed on a timer of one. It stops at exactly zero instead of
  // running on to -0.5.
  EXPECT_EQ(ServerGameConfig::ins().mRecruitTime, 0.0f);
}

}  // namespace
}  // namespace borl::test
