// The party's match start and the relay of in-match packets between its members.
#include "server/ServerTest.h"

namespace borl::server::test {
namespace {

using RelayTest = ServerTest;

// The account id means the addressee on the way to the server and the sender on the way out, so a
// relayed packet is checked against a different account than the one put in here.
proto::C2C_Actor_Brocast Packet(int64_t to, const std::string& info, int32_t channel = 1) {
  proto::C2C_Actor_Brocast packet;
  packet.set_accountid(to);
  packet.set_channel(channel);
  packet.set_info(info);
  return packet;
}

TEST_F(RelayTest, OnlyTheMasterOfTwoOrMoreStartsAMatch) {
  Gamer alone = Login("alone");
  Gamer master = Login("master");
  Gamer member = Login("member");
  Gamer loner = Login("loner");
  proto::C2G_GateTeamInviteOther invite;
  invite.set_userid(master.account);
  alone.gate->Send(invite);  // a party of one, formed by an invitation nobody took
  Settle(*alone.gate);
  FormParty({&master, &member});

  // Three grounds for refusal: the master of a party of one, a member who is not the master, and a
  // player in no party.
  for (Gamer* refused : {&alone, &member, &loner}) {
    auto answer = Call<proto::G2C_MatchResult>(*refused->gate, proto::C2G_StartMatch());
    EXPECT_GE(answer.error(), 1);
    EXPECT_LE(answer.error(), 200000);
  }
  EXPECT_TRUE(member.gate->Drain().empty());

  auto answer = Call<proto::G2C_MatchResult>(*master.gate, proto::C2G_StartMatch());
  EXPECT_EQ(answer.error(), 0);
  auto masterMap = master.gate->Expect<proto::MP2C_Actor_MapChange_Ntt>();
  auto memberMap = member.gate->Expect<proto::MP2C_Actor_MapChange_Ntt>();
  ASSERT_TRUE(masterMap.has_mapinfo());
  EXPECT_EQ(masterMap.mapinfo().randomseed(), memberMap.mapinfo().randomseed());
  EXPECT_GT(masterMap.mapinfo().randomseed(), 0);
}

TEST_F(RelayTest, PacketsGoInOrderToTheNamedMemberWithTheSenderInItsPlace) {
  Gamer host = Login("host");
  Gamer client = Login("client");
  Gamer third = Login("third");
  FormParty({&host, &client, &third});

  // Before the match, nothing is relayed; the map change comes first.
  host.gate->Send(Packet(client.account, "early"));
  Settle(*host.gate);
  ASSERT_EQ(Call<proto::G2C_MatchResult>(*host.gate, proto::C2G_StartMatch()).error(), 0);
  // As the game does: the host starts sending once the map change has come.
  host.gate->Await<proto::MP2C_Actor_MapChange_Ntt>();
  host.gate->Send(Packet(client.account, "one", 0));
  host.gate->Send(Packet(client.account, "two", 0));
  // Next takes the first frame whatever its type, so an early packet that had got through would be
  // caught here.
  EXPECT_EQ(client.gate->Next()->opcode, OpcodeTable::OpcodeOf<proto::MP2C_Actor_MapChange_Ntt>());
  client.gate->Send(Packet(host.account, "back", 1));
  // Await skips only frames of other types, so a swapped pair would show up as the wrong text.
  for (const char* info : {"one", "two"}) {
    auto packet = client.gate->Await<proto::C2C_Actor_Brocast>();
    EXPECT_EQ(packet.accountid(), host.account);
    EXPECT_EQ(packet.info(), info);
    EXPECT_EQ(packet.channel(), 0);
  }
  auto back = host.gate->Await<proto::C2C_Actor_Brocast>();
  EXPECT_EQ(back.accountid(), client.account);
  EXPECT_EQ(back.info(), "back");
  EXPECT_EQ(back.channel(), 1);
  for (const Received& frame : third.gate->Drain()) {
    EXPECT_NE(frame.opcode, OpcodeTable::OpcodeOf<proto::C2C_Actor_Brocast>()) << "only the named member";
  }
}

TEST_F(RelayTest, NothingCrossesAPartysEdge) {
  Gamer host = Login("host");
  Gamer client = Login("client");
  Gamer stranger = Login("stranger");
  FormParty({&host, &client});
  ASSERT_EQ(Call<proto::G2C_MatchResult>(*host.gate, proto::C2G_StartMatch()).error(), 0);
  // Both links still hold the pushes of the match start. They must be cleared, or the checks for
  // silence at the end would fail on them.
  host.gate->Drain();
  client.gate->Drain();

  host.gate->Send(Packet(stranger.account, "out"));
  stranger.gate->Send(Packet(host.account, "in"));
  host.gate->Send(Packet(host.account, "self"));
  // All three packets came from these two links, so the two heartbeat answers show that each
  // packet was handled before the links are checked.
  Settle(*stranger.gate);
  Settle(*host.gate);
  EXPECT_TRUE(stranger.gate->Drain().empty());
  EXPECT_TRUE(client.gate->Drain().empty());
  EXPECT_TRUE(host.gate->Drain().empty());
}

TEST_F(RelayTest, APacketThatTheSendersIdWouldPushPastAFrameIsDropped) {
  Gamer client = Login("client");  // a low id, one byte on the wire
  // The fillers stop at the realm and are there to use up account ids. Protobuf writes seven bits
  // of a number to a byte, so 127 still takes one byte and 128 takes two.
  for (int i = 0; i < 130; ++i) RealmLogin(fmt::format("filler {}", i));
  Gamer host = Login("host");  // an id of two bytes
  ASSERT_GE(host.account, 128);
  FormParty({&host, &client});
  ASSERT_EQ(Call<proto::G2C_MatchResult>(*host.gate, proto::C2G_StartMatch()).error(), 0);
  host.gate->Await<proto::MP2C_Actor_MapChange_Ntt>();
  client.gate->Drain();

  proto::C2C_Actor_Brocast full = Packet(client.account, "");
  // Starts a little under the limit, since a text field also costs a tag and a length that grows
  // with the text. The loop then adds one character at a time until the body is exactly kMaxBody.
  size_t info = Frame::kMaxBody - full.ByteSizeLong() - 4;
  full.set_info(std::string(info, 'x'));
  while (full.ByteSizeLong() < Frame::kMaxBody) full.set_info(std::string(++info, 'x'));
  // The body fits on its way in, where it names the client's one-byte id. With the host's two-byte
  // id in that place it would be kMaxBody + 1.
  ASSERT_EQ(full.ByteSizeLong(), Frame::kMaxBody);
  host.gate->Send(full);
  host.gate->Send(Packet(client.account, "after"));
  // Had the full packet been relayed, it would be found here first, with its long text in place of
  // this one.
  auto next = client.gate->Await<proto::C2C_Actor_Brocast>();
  EXPECT_EQ(next.info(), "after");
  EXPECT_FALSE(client.gate->Closed());
}

TEST_F(RelayTest, StartingAndLeavingTheMatchReachFollowers) {
  Gamer host = Login("host");
  Gamer client = Login("client");
  Gamer fan = Login("fan");
  proto::C2G_MakeFriendReq follow;
  follow.set_targetaccountid(host.account);
  Call<proto::G2C_MakeFriendAck>(*fan.gate, follow);
  FormParty({&host, &client});
  // FormParty drains only the links of its members, so the follower's link needs its own.
  fan.gate->Drain();

  ASSERT_EQ(Call<proto::G2C_MatchResult>(*host.gate, proto::C2G_StartMatch()).error(), 0);
  // The follower is outside the party and learns of the match from the friend state: 50 at the
  // start and 0 after the leave.
  auto playing = fan.gate->Await<proto::D2C_SyncFriendPlayerState>();
  EXPECT_EQ(playing.accountid(), host.account);
  EXPECT_EQ(playing.playerstate(), 50);
  EXPECT_EQ(Call<proto::G2C_LeaveGame_NttAck>(*host.gate, proto::C2G_LeaveGame_NttReq()).error(), 0);
  EXPECT_EQ(fan.gate->Await<proto::D2C_SyncFriendPlayerState>().playerstate(), 0);
  Gamer loner = Login("loner");
  EXPECT_EQ(Call<proto::G2C_LeaveGame_NttAck>(*loner.gate, proto::C2G_LeaveGame_NttReq()).error(), 0)
      << "answered also outside a match";
}

}  // namespace
}  // namespace borl::server::test
