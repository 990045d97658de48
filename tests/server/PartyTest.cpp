// Parties: how one forms at an invitation, who may join, who hears of a join, a leave and a broadcast, and the
// world and random recruitments.
#include <set>

#include "server/ServerTest.h"

namespace borl::server::test {
namespace {

using PartyTest = ServerTest;

// Returns the first invitation that Find meets on the receiver's link, so an earlier one left
// unread there would be taken instead. When none comes, the test fails and the caller gets an
// empty message whose party and key are 0.
proto::G2C_GateTeamInvite InviteAndRead(Gamer& from, Gamer& to) {
  proto::C2G_GateTeamInviteOther invite;
  invite.set_userid(to.account);
  invite.set_matchtype(3);
  from.gate->Send(invite);
  auto invitation = to.gate->Find<proto::G2C_GateTeamInvite>();
  EXPECT_TRUE(invitation);
  return invitation.value_or(proto::G2C_GateTeamInvite());
}

proto::C2G_JoinTeamReq JoinOf(const proto::G2C_GateTeamInvite& invitation) {
  proto::C2G_JoinTeamReq join;
  join.set_gateteamactorid(invitation.gateteamactorid());
  join.set_key(invitation.key());
  return join;
}

TEST_F(PartyTest, AnInvitationFormsThePartyAndAJoinTellsJoinerAndMembersApart) {
  Gamer master = Login("master");
  Gamer first = Login("first");
  Gamer second = Login("second");
  auto invitation = InviteAndRead(master, first);
  EXPECT_NE(invitation.gateteamactorid(), 0);
  EXPECT_NE(invitation.key(), 0);
  EXPECT_EQ(invitation.senderaccountid(), master.account);
  EXPECT_EQ(invitation.matchtype(), 3);
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*first.gate, JoinOf(invitation)).result(), 0);
  // Call has stopped at the answer, so Expect demands that the roster follows it directly. A
  // roster sent ahead of the answer would be skipped by Call and missed here.
  auto enter = first.gate->Expect<proto::G2C_PlayerEnterGateTeam>();
  ASSERT_EQ(enter.gamer_size(), 2);
  EXPECT_EQ(enter.gamer(0).data().accountid(), master.account);
  EXPECT_EQ(enter.gamer(0).ismaster(), 1);
  EXPECT_EQ(enter.gamer(1).data().accountid(), first.account);
  EXPECT_EQ(enter.gamer(1).ismaster(), 0);
  EXPECT_EQ(enter.gamer(1).data().playerstate(), 0) << "an idle member's card";
  EXPECT_EQ(enter.matchtype(), 3);
  // Reading this push also clears the master's link, so that in the loop below the next frame for
  // both members is the join of the second player.
  EXPECT_EQ(master.gate->Await<proto::G2C_PlayerJoinGateTeam>().gamer().data().accountid(), first.account);

  auto again = InviteAndRead(master, second);
  EXPECT_EQ(again.gateteamactorid(), invitation.gateteamactorid()) << "the master's party, not a new one";
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*second.gate, JoinOf(again)).result(), 0);
  auto enterSecond = second.gate->Expect<proto::G2C_PlayerEnterGateTeam>();
  ASSERT_EQ(enterSecond.gamer_size(), 3);
  EXPECT_EQ(enterSecond.gamer(0).data().accountid(), master.account);
  EXPECT_EQ(enterSecond.gamer(1).data().accountid(), first.account);
  EXPECT_EQ(enterSecond.gamer(2).data().accountid(), second.account);
  for (Gamer* member : {&master, &first}) {
    auto joined = member->gate->Expect<proto::G2C_PlayerJoinGateTeam>();
    EXPECT_EQ(joined.gamer().data().accountid(), second.account);
  }
  for (Gamer* member : {&master, &first, &second}) {
    for (const Received& frame : member->gate->Drain()) {
      EXPECT_NE(frame.opcode, OpcodeTable::OpcodeOf<proto::G2C_PlayerEnterGateTeam>()) << "136 goes to the joiner only";
    }
  }
}

TEST_F(PartyTest, JoinRefusals) {
  Gamer master = Login("master");
  Gamer member = Login("member");
  Gamer outsider = Login("outsider");
  FormParty({&master, &member});
  auto invitation = InviteAndRead(master, outsider);
  // This pair would let the outsider in, as the last line of the test confirms. Each case below
  // changes one thing about it, the party, the key or the sender, so a refusal has one possible
  // cause.
  proto::C2G_JoinTeamReq good = JoinOf(invitation);

  struct Case {
    const char* what;
    Gamer* who;
    int64_t party;
    int64_t key;
  };
  for (const Case& c : {Case{"an unknown party", &outsider, good.gateteamactorid() + 1000, good.key()},
                        Case{"a wrong key", &outsider, good.gateteamactorid(), good.key() + 1},
                        Case{"a member already", &member, good.gateteamactorid(), good.key()}}) {
    proto::C2G_JoinTeamReq join;
    join.set_gateteamactorid(c.party);
    join.set_key(c.key);
    EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*c.who->gate, join).result(), -6) << c.what;
  }

  // State 50 is the one that followers see at a match start in RelayTest. It goes out on the same
  // link as the join after it, so the server handles it first and no Settle is needed.
  proto::C2G_SyncLocalGameState playing;
  playing.set_state(50);
  outsider.gate->Send(playing);
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*outsider.gate, good).result(), -6) << "a player in a match";
  playing.set_state(0);
  outsider.gate->Send(playing);
  // The same pair still works here, so the four refusals before it have not used up the key.
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*outsider.gate, good).result(), 0);
}

