// The login against a realm and gate of the test's own: the first and the reconnect login, the realm's
// refusals, the address override, what is sent and what is never logged; the heartbeat's rhythm, its overdue
// log, the disconnect it raises, and the quiet of a Dispose; the send gate and the messages behind it.
#include "online/login/LoginHelper.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/system/DeviceIdentifier.h"
#include "engine/system/LaunchConfig.h"
#include "engine/ui/Driver.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Server.h"
#include "online/bus/MsgListener.h"
#include "online/client/OnlineEvents.h"
#include "online/client/OnlineStartup.h"
#include "online/client/Session.h"
#include "online/login/GlobalDefine.h"
#include "online/login/HeartBeatComponent.h"
#include "online/login/LoopbackOnline.h"
#include "online/login/SceneGameLogin.h"
#include "online/protocol/Frame.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"
#include "online/room/ServerGameConfig.h"
#include "platform/location/LocationHelp.h"
#include "ui/HubFixture.h"

namespace borl::test {
namespace {

using engine::ui::Driver;

// The first login test searches the whole log for this text, so it has to be something no log line
// contains by chance.
constexpr const char* kPassword = "314159";
/// A frame's time while a test waits on the sockets: the virtual clock barely moves.
constexpr float kWaitFrame = 1e-4f;

// The three arguments of one login callback, kept together so that a test can compare a whole
// call, or a whole list of calls, with one expectation.
struct Outcome {
  LoginResult result;
  LoginType type;
  int32_t code;
  bool operator==(const Outcome&) const = default;
};

// The fixture joins the interface hub, the online client and a loopback server in one process.
// Both sides exchange real socket traffic while the virtual clock moves only as a test steps it,
// so timing rules can be checked exactly and network waits cost almost no game time.
class OnlineTest : public HubTest {
 protected:
  // The server is a member and so exists before this runs, which is why its realm address can go
  // into the configuration here. Every login of a test then ends up at that server unless the test
  // changes the address.
  void SetUp() override {
    HubTest::SetUp();
    StartHub();
    engine::Object::Create("OnlineClient").Add<OnlineStartup>();
    ClientStaticConfig::ins() = {server.RealmAddress(), kPassword};
    // TearDown builds a second callback from the same object and method to remove this one, so the
    // two expressions have to stay alike.
    MsgListener::AddListener(ListenerType::NetDisconnect, EventCallBack<BusArg>(*this, &OnlineTest::Disconnected));
    clientEvent = OnlineEvents::Add(OnlineEvents::kNetDisconnect, [this] {
      // The client's own event comes first, while the push bus has not yet taken the link down.
      if (disconnects == 0) ++clientDisconnects;
    });
  }
  // Both listeners go before the login helper is reset, so a disconnect raised by the reset can no
  // longer count against this fixture or reach it while it is being destroyed.
  void TearDown() override {
    OnlineEvents::Remove(clientEvent);
    MsgListener::RemoveListener(ListenerType::NetDisconnect, EventCallBack<BusArg>(*this, &OnlineTest::Disconnected));
    LoginHelper::ResetForTest();
    ClientStaticConfig::ins() = {};
    HubTest::TearDown();
  }

  void Disconnected(const BusArg&) { ++disconnects; }

