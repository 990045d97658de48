// What the server does with a link's frames: junk closes that link and no other, nothing goes before the login,
// a link that never logs in is dropped, a reader that stops reading is given up, each request is answered once
// and a one-way message never.
#include "online/protocol/OuterOpcode.h"
#include "server/ServerTest.h"

namespace borl::server::test {
namespace {

using LinkTest = ServerTest;

std::string Bytes(std::initializer_list<int> values) {
  std::string bytes;
  for (int v : values) bytes += static_cast<char>(v);
  return bytes;
}

TEST_F(LinkTest, JunkOnOneLinkHarmsNoOther) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"a length of 1", Bytes({0x01, 0x00, 0x05})},
      {"a length of 0", Bytes({0x00, 0x00})},
      {"an opcode without a message", Bytes({0x02, 0x00, 0x05, 0x00})},
      // C2G_Rename (107) whose field 1 claims 16 bytes and has 1.
      {"a body that cannot be read", Bytes({0x05, 0x00, 0x6b, 0x00, 0x0a, 0x10, 0x41})},
  };
  Gamer bystander = Login("bystander");
  for (const Case& c : cases) {
    Gamer victim = Login(std::string("victim ") + c.what);
    victim.gate->SendBytes(c.bytes);
    EXPECT_TRUE(victim.gate->ClosedWithin()) << c.what;
    auto junkBeforeLogin = GateLink();
    junkBeforeLogin->SendBytes(c.bytes);
    EXPECT_TRUE(junkBeforeLogin->ClosedWithin()) << c.what << " before login";
    auto junkAtRealm = Realm();
    junkAtRealm->SendBytes(c.bytes);
    EXPECT_TRUE(junkAtRealm->ClosedWithin()) << c.what << " at the realm";
    Settle(*bystander.gate);
  }
  EXPECT_FALSE(bystander.gate->Closed());
  Gamer later = Login("later");
  Settle(*later.gate);
}

TEST_F(LinkTest, AFrameInPiecesAndFramesTogetherAreEachHandledOnce) {
  Gamer gamer = Login("device-a");
  std::vector<uint8_t> bytes;
  proto::C2R_HeartBeat beat;
  for (int id : {901, 902, 903}) {
    beat.set_rpcid(id);
    Frame::Append(bytes, beat);
  }
  std::string all(bytes.begin(), bytes.end());
  gamer.gate->SendBytes(all.substr(0, 1));
  std::this_thread::sleep_for(20ms);
  gamer.gate->SendBytes(all.substr(1, 5));
  std::this_thread::sleep_for(20ms);
  gamer.gate->SendBytes(all.substr(6));
  for (int id : {901, 902, 903}) EXPECT_EQ(gamer.gate->Expect<proto::R2C_HeartBeat>().rpcid(), id);
  EXPECT_TRUE(gamer.gate->Drain().empty());
}

TEST_F(LinkTest, NothingButTheLoginBeforeTheLogin) {
  auto gate = GateLink();
  proto::C2R_HeartBeat beat;
  beat.set_rpcid(5);
  gate->Send(beat);
  EXPECT_TRUE(gate->ClosedWithin());

  auto realm = Realm();
  realm->Send(beat);
  EXPECT_TRUE(realm->ClosedWithin()) << "the realm answers only its login";
}

TEST_F(LinkTest, ALinkWithoutLoginIsClosedAfterAWhileALoggedInOneIsNot) {
  StopServer();
  config.loginWindow = std::chrono::milliseconds(300);
  Start();
  Gamer gamer = Login("device-a");
  auto idleGate = GateLink();
  auto idleRealm = Realm();
  EXPECT_TRUE(idleGate->ClosedWithin());
  EXPECT_TRUE(idleRealm->ClosedWithin());
  std::this_thread::sleep_for(400ms);
  Settle(*gamer.gate);
  EXPECT_FALSE(gamer.gate->Closed());
}

TEST_F(LinkTest, EachRequestIsAnsweredOnceAndOneWayMessagesNever) {
  Gamer gamer = Login("device-a");
  // One-way messages, then a request: the first frame back must be the request's answer.
  proto::C2G_Rename rename;
  rename.set_name("Bo");
  gamer.gate->Send(rename);
  proto::C2G_SwitchHeartBeatState heartBeatState;
  gamer.gate->Send(heartBeatState);
  proto::C2MP_Actor_SelectMode_Ntt selectMode;  // declares an RpcId, but is one-way
  selectMode.set_rpcid(41);
  gamer.gate->Send(selectMode);
  proto::C2R_HeartBeat beat;
  beat.set_rpcid(42);
  gamer.gate->Send(beat);
  EXPECT_EQ(gamer.gate->Expect<proto::R2C_HeartBeat>().rpcid(), 42);

  // A request the gate has no use for is refused with its own response type.
  proto::C2R_Ping ping;
  ping.set_rpcid(43);
  gamer.gate->Send(ping);
  auto pong = gamer.gate->Expect<proto::R2C_Ping>();
  EXPECT_EQ(pong.rpcid(), 43);
  EXPECT_GE(pong.error(), 1);
  EXPECT_LE(pong.error(), 200000);

  proto::C2MH_CancleMatch cancel;
  cancel.set_rpcid(44);
  gamer.gate->Send(cancel);
  EXPECT_EQ(gamer.gate->Expect<proto::MH2C_CancleMatchResult>().rpcid(), 44);
  EXPECT_TRUE(gamer.gate->Drain().empty());
}

TEST_F(LinkTest, AClientThatStopsReadingIsGivenUpAndTheSenderGoesOn) {
  StopServer();
  config.maxQueuedBytes = 256 * 1024;
  Start();
  Gamer sender = Login("sender");
  Gamer sleeper = Login("sleeper");
  FormParty({&sender, &sleeper});
  proto::C2G_StartMatch start;
  ASSERT_EQ(Call<proto::G2C_MatchResult>(*sender.gate, start).error(), 0);
  sender.gate->Await<proto::MP2C_Actor_MapChange_Ntt>();

  // Far more than the socket buffers of both ends hold: the server's queue for the sleeper must overflow.
  proto::C2C_Actor_Brocast packet;
  packet.set_accountid(sleeper.account);
  packet.set_info(std::string(60000, 'x'));
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 20; ++i) Frame::Append(bytes, packet);
  std::string burst(bytes.begin(), bytes.end());
  bool sleeperGone = false;
  for (int round = 0; round < 100 && !sleeperGone; ++round) {
    sender.gate->SendBytes(burst);
    sleeperGone = sender.gate->Find<proto::G2C_PlayerLeaveGateTeam>(10ms).has_value();
  }
  EXPECT_TRUE(sleeperGone) << "the sleeper's link was never closed";
  Settle(*sender.gate);
  EXPECT_FALSE(sender.gate->Closed());
}

}  // namespace
}  // namespace borl::server::test