TEST_F(PartyTest, AStartedPartyAndAFullPartyTakeNobody) {
  std::vector<Gamer> gamers;
  for (int i = 0; i < 9; ++i) gamers.push_back(Login(fmt::format("gamer {}", i)));
  std::vector<Gamer*> eight;
  // Pointers are taken only once the vector is complete, since a push_back that grows it would
  // move the players and leave earlier pointers dangling.
  for (int i = 0; i < 8; ++i) eight.push_back(&gamers[i]);
  FormParty(eight);
  auto invitation = InviteAndRead(gamers[0], gamers[8]);
  // The ninth player holds a right key and is still turned away by the eight members. A full party
  // answers -1, where a started one and the cases of JoinRefusals answer -6.
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*gamers[8].gate, JoinOf(invitation)).result(), -1);

  Gamer a = Login("a");
  Gamer b = Login("b");
  Gamer late = Login("late");
  FormParty({&a, &b});
  // The party of two has room and the key is issued before the start, so only the started match
  // can turn the joiner away.
  auto lateInvitation = InviteAndRead(a, late);
  ASSERT_EQ(Call<proto::G2C_MatchResult>(*a.gate, proto::C2G_StartMatch()).error(), 0);
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*late.gate, JoinOf(lateInvitation)).result(), -6);
}

TEST_F(PartyTest, AJoinerFirstLeavesItsOtherParty) {
  Gamer oldMaster = Login("old master");
  Gamer wanderer = Login("wanderer");
  Gamer newMaster = Login("new master");
  FormParty({&oldMaster, &wanderer});
  auto invitation = InviteAndRead(newMaster, wanderer);
  EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*wanderer.gate, JoinOf(invitation)).result(), 0);
  EXPECT_EQ(oldMaster.gate->Await<proto::G2C_PlayerLeaveGateTeam>().accountid(), wanderer.account);
}

TEST_F(PartyTest, LeavingTellsTheRestAndAMastersLeavingEndsTheParty) {
  for (bool byLostLink : {false, true}) {
    SCOPED_TRACE(byLostLink ? "by a lost link" : "by 139");
    // Both passes run against one server, so the prefix gives the second pass its own devices, and
    // with them new accounts that have no old links or parties.
    std::string run = byLostLink ? "lost " : "left ";
    Gamer master = Login(run + "master");
    Gamer stayer = Login(run + "stayer");
    Gamer leaver = Login(run + "leaver");
    Gamer spare = Login(run + "spare");
    FormParty({&master, &stayer, &leaver});
    auto leave = [&](Gamer& who) {
      if (byLostLink) {
        who.gate->Disconnect();
      } else {
        who.gate->Send(proto::C2G_PlayerLeaveGateTeam());
      }
    };

    leave(leaver);
    for (Gamer* member : {&master, &stayer}) {
      EXPECT_EQ(member->gate->Await<proto::G2C_PlayerLeaveGateTeam>().accountid(), leaver.account);
    }
    // After a lost link there is nothing left to read from, so the leaver's own side can be
    // checked only when it asked to leave.
    if (!byLostLink) {
      for (const Received& frame : leaver.gate->Drain()) {
        EXPECT_NE(frame.opcode, OpcodeTable::OpcodeOf<proto::G2C_PlayerLeaveGateTeam>()) << "not to the one who left";
      }
      leaver.gate->Send(proto::C2G_PlayerLeaveGateTeam());  // a leave without a party is normal
      Settle(*leaver.gate);
    }

    // This invitation is made while the party exists, so the key was good once and the party's end
    // is what explains the refusal below.
    auto invitation = InviteAndRead(master, spare);
    leave(master);
    EXPECT_EQ(stayer.gate->Await<proto::G2C_GateTeamDismiss>().accountid(), master.account);
    // The party is gone: its key opens nothing, and the stayer is in no party.
    EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*spare.gate, JoinOf(invitation)).result(), -6);
    proto::C2G_GateTeamBrocast alone;
    alone.set_type(2);
    stayer.gate->Send(alone);
    EXPECT_EQ(stayer.gate->Await<proto::G2C_Actor_GateTeamBrocast>().accountid(), stayer.account);
  }
}