  /// Steps frames of almost no time until `done` holds or a few real seconds have passed.
  bool WaitFor(const std::function<bool()>& done) {
    // The limit is real time because the virtual clock is nearly still: with at least 1 ms of
    // sleep a frame, five seconds make at most about 5000 frames, or 0.5 s of game time. That is
    // well short of the three seconds between heartbeats, so waiting does not trigger one by
    // itself.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < until) {
      Step(1, kWaitFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The condition is asked once more, so success in the last frame before the limit still
    // counts. It runs many times and should have no side effects.
    return done();
  }
  /// Lets the sockets settle for a moment while frames run: for what must NOT arrive.
  void Settle() {
    // At most about 150 frames fit in here, or 0.015 s of game time, so timers that are not
    // already due stay quiet.
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(150);
    while (std::chrono::steady_clock::now() < until) {
      Step(1, kWaitFrame);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Each call is appended rather than overwriting the last, so a callback that fires twice shows
  // up as a second entry. The callback holds this fixture and must not outlive it.
  LoginHelper::LoginCallBack Record() {
    return [this](LoginResult r, LoginType t, int32_t c) { outcomes.push_back({r, t, c}); };
  }
  /// Runs one login to its end.
  Outcome LogIn(LoginType type = LoginType::Login) {
    // Earlier outcomes are kept, so the end of this login is recognised by the list growing and
    // not by it being non-empty.
    size_t before = outcomes.size();
    if (type == LoginType::Login) {
      LoginHelper::ins().OnLoginAsync(Record());
    } else {
      LoginHelper::ins().OnReconnectLoginAsync(Record());
    }
    EXPECT_TRUE(WaitFor([&] { return outcomes.size() > before; }));
    // A timeout has already failed the expectation above without leaving the function. With
    // nothing recorded at all, code 99 is returned, which no test expects, so the caller's
    // comparison fails as well.
    return outcomes.empty() ? Outcome{LoginResult::ERROR, type, 99} : outcomes.back();
  }
  size_t Count(uint16_t opcode) const { return server.Messages(opcode).size(); }
  template <class M>
  M Last(uint16_t opcode) const {
    // The result is a copy, so it stays valid after this list is gone. With no such message a
    // default one is returned, and the caller's field checks fail instead of reading past an empty
    // list.
    auto found = server.Messages(opcode);
    if (found.empty()) return M{};
    // The cast is not checked at run time: the opcode passed in has to be the one that belongs to
    // M.
    return static_cast<const M&>(*found.back().message);
  }
  int OverdueLogs() const {
    int count = 0;
    // The comparison yields 0 or 1, so each log line counts once however often the text occurs in
    // it.
    for (auto& line : LogLines()) count += line.find(HeartBeatComponent::kLostLog) != std::string::npos;
    return count;
  }

  // One server lasts for the whole test, so its link and message counts add up over all logins and
  // are not reset by LoginHelper::ResetForTest.
  LoopbackOnline server;
  std::vector<Outcome> outcomes;
  int disconnects = 0;
  int clientDisconnects = 0;
  OnlineEvents::Token clientEvent = 0;
};

// --- the login ---

TEST_F(OnlineTest, TheFirstLoginGoesThroughTheRealmToTheGateAndStartsTheHeartbeat) {
  auto& online = ServerGameConfig::ins();
  LoginHelper::ins().OnLoginAsync(Record());
  // Checked before any frame runs: the flag has to be up as soon as the call returns, not when the
  // first socket answers.
  EXPECT_TRUE(online.mConnecting);
  ASSERT_TRUE(WaitFor([&] { return !outcomes.empty(); }));

  // Comparing the whole list also proves that the callback came exactly once up to this point.
  EXPECT_EQ(outcomes, (std::vector<Outcome>{{LoginResult::OK, LoginType::Login, 0}}));
  EXPECT_TRUE(online.mConnect && online.mLogin);
  EXPECT_FALSE(online.mConnecting);
  EXPECT_TRUE(HeartBeatComponent::Instance);
  std::string device = engine::DeviceIdentifier(runtime()).Value();
  auto login = Last<proto::C2R_Login>(OuterOpcode::C2R_Login);
  EXPECT_EQ(login.account(), device);
  EXPECT_EQ(login.password(), kPassword);
  EXPECT_EQ(login.devversion(), 0.0f);
  EXPECT_EQ(Last<proto::C2G_LoginGate>(OuterOpcode::C2G_LoginGate).key(), LoopbackOnline::kKey);
  // The server may notice the closing later than the client reports success, so this count is
  // waited for and not read at once.
  EXPECT_TRUE(WaitFor([&] { return server.RealmLinksClosedByClient() == 1; }));
  EXPECT_TRUE(Logged("登陆gate成功!"));
  // The account sent to the realm is the device identifier, so it is kept out of the log just as
  // the password is.
  for (auto& line : LogLines()) {
    EXPECT_EQ(line.find(kPassword), std::string::npos) << line;
    EXPECT_EQ(line.find(device), std::string::npos) << line;
  }
}

TEST_F(OnlineTest, AFailedLoginCallsBackOnceClosesTheRealmLinkAndKeepsTheFlags) {
  struct Case {
    const char* what;
    LoopbackOnline::Script script;
    int32_t code;
    int gateLinks;
  };
  // Only the version refusal hands its code through: a realm result of -1 arrives as -1, while
  // realm error 5 and an unreachable gate both arrive as 0. In the last case the realm does
  // answer, but the address it gives leads nowhere, so no gate link is counted there either.
  const Case cases[] = {
      {"version refused", {.realmResult = -1}, -1, 0},
      {"realm error", {.realmError = 5}, 0, 0},
      {"gate unreachable", {.gateAddress = "127.0.0.1:1"}, 0, 0},
  };
  int realmLinks = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.SetScript(c.script);
    outcomes.clear();
    // Without the reset the second case would no longer be a first login and would fail for that
    // reason instead of the scripted one.
    LoginHelper::ResetForTest();
    EXPECT_EQ(LogIn(), (Outcome{LoginResult::ERROR, LoginType::Login, c.code}));
    // A second callback could arrive late, so the count is checked only after the sockets have had
    // time to deliver one.
    Settle();
    EXPECT_EQ(outcomes.size(), 1u);
    EXPECT_FALSE(ServerGameConfig::ins().mConnecting);
    EXPECT_FALSE(ServerGameConfig::ins().mLogin);
    EXPECT_FALSE(HeartBeatComponent::Instance);
    EXPECT_EQ(server.GateLinks(), c.gateLinks);
    // Every case reaches the realm once, and the server's count runs on, so the expected number of
    // closed links is 1, 2 and then 3.
    ++realmLinks;
    EXPECT_TRUE(WaitFor([&] { return server.RealmLinksClosedByClient() == realmLinks; }));
  }
}

TEST_F(OnlineTest, ASecondFirstLoginFailsAndAReconnectAfterDisposeSucceeds) {
  ASSERT_EQ(LogIn(), (Outcome{LoginResult::OK, LoginType::Login, 0}));
  auto& online = ServerGameConfig::ins();
  // With both flags down, the error that follows cannot come from a login that still counts as
  // present.
  online.mConnect = online.mLogin = false;
  LoginHelper::ins().Dispose();
  EXPECT_EQ(LogIn(), (Outcome{LoginResult::ERROR, LoginType::Login, 0}));

  EXPECT_EQ(LogIn(LoginType::ReconnectLogin), (Outcome{LoginResult::OK, LoginType::ReconnectLogin, 0}));
  EXPECT_TRUE(Logged("重登陆gate成功!"));
  EXPECT_TRUE(online.mConnect && online.mLogin);
  // One link belongs to the first login and one to the reconnect, so the refused login in between
  // never got as far as the gate.
  EXPECT_EQ(server.GateLinks(), 2);
  EXPECT_TRUE(WaitFor([&] { return server.GateLinksClosedByClient() == 1; }));  // the first, by Dispose
}

TEST_F(OnlineTest, TheAddressOverrideReplacesTheConfiguredRealmForThisAndLaterLogins) {
  // Nothing answers at the configured address, so a successful login proves that the override was
  // used.
  ClientStaticConfig::ins().GameServerAdress = "127.0.0.1:1";
  ServerGameConfig::ins().mLoginIP = server.RealmAddress();
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  LoginHelper::ins().Dispose();
  // The override is gone before the reconnect, which can still find the realm because the first
  // login wrote the address into the static configuration.
  ServerGameConfig::ins().mLoginIP.clear();
  EXPECT_EQ(LogIn(LoginType::ReconnectLogin).result, LoginResult::OK);
  EXPECT_EQ(ClientStaticConfig::ins().GameServerAdress, server.RealmAddress());
}

// --- the heartbeat ---

TEST_F(OnlineTest, AHeartbeatStartsThreeSecondsAfterTheLastStartedOrAtOnceAfterALateAnswer) {
  // The server holds its heartbeat answers back until ReleaseHeartBeats, so the test decides how
  // late each one is.
  server.SetScript({.answerHeartBeats = false});
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  Advance(3.1f, 0.05f);
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2R_HeartBeat) == 1; }));

