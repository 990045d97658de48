// The login through the realm and the gate: keys, accounts, the pushes that follow, a second login, and the
// secrets that never reach the store or the log.
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/ServerTest.h"
#include "server/Store.h"

namespace borl::server::test {
namespace {

using LoginTest = ServerTest;

// Speaks to both ports by hand, because Login() already reads the pushes whose order is checked
// here. Expect takes the very next frame, so the answer, the player data and the friend data must
// come in just this order with nothing between them.
TEST_F(LoginTest, RealmHandsOutTheGateAndAKeyThenTheGatePushesAccountAndLists) {
  proto::R2C_Login realm = RealmLogin("device-a");
  EXPECT_EQ(realm.error(), 0);
  EXPECT_EQ(realm.result(), 0);
  EXPECT_NE(realm.key(), 0);
  EXPECT_EQ(realm.address(), fmt::format("127.0.0.1:{}", server->GateEndpoint().port()));

  auto gate = GateLink();
  proto::C2G_LoginGate login;
  login.set_rpcid(77);
  login.set_key(realm.key());
  gate->Send(login);
  auto answer = gate->Expect<proto::G2C_LoginGate>();
  EXPECT_EQ(answer.rpcid(), 77);
  EXPECT_EQ(answer.error(), 0);
  auto data = gate->Expect<proto::G2C_SyncPlayerData>();
  ASSERT_TRUE(data.has_playerdata());
  EXPECT_NE(data.playerdata().accountid(), 0);
  EXPECT_EQ(data.playerdata().accountid(), answer.userid());
  EXPECT_EQ(data.playerdata().name(), "") << "a new device gets an account with an empty name";
  // 1.6e12 milliseconds falls in September 2020. A time sent in seconds, say 1,700,000,000, would
  // be about a thousand times too small and fail.
  EXPECT_GT(data.servertime(), 1'600'000'000'000) << "Unix milliseconds";
  gate->Expect<proto::D2C_InitFriendData>();
  EXPECT_TRUE(gate->Drain().empty()) << "110 comes once for each login";
}

TEST_F(LoginTest, EachDeviceKeepsItsOwnAccount) {
  Gamer a = Login("device-a");
  Gamer b = Login("device-b");
  EXPECT_NE(a.account, b.account);
  a.gate->Disconnect();
  Gamer again = Login("device-a");
  EXPECT_EQ(again.account, a.account);
}

TEST_F(LoginTest, RealmRefusals) {
  struct Case {
    const char* what;
    std::string device;
    std::string password;
  };
  // Each row spoils one field and keeps the other good, so a refusal can only come from that
  // field. A refusal must also carry key 0, which leaves the client nothing to take to the gate.
  for (const Case& c : {Case{"wrong password", "device-a", "000000"}, Case{"no password", "device-a", ""},
                        Case{"no device", "", kPassword}}) {
    proto::R2C_Login answer = RealmLogin(c.device, c.password);
    EXPECT_GE(answer.error(), 1) << c.what;
    EXPECT_LE(answer.error(), 200000) << c.what;
    EXPECT_EQ(answer.key(), 0) << c.what;
  }
}

TEST_F(LoginTest, AKeyIsGoodOnceAndAnUnknownOneNever) {
  proto::R2C_Login realm = RealmLogin("device-a");
  auto first = GateLink();
  proto::C2G_LoginGate login;
  login.set_key(realm.key());
  EXPECT_EQ(Call<proto::G2C_LoginGate>(*first, login).error(), 0);

  // The first key has just been spent, and this server has handed out no other. Each try gets a
  // fresh link, so the refusal depends on the key and not on what the link did before.
  for (int64_t key : {realm.key(), realm.key() + 1}) {
    auto again = GateLink();
    login.set_key(key);
    auto answer = Call<proto::G2C_LoginGate>(*again, login);
    EXPECT_GE(answer.error(), 1);
    EXPECT_LE(answer.error(), 200000);
    EXPECT_TRUE(again->Drain().empty()) << "a refused login gets no pushes";
  }
}

TEST_F(LoginTest, AKeyExpires) {
  // SetUp has already started a server with the default lifetime, and a Server gets its config
  // when it is built, so the change needs a stop and a new start.
  StopServer();
  config.keyLifetime = std::chrono::milliseconds(50);
  Start();
  proto::R2C_Login realm = RealmLogin("device-a");
  std::this_thread::sleep_for(200ms);
  auto gate = GateLink();
  proto::C2G_LoginGate login;
  login.set_key(realm.key());
  EXPECT_NE(Call<proto::G2C_LoginGate>(*gate, login).error(), 0);
}

TEST_F(LoginTest, ASecondLoginOfTheAccountKicksTheFirstLink) {
  Gamer first = Login("device-a");
  Gamer observer = Login("device-b");
  Gamer second = Login("device-a");
  EXPECT_EQ(second.account, first.account);
  // The kick has to be looked for before the close, because ClosedWithin reads and drops whatever
  // frames are still waiting.
  EXPECT_TRUE(first.gate->Find<proto::G2C_Actor_KickGamer_Ntt>());
  EXPECT_TRUE(first.gate->ClosedWithin());
  // The new link is the account's now: it is answered, and others reach it.
  Settle(*second.gate);
  EXPECT_FALSE(second.gate->Closed());
}

TEST_F(LoginTest, StoreAndLogHoldNeitherDeviceNorPasswordNorKey) {
  StopServer();
  auto folder = std::filesystem::temp_directory_path() / fmt::format("borl-server-test-{}", ::getpid());
  std::filesystem::remove_all(folder);
  config.database = folder / "server.db";
  std::ostringstream log;
  auto previous = spdlog::default_logger();
  auto capture = std::make_shared<spdlog::logger>("capture", std::make_shared<spdlog::sinks::ostream_sink_mt>(log));
  capture->set_level(spdlog::level::trace);
  // Done before Start, so that the server's first lines are captured too, and at trace level, so
  // that lines usually filtered out are searched as well.
  spdlog::set_default_logger(capture);
  Start();

  const std::string device = "device-identifier-4d2f91";
  Gamer gamer = Login(device);
  proto::R2C_Login refused = RealmLogin(device, "999999");
  proto::R2C_Login issued = RealmLogin(device);
  Settle(*gamer.gate);
  StopServer();
  // StopServer has joined the server's thread, so it no longer writes to the stream that is read
  // below. The old logger must be back before TearDown, which restores the level on whichever
  // logger is the default.
  spdlog::set_default_logger(previous);

  std::string stored;
  for (const auto& file : std::filesystem::directory_iterator(folder)) {
    std::ifstream in(file.path(), std::ios::binary);
    stored += std::string(std::istreambuf_iterator<char>(in), {});
  }
  // An empty store or log would pass the searches below without proving anything, so both must
  // first show some content.
  EXPECT_FALSE(stored.empty());
  EXPECT_NE(log.str().find("logged in"), std::string::npos) << "the log was captured";
  for (const std::string& secret : {device, std::string(kPassword), std::to_string(issued.key())}) {
    EXPECT_EQ(stored.find(secret), std::string::npos) << secret << " is in the store";
    EXPECT_EQ(log.str().find(secret), std::string::npos) << secret << " is in the log";
  }
  EXPECT_EQ(log.str().find("999999"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(LoginTest, AccountsAndNamesOutliveARestart) {
  StopServer();
  auto folder = std::filesystem::temp_directory_path() / fmt::format("borl-server-restart-{}", ::getpid());
  std::filesystem::remove_all(folder);
  config.database = folder / "server.db";
  Start();
  Gamer gamer = Login("device-a");
  proto::C2G_Rename rename;
  rename.set_name("Ana");
  gamer.gate->Send(rename);
  proto::C2G_ChangeAvatar avatar;
  avatar.set_avatarid(4);
  gamer.gate->Send(avatar);
  proto::C2G_Feedback_Ntt feedback;
  feedback.set_suggestion("more boats");
  gamer.gate->Send(feedback);
  // The three requests above are sent without waiting for an answer. The heartbeat's answer shows
  // that they were handled before the server stops.
  Settle(*gamer.gate);
  int64_t account = gamer.account;
  StopServer();

  // Start replaces only an empty database path, so this server opens the same file as the one
  // before.
  Start();
  Gamer again = Login("device-a");
  EXPECT_EQ(again.account, account);
  EXPECT_EQ(again.playerData.playerdata().name(), "Ana");
  EXPECT_EQ(again.playerData.playerdata().avatarid(), 4);
  StopServer();
  EXPECT_EQ(Store(config.database).CountFeedback(), 1);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace borl::server::test