TEST_F(PartyTest, BroadcastsReachEveryMemberAndAKickOnlyFromTheMaster) {
  Gamer master = Login("master");
  Gamer member = Login("member");
  Gamer outsider = Login("outsider");
  FormParty({&master, &member});

  proto::C2G_GateTeamBrocast pet;
  pet.set_type(2);
  pet.set_lparam(7);
  member.gate->Send(pet);
  for (Gamer* each : {&master, &member}) {
    auto push = each->gate->Expect<proto::G2C_Actor_GateTeamBrocast>();
    EXPECT_EQ(push.accountid(), member.account);
    EXPECT_EQ(push.type(), 2);
    EXPECT_EQ(push.lparam(), 7);
  }
  outsider.gate->Send(pet);
  EXPECT_EQ(outsider.gate->Expect<proto::G2C_Actor_GateTeamBrocast>().accountid(), outsider.account)
      << "without a party, its own echo";

  proto::C2G_GateTeamBrocast kick;
  // Type 2 above goes through from a plain member, but type 1, with the target's account in
  // lparam, is passed on for the master alone.
  kick.set_type(1);
  kick.set_lparam(master.account);
  member.gate->Send(kick);
  // The heartbeat's answer marks the point where the kick has been handled. Without it, silence at
  // the master could just mean that the server had not got to it yet.
  Settle(*member.gate);
  EXPECT_TRUE(master.gate->Drain().empty()) << "a member's kick goes nowhere";
  kick.set_lparam(member.account);
  master.gate->Send(kick);
  EXPECT_EQ(member.gate->Expect<proto::G2C_Actor_GateTeamBrocast>().lparam(), member.account);
  EXPECT_EQ(master.gate->Expect<proto::G2C_Actor_GateTeamBrocast>().type(), 1);
  EXPECT_TRUE(outsider.gate->Drain().empty());
}

TEST_F(PartyTest, AWorldRecruitmentReachesEveryoneOnlineWithItsKeyInTheChat) {
  Gamer master = Login("master");
  Gamer other = Login("other");
  proto::C2G_GateTeamInviteOther world;
  // User id 0 names no single player and turns the invitation into a recruitment to everyone
  // online, the sender included.
  world.set_userid(0);
  world.set_matchtype(2);
  master.gate->Send(world);
  for (Gamer* each : {&master, &other}) {
    auto invite = each->gate->Expect<proto::D2C_GateTeamWorldInvite>();
    EXPECT_NE(invite.key(), 0);
    EXPECT_EQ(invite.matchtype(), 2);
    // Both pushes are read with Expect, so the invitation must come before the chat line, and the
    // chat's param must be the very key that opens the party.
    auto chat = each->gate->Expect<proto::D2C_TalkGet>();
    EXPECT_EQ(chat.type(), 0);
    EXPECT_EQ(chat.param(), invite.key());
    EXPECT_EQ(chat.sender().accountid(), master.account);
    // Joining inside the loop works because this player comes last: the push that its join causes
    // at the master arrives after the master's two frames were read.
    if (each == &other) {
      proto::C2G_JoinTeamReq join;
      join.set_gateteamactorid(invite.gateteamactorid());
      join.set_key(invite.key());
      EXPECT_EQ(Call<proto::G2C_JoinTeamAck>(*other.gate, join).result(), 0);
    }
  }
}

TEST_F(PartyTest, ARandomRecruitmentAsksOnlyIdlePlayersWithoutAParty) {
  Gamer recruiter = Login("recruiter");
  Gamer idle1 = Login("idle 1");
  Gamer idle2 = Login("idle 2");
  Gamer idle3 = Login("idle 3");
  Gamer busy = Login("busy");
  Gamer partied = Login("partied");
  Gamer partyMaster = Login("party master");
  FormParty({&partyMaster, &partied});
  proto::C2G_SyncLocalGameState playing;
  playing.set_state(50);
  busy.gate->Send(playing);
  // Order holds only within one link and the recruitment goes out on another, so the busy state
  // must be settled first.
  Settle(*busy.gate);

  proto::C2G_RandomInvite random;
  random.set_count(2);
  recruiter.gate->Send(random);
  Settle(*recruiter.gate);
  // Two of the three idle players are asked; wait for both, then make sure the third is not.
  std::set<Gamer*> asked;
  auto until = std::chrono::steady_clock::now() + kAnswer;
  // Which two are chosen is not known in advance, so the three links are polled in turn for 10 ms
  // each until two have an invitation or kAnswer runs out. A full wait on the player left out
  // would use up all the time by itself.
  while (asked.size() < 2 && std::chrono::steady_clock::now() < until) {
    for (Gamer* each : {&idle1, &idle2, &idle3}) {
      if (!asked.contains(each) && each->gate->Find<proto::G2C_GateTeamInvite>(10ms)) asked.insert(each);
    }
  }
  EXPECT_EQ(asked.size(), 2u);
  for (Gamer* each : {&idle1, &idle2, &idle3}) {
    if (!asked.contains(each)) {
      EXPECT_FALSE(each->gate->Find<proto::G2C_GateTeamInvite>(kQuiet));
    }
  }
  // These four stand for a player in a match, a party member, a party's master and the recruiter
  // itself. The short kQuiet will do, as the invitations that were sent have arrived by now.
  for (Gamer* each : {&busy, &partied, &partyMaster, &recruiter}) {
    EXPECT_FALSE(each->gate->Find<proto::G2C_GateTeamInvite>(kQuiet));
  }
}

}  // namespace
}  // namespace borl::server::test