  // Answered after 1 s: the next one starts 3 s after the first, not 3 s after the answer.
  Advance(1, 0.05f);
  server.ReleaseHeartBeats();
  ASSERT_TRUE(WaitFor([&] { return !HeartBeatComponent::Instance->HeartBeatLock; }));
  // The ping is measured on the virtual clock: the answer was held for one advanced second, and
  // the frames spent waiting on sockets add almost nothing.
  EXPECT_NEAR(HeartBeatComponent::Ping, 1.0f, 0.1f);
  // This makes 1 + 1.8 = 2.8 s since the first heartbeat was seen, still under three, so no second
  // one may be out.
  Advance(1.8f, 0.05f);
  Settle();
  EXPECT_EQ(Count(OuterOpcode::C2R_HeartBeat), 1u);
  // Now 3.1 s have passed since the first heartbeat but only about 2.1 s since its answer, so a
  // second one here shows that the interval runs from start to start.
  Advance(0.3f, 0.05f);
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2R_HeartBeat) == 2; }));

  // Answered after 4 s: the next one starts in the first frame after the answer.
  Advance(4, 0.05f);
  // More than three seconds have gone by, yet no further heartbeat starts while one is still
  // unanswered.
  EXPECT_EQ(Count(OuterOpcode::C2R_HeartBeat), 2u);
  server.ReleaseHeartBeats();
  // The wait adds less than 0.5 s of game time, so the third heartbeat cannot be the result of
  // another three-second pause.
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2R_HeartBeat) == 3; }));
  EXPECT_EQ(disconnects, 0);
}

TEST_F(OnlineTest, AnUnansweredHeartbeatIsLoggedAsOverdueEveryFiveSecondsAndRaisesNothing) {
  server.SetScript({.answerHeartBeats = false});
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  Advance(3.05f, 0.05f);
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2R_HeartBeat) == 1; }));
  // Twelve seconds pass the five and ten second marks but not fifteen, hence two overdue logs.
  Advance(12, 0.05f);
  EXPECT_EQ(OverdueLogs(), 2);
  EXPECT_EQ(disconnects, 0);
  EXPECT_TRUE(ServerGameConfig::ins().mLogin);
}

TEST_F(OnlineTest, ALinkTheServerDropsRaisesOneDisconnectAndThePrompt) {
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  server.DropGateLinks();
  // The client's socket gets time to see the closing first. The disconnect itself is raised by the
  // next heartbeat, which is why three more seconds are advanced afterwards.
  Settle();
  Advance(3.1f, 0.05f);
  ASSERT_TRUE(WaitFor([&] { return disconnects == 1; }));
  // Ten seconds would hold several more heartbeats, so a component that kept running would raise
  // the disconnect again.
  Advance(10, 0.05f);
  EXPECT_EQ(disconnects, 1);
  EXPECT_EQ(clientDisconnects, 1) << "the online client's own event is raised once, before the push";
  // The interface hub's answer: offline, heartbeat gone, and a prompt that stays until answered.
  EXPECT_FALSE(ServerGameConfig::ins().mLogin);
  EXPECT_FALSE(HeartBeatComponent::Instance);
  EXPECT_NE(Driver::FindByText("与服务器断开连接，请重试"), nullptr);
}

TEST_F(OnlineTest, DisposeWithAHeartbeatOutRaisesNoDisconnect) {
  server.SetScript({.answerHeartBeats = false});
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  Advance(3.05f, 0.05f);
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2R_HeartBeat) == 1; }));
  LoginHelper::ins().Dispose();
  ASSERT_TRUE(WaitFor([&] { return server.GateLinksClosedByClient() == 1; }));
  // The same twelve seconds gave two overdue logs in the test above. Finding none here shows that
  // the pending heartbeat ended with Dispose and does not run on in the background.
  Advance(12, 0.05f);
  EXPECT_EQ(disconnects, 0);
  EXPECT_EQ(clientDisconnects, 0);
  EXPECT_EQ(OverdueLogs(), 0);
}

// --- the send gate ---

TEST_F(OnlineTest, TheSendGateDecidesInItsOrderAndTearsDownALinkThatIsNotLoggedIn) {
  // The first flag is the argument of checkNetWork and the next six are written into
  // ServerGameConfig. The last two are the expected answer and whether the gate link is closed on
  // the way.
  struct Case {
    const char* what;
    bool check, remote, reconnect, connecting, stop, connect, login;
    bool allowed;
    bool tornDown;
  };
  // Each refusing row but the last has the link connected and logged in, so the one flag it is
  // about must cause the refusal. Rows two and three differ only in the argument: a local match is
  // refused when an online one is asked for and passes otherwise.
  const Case cases[] = {
      {"online match, logged in", true, true, false, false, false, true, true, true, false},
      {"local match asks for an online one", true, false, false, false, false, true, true, false, false},
      {"local match, any match will do", false, false, false, false, false, true, true, true, false},
      {"a reconnect is wanted", false, true, true, false, false, true, true, false, false},
      {"a login runs", false, true, false, true, false, true, true, false, false},
      {"maintenance", false, true, false, false, true, true, true, false, false},
      {"connected, not logged in", false, true, false, false, false, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoginHelper::ResetForTest();
    // The cases write the flags directly, so they are put back to their defaults before the next
    // login.
    ServerGameConfig::ins() = ServerGameConfig{};
    ASSERT_EQ(LogIn().result, LoginResult::OK);
    auto& online = ServerGameConfig::ins();
    // The flags are changed after a real login, so there is an open link and a running heartbeat
    // for the gate to leave alone or tear down.
    online.mRemoteMode = c.remote;
    online.mReConnect = c.reconnect;
    online.mConnecting = c.connecting;
    online.mStopServer = c.stop;
    online.mConnect = c.connect;
    online.mLogin = c.login;
    EXPECT_EQ(LoginHelper::ins().checkNetWork(c.check), c.allowed);
    EXPECT_EQ(online.mConnect, c.tornDown ? false : c.connect);
    EXPECT_EQ(static_cast<bool>(HeartBeatComponent::Instance), !c.tornDown);
    // The session can still be asked for after the teardown; it then reports itself closed.
    EXPECT_EQ(LoginHelper::GateSession()->IsClosed(), c.tornDown);
  }
}

// --- what is sent ---

TEST_F(OnlineTest, ALocalMatchLetsThroughOnlyWhatNeedsNoOnlineMatch) {
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  ServerGameConfig::ins().mRemoteMode = false;
  auto& helper = LoginHelper::ins();
  helper.sendChatMsg(0, "大家好", 0, 0);
  helper.StartMatch(0, 0, "阿木", 0);
  helper.SendLocalGameState(50);
  helper.sendPlayerName("阿木");
  helper.sendPlayerHeadIndex(3);
  helper.SendTeamBrocast(TeamBrocastType::Pet, 2);
  // This is the last message expected to pass. The team broadcast is called after it and could
  // arrive later, so the counts of refused messages are read only after settling as well.
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2G_ChangeAvatar) == 1; }));
  Settle();
  EXPECT_EQ(Last<proto::C2G_SyncLocalGameState>(OuterOpcode::C2G_SyncLocalGameState).state(), 50);
  EXPECT_EQ(Last<proto::C2G_Rename>(OuterOpcode::C2G_Rename).name(), "阿木");
  EXPECT_EQ(Last<proto::C2G_ChangeAvatar>(OuterOpcode::C2G_ChangeAvatar).avatarid(), 3);
  for (uint16_t refused : {OuterOpcode::C2G_TalkTo, OuterOpcode::C2G_StartMatch, OuterOpcode::C2G_GateTeamBrocast})
    EXPECT_EQ(Count(refused), 0u) << refused;
  EXPECT_TRUE(Logged("SendTeamBrocast NetWork is not Connect!!!"));
}

TEST_F(OnlineTest, InAnOnlineMatchEachOperationSendsItsMessageWithItsFields) {
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  auto& helper = LoginHelper::ins();
  // The payload contains zero bytes on purpose, to show that the relay treats it as binary and
  // does not stop at the first zero.
  helper.SendBrocastMsg(9001, {0x04, 0, 0, 0, 0x21, 0, 0, 0}, 1);
  helper.SendPlayerDeathStatus(5, 6, KillerType::Fall);
  helper.SendMultiPassTime(2.5f, {{11, 2}, {12, 0}, {13, 1}});
  helper.sendLoadSceneOver(3);
  helper.LeaveGame();
  helper.sendPlayerLeaveTeam();
  // The message sent last is the one waited for; the checks below rely on one link delivering in
  // order, so that all earlier messages are there too.
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2G_PlayerLeaveGateTeam) == 1; }));

  auto relay = Last<proto::C2C_Actor_Brocast>(OuterOpcode::C2C_Actor_Brocast);
  EXPECT_EQ(relay.accountid(), 9001);
  EXPECT_EQ(relay.channel(), 1);
  // The length is given because a string built from the literal alone would end at the first zero,
  // after one byte instead of eight.
  EXPECT_EQ(relay.info(), std::string("\x04\0\0\0\x21\0\0\0", 8));
  auto death = Last<proto::C2MP_Actor_Killed>(OuterOpcode::C2MP_Actor_Killed);
  EXPECT_EQ(death.killtype(), static_cast<int32_t>(KillerType::Fall));
  // Neither size can be negative, so a sum of zero means that both lists are empty.
  EXPECT_EQ(death.iparams_size() + death.fparams_size(), 0);
  auto pass = Last<proto::C2G_SyncMultiPassTime>(OuterOpcode::C2G_SyncMultiPassTime);
  ASSERT_EQ(pass.gamers_size(), 3);
  EXPECT_EQ(pass.gamers(1).accountid(), 12);
  EXPECT_EQ(pass.gamers(2).deadtime(), 1);
  EXPECT_EQ(Last<proto::C2MP_Actor_LoadSceneOver_Ntt>(OuterOpcode::C2MP_Actor_LoadSceneOver_Ntt).mapid(), 3);
  EXPECT_EQ(Count(OuterOpcode::C2G_LeaveGame_NttReq), 1u);
}

TEST_F(OnlineTest, ARelayFrameTooLargeForOneMessageIsRefusedToTheSender) {
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  // The payload alone already fills the largest body, so the account and channel beside it push
  // the message over the limit.
  std::vector<uint8_t> frame(Frame::kMaxBody, 0);
  EXPECT_THROW(LoginHelper::ins().SendBrocastMsg(9001, frame, 1), SessionError);
  frame.resize(SteamPacketManager::kMaxFrameBytes);
  // The smallest 64-bit number takes ten bytes as a protobuf varint, the longest there is, so the
  // largest relay frame is tried here with the longest account id.
  LoginHelper::ins().SendBrocastMsg(std::numeric_limits<int64_t>::min(), frame, 1);
  // A count of one also shows that the refused frame was not sent.
  EXPECT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2C_Actor_Brocast) == 1; }));
}

TEST_F(OnlineTest, TheAnswersOfFollowUnfollowAndJoinBecomeToasts) {
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  struct Case {
    const char* what;
    std::function<void()> send;
    int32_t result;
    const char* toast;  // nullptr: none
  };
  auto& helper = LoginHelper::ins();
  // A result with its own meaning gets its own text, such as -3 for a full list, while others like
  // -5 fall into a general text with the number appended. Zero is success and opens no toast.
  const Case cases[] = {
      {"follow, own list full", [&] { helper.MakeFriend(8); }, -3, "您关注的好友已满，无法添加更多的玩家了！"},
      {"follow, other error", [&] { helper.MakeFriend(8); }, -5, "关注玩家失败，error:-5"},
      {"follow, done", [&] { helper.MakeFriend(8); }, 0, nullptr},
      {"unfollow fails", [&] { helper.RemoveFriend(8); }, -1, "取消关注失败，error:-1"},
      {"join, full", [&] { helper.JoinTeam(1, 2); }, -1, "房间已满，无法加入！"},
      {"join, gone", [&] { helper.JoinTeam(1, 2); }, -2, "房间已失效，无法加入！"},
      {"join, done", [&] { helper.JoinTeam(1, 2); }, 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A toast left by the previous case could otherwise satisfy the search or break the check that
    // none is shown.
    hub().RemoveAllOverlayMenu(false);
    server.SetScript({.requestResult = c.result});
    size_t before = server.Messages().size();
    c.send();
    ASSERT_TRUE(WaitFor([&] { return server.Messages().size() > before; }));
    // The wait above ends when the server has the request; its answer still has to travel back
    // before a toast can appear.
    Settle();
    if (c.toast) {
      EXPECT_NE(Driver::FindByText(c.toast), nullptr);
    } else {
      EXPECT_FALSE(hub().IsOverlayMenu(&toast()));
    }
  }
  EXPECT_TRUE(Logged("JoinTeam:-2"));
  EXPECT_TRUE(Logged("JoinTeam:0"));
}

TEST_F(OnlineTest, TheRelayCarriesFramesBothWaysThroughThePacketManager) {
  ASSERT_EQ(LogIn().result, LoginResult::OK);
  engine::Object::Create("SteamPacketManager").Add<SteamPacketManager>();
  Step();
  constexpr uint64_t kMember = 9001;
  SteamLobby::ownAccountId = 7;
  // Frames carry account ids, while packet handlers take client slots. This entry is what turns
  // sender 9001 into slot 2 further down.
  SteamLobby::steamIdToClientId = {{kMember, 2}};
  LocalClient::serverOwner = true;
  std::vector<int32_t> from;
  Server::PacketHandlers.Add(6, [&](int32_t slot, Packet&) { from.push_back(slot); });

  Packet ping;
  ping.Write(int32_t{6});
  // Written after the content, since the length is not known before.
  ping.WriteLength();
  SteamPacketManager::SendPacket(kMember, ping, GameP2PSend::Reliable, SteamPacketManager::NetworkChannel::ToClient);
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2C_Actor_Brocast) == 1; }));
  EXPECT_EQ(Last<proto::C2C_Actor_Brocast>(OuterOpcode::C2C_Actor_Brocast).accountid(), 9001);

  proto::C2C_Actor_Brocast pushed;
  pushed.set_accountid(kMember);
  pushed.set_channel(1);
  // The temporary from CloneBytes lives until the end of this statement, and the string copies the
  // bytes before that.
  pushed.set_info(std::string(reinterpret_cast<const char*>(ping.CloneBytes().data()), ping.Length()));
  server.PushToGate(pushed);
  EXPECT_TRUE(WaitFor([&] { return from.size() == 1; }));
  EXPECT_EQ(from, std::vector<int32_t>{2});
  // These are statics that outlast the fixture, so they are cleared here to keep later tests from
  // starting as a server owner with a known member.
  LocalClient::serverOwner = false;
  SteamLobby::steamIdToClientId.clear();
  SteamLobby::ownAccountId = 0;
}

// --- the login controller ---

class LoginSceneTest : public OnlineTest {
 protected:
  void SetUp() override {
    OnlineTest::SetUp();
    // The created object owns the component; this is a plain pointer to it.
    login = &engine::Object::Create("SceneGameLogin").Add<SceneGameLogin>();
  }
  bool LoadingShown() { return hub().IsOverlayMenu(hub().GetMenu(UIMenuBase::MenuType::Loading)); }
  void Press(const char* text) {
    // The frame before lets a newly opened prompt appear before it is searched, and the frame
    // after lets the click take effect.
    Step();
    Driver::Click(Driver::Find(text));
    Step();
  }

  SceneGameLogin* login = nullptr;
  int continued = 0;
};

TEST_F(LoginSceneTest, ASuccessRunsTheStoredContinuationOnceAndOnlyAReconnectHidesTheCover) {
  hub().SetLoadingUI(true);
  login->LoginOK(LoginResult::OK, LoginType::Login, 0);
  EXPECT_TRUE(LoadingShown());

  login->startLogin([this] { ++continued; });
  // The handler is called directly, with no login behind it. This success hides the cover and uses
  // up the continuation, so the next one finds none and the count stays at 1.
  login->LoginOK(LoginResult::OK, LoginType::ReconnectLogin, 0);
  EXPECT_FALSE(LoadingShown());
  login->LoginOK(LoginResult::OK, LoginType::Login, 0);
  EXPECT_EQ(continued, 1);
}

TEST_F(LoginSceneTest, AFailureClosesTheLinkAndPromptsUntilAnswered) {
  struct Case {
    const char* what;
    LoginType type;
    int32_t code;
    const char* prompt;
    bool quits;
  };
  const Case cases[] = {
      {"link lost", LoginType::ReconnectLogin, 0, SceneGameLogin::kConnectionLost, false},
      {"version refused", LoginType::Login, -1, SceneGameLogin::kVersionRefused, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LoginHelper::ResetForTest();
    // A real login comes first so that there is an open link for the failure to close.
    ASSERT_EQ(LogIn().result, LoginResult::OK);
    hub().SetLoadingUI(true);
    login->LoginOK(LoginResult::ERROR, c.type, c.code);
    EXPECT_FALSE(LoadingShown());
    EXPECT_FALSE(ServerGameConfig::ins().mConnect || ServerGameConfig::ins().mLogin);
    EXPECT_TRUE(LoginHelper::GateSession()->IsClosed());
    // Five seconds show that the prompt does not close by itself.
    Advance(5);
    ASSERT_NE(Driver::FindByText(c.prompt), nullptr);
    Press("确定");
    EXPECT_EQ(runtime().QuitRequested(), c.quits);
    // The answer to a lost link asks for a reconnect, while the answer to a refused version quits
    // and must not ask for one.
    EXPECT_EQ(ServerGameConfig::ins().mReConnect, !c.quits);
    ServerGameConfig::ins().mReConnect = false;
  }
}

TEST_F(LoginSceneTest, OnlyALoginThePlayerAskedForTurnsAFailureIntoAPrompt) {
  server.SetScript({.realmError = 5});
  ASSERT_TRUE(login->Login());
  // The flag going down marks the end of the failed attempt, since this login shows nothing that
  // could be waited for.
  ASSERT_TRUE(WaitFor([] { return !ServerGameConfig::ins().mConnecting; }));
  Settle();
  EXPECT_EQ(Driver::FindByText(SceneGameLogin::kConnectionLost), nullptr);

  // Storing a continuation is what marks the login as the player's own, and so makes the next
  // failure visible.
  login->startLogin([this] { ++continued; });
  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([] { return Driver::FindByText(SceneGameLogin::kConnectionLost) != nullptr; }));

  // The player's retry is a reconnect through the same controller, which then runs the continuation.
  server.SetScript({});
  Press("确定");
  ASSERT_TRUE(ServerGameConfig::ins().mReConnect);
  // The prompt's answer only raises the flag here. The test takes it down and starts the login
  // itself.
  ServerGameConfig::ins().mReConnect = false;
  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([&] { return continued == 1; }));
  EXPECT_TRUE(ServerGameConfig::ins().mLogin);
}

TEST_F(LoginSceneTest, CancellingTheLostLinkPromptRetriesWithoutAskingAgain) {
  // A server that stays down must not hold the player in the prompt: OK retries and asks again, cancel retries
  // silently and forgets the room the player wanted.
  server.SetScript({.realmError = 5});
  login->startLogin([this] { ++continued; });
  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([] { return Driver::FindByText(SceneGameLogin::kConnectionLost) != nullptr; }));
  Press("确定");
  Advance(1);  // the answered prompt shrinks away
  ASSERT_EQ(Driver::FindByText(SceneGameLogin::kConnectionLost), nullptr);
  ServerGameConfig::ins().mReConnect = false;
  ASSERT_TRUE(login->Login());
  // The prompt comes back without a second startLogin: OK keeps the player's request alive.
  ASSERT_TRUE(WaitFor([] { return Driver::FindByText(SceneGameLogin::kConnectionLost) != nullptr; }));

  Press("取消");
  ASSERT_TRUE(ServerGameConfig::ins().mReConnect);
  ServerGameConfig::ins().mReConnect = false;
  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([] { return !ServerGameConfig::ins().mConnecting; }));
  Advance(1);
  EXPECT_EQ(Driver::FindByText(SceneGameLogin::kConnectionLost), nullptr);

  // Once the server is back a later login is silent too and opens nothing.
  server.SetScript({});
  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  Settle();
  // Cancel dropped the continuation, so even a login that succeeds does not run it.
  EXPECT_EQ(continued, 0);
}

TEST_F(LoginSceneTest, WhatWaitsForThePlayersDataRunsOnceItIsPushedForTheCurrentLogin) {
  int ran = 0;
  ASSERT_TRUE(login->Login());
  // Registered while the login is still running, so it has to wait for the push.
  login->WhenPlayerData([&] { ++ran; });
  ASSERT_TRUE(WaitFor([&] { return ran == 1; }));
  login->WhenPlayerData([&] { ++ran; });
  // No frame has run since the call, so the callback was run inside it.
  EXPECT_EQ(ran, 2);  // pushed already

  // A new login waits for a push of its own, which this server no longer sends.
  server.SetScript({.pushPlayerData = false});
  ServerGameConfig::ins().mConnect = ServerGameConfig::ins().mLogin = false;
  ASSERT_TRUE(login->Login());
  login->WhenPlayerData([&] { ++ran; });
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  Settle();
  EXPECT_EQ(ran, 2);
  // The third callback is still waiting; abandoning drops it, while the late data below is still
  // noted as arrived.
  login->Abandon();
  proto::G2C_SyncPlayerData late;
  server.PushToGate(late);
  ASSERT_TRUE(WaitFor([&] { return login->PlayerDataArrived(); }));
  EXPECT_EQ(ran, 2);
}

TEST_F(LoginSceneTest, EachLoginSendsTheLastFixAgainSoOneThatCameWhileTheLinkWasDownIsNotLost) {
  auto& location = engine::Object::Create("LocationManager").Add<LocationHelp>();
  Step();
  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  Advance(SceneGameLogin::kLocationDelay + 0.5f);  // the location service starts after the first login
  // The text holds latitude first and longitude after the separator.
  location.OnLocationComplete("31.25#121.5");
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2G_SyncLocation) == 1; }));

  // The link drops; the next fix finds no server to take it.
  server.DropGateLinks();
  Settle();
  Advance(3.1f, 0.05f);  // the next heartbeat finds the link gone
  ASSERT_TRUE(WaitFor([] { return !ServerGameConfig::ins().mLogin; }));
  ServerGameConfig::ins().mReConnect = false;
  // With the link down this fix cannot be sent, but it replaces the first one as the fix the next
  // login sends.
  location.OnLocationComplete("30.5#114.25");
  Settle();
  ASSERT_EQ(Count(OuterOpcode::C2G_SyncLocation), 1u);

  ASSERT_TRUE(login->Login());
  ASSERT_TRUE(WaitFor([&] { return Count(OuterOpcode::C2G_SyncLocation) == 2; }));
  auto sent = Last<proto::C2G_SyncLocation>(OuterOpcode::C2G_SyncLocation);
  // Both numbers have an exact binary form, so plain equality holds without a tolerance.
  EXPECT_EQ(sent.lat(), 30.5);
  EXPECT_EQ(sent.lng(), 114.25);
  Settle();
  EXPECT_EQ(Count(OuterOpcode::C2G_SyncLocation), 2u) << "once for each login";
}

TEST_F(LoginSceneTest, AnAbandonedLoginOpensNothingAndWithoutARealmNoneStarts) {
  login->startLogin([this] { ++continued; });
  ASSERT_TRUE(login->Login());
  login->Abandon();
  // Abandoning does not stop the login, which still completes; it only keeps the result from
  // opening anything.
  ASSERT_TRUE(WaitFor([] { return ServerGameConfig::ins().mLogin; }));
  Settle();
  EXPECT_EQ(continued, 0);

  LoginHelper::ins().Dispose();
  ServerGameConfig::ins() = ServerGameConfig{};
  ClientStaticConfig::ins().GameServerAdress.clear();
  EXPECT_FALSE(login->Login());
  Settle();
  // The one link is from the login above: without an address, Login returns false and opens no
  // connection.
  EXPECT_EQ(server.RealmLinks(), 1);
}

TEST(GlobalDefineTest, TheConfigurationUrlsCarryTheVersionAndTheSource) {
  // The host is given with its closing slash, because the expected URLs show the path being joined
  // on directly.
  engine::LaunchConfig::Get().Set(GlobalDefine::kConfigHostSetting, "https://config.example/");
  EXPECT_EQ(GlobalDefine::GetClientDynamicConfigUrl(),
            "https://config.example/ClientConfig/0.00/ClientDynamicConfig_0.json");
  EXPECT_EQ(GlobalDefine::GetClientStaticConfigUrl(),
            "https://config.example/ClientConfig/0.00/ClientStaticConfig_0.json");
  // The launch configuration is shared by the whole process, so the setting is removed for the
  // tests that follow.
  engine::LaunchConfig::Get().Erase(GlobalDefine::kConfigHostSetting);
}

}  // namespace
}  // namespace borl::test
