// Follows and the state pushes they bring, the player search, likes, the nearby list, chat and clear times.
#include "server/ServerTest.h"

namespace borl::server::test {
namespace {

using SocialTest = ServerTest;

proto::C2G_MakeFriendReq FollowOf(int64_t target) {
  proto::C2G_MakeFriendReq follow;
  follow.set_targetaccountid(target);
  return follow;
}

// Nothing is awaited here, so the tests call Settle on the same gate before they rely on the new
// name.
void Rename(Gamer& gamer, const std::string& name) {
  proto::C2G_Rename rename;
  rename.set_name(name);
  gamer.gate->Send(rename);
}

// Both ends of a follow get a push with the other's card, and `isfans` tells the receiver which of
// its lists the card belongs to: 0 for the follower, who gains an idol, and 1 for the followed,
// who gains a fan.
TEST_F(SocialTest, ANewFollowTellsBothOnceAndARemovalTellsBoth) {
  Gamer fan = Login("fan");
  Gamer idol = Login("idol");
  Rename(idol, "Idol");
  Settle(*idol.gate);

  EXPECT_EQ(Call<proto::G2C_MakeFriendAck>(*fan.gate, FollowOf(idol.account)).result(), 0);
  auto toFan = fan.gate->Expect<proto::D2C_SyncFriendAdd>();
  EXPECT_EQ(toFan.isfans(), 0);
  EXPECT_EQ(toFan.cfrienddata().accountid(), idol.account);
  EXPECT_EQ(toFan.cfrienddata().name(), "Idol");
  EXPECT_EQ(toFan.cfrienddata().fanscount(), 1);
  EXPECT_EQ(toFan.cfrienddata().userid(), idol.account);
  auto toIdol = idol.gate->Expect<proto::D2C_SyncFriendAdd>();
  EXPECT_EQ(toIdol.isfans(), 1);
  EXPECT_EQ(toIdol.cfrienddata().accountid(), fan.account);
  EXPECT_EQ(toIdol.cfrienddata().idolcount(), 1);

  // A repeated follow is answered with 0 like the first one, so the missing pushes are what tells
  // the two apart.
  EXPECT_EQ(Call<proto::G2C_MakeFriendAck>(*fan.gate, FollowOf(idol.account)).result(), 0);
  EXPECT_TRUE(fan.gate->Drain().empty()) << "no push for a follow that was there";
  EXPECT_TRUE(idol.gate->Drain().empty());

  for (int64_t bad : {fan.account, int64_t{987654}}) {
    EXPECT_EQ(Call<proto::G2C_MakeFriendAck>(*fan.gate, FollowOf(bad)).result(), -1);
  }

  proto::C2G_RemoveFriendReq remove;
  remove.set_targetaccountid(idol.account);
  EXPECT_EQ(Call<proto::G2C_RemoveFriendAck>(*fan.gate, remove).result(), 0);
  auto removedFan = fan.gate->Expect<proto::D2C_SyncFriendRemove>();
  EXPECT_EQ(removedFan.isfans(), 0);
  EXPECT_EQ(removedFan.accountid(), idol.account);
  auto removedIdol = idol.gate->Expect<proto::D2C_SyncFriendRemove>();
  EXPECT_EQ(removedIdol.isfans(), 1);
  EXPECT_EQ(removedIdol.accountid(), fan.account);
  EXPECT_LT(Call<proto::G2C_RemoveFriendAck>(*fan.gate, remove).result(), 0);
}

// The follows form a chain, stranger to fan to idol, so the fan stands in the middle with one idol
// and one fan. That lets its login fill both lists and its state change reach both neighbours.
TEST_F(SocialTest, TheLoginListsAndEveryChangeOfStateReachFollowersAndFollowed) {
  Gamer fan = Login("fan");
  Gamer idol = Login("idol");
  Gamer stranger = Login("stranger");
  Call<proto::G2C_MakeFriendAck>(*fan.gate, FollowOf(idol.account));
  Call<proto::G2C_MakeFriendAck>(*stranger.gate, FollowOf(fan.account));
  Settle(*idol.gate);
  fan.gate->Drain();
  idol.gate->Drain();
  stranger.gate->Drain();

  auto state = [](Gamer& who) { return who.gate->Await<proto::D2C_SyncFriendPlayerState>(); };
  idol.gate->Disconnect();
  auto offline = state(fan);
  EXPECT_EQ(offline.accountid(), idol.account);
  EXPECT_EQ(offline.userid(), idol.account);
  EXPECT_EQ(offline.playerstate(), -1);

  // The return is seen from both sides: the idol's login lists show the fan online with state 0,
  // and the fan is pushed the idol's change from -1 to 0.
  Gamer idolAgain = Login("idol");
  ASSERT_EQ(idolAgain.friends.fans_size(), 1);
  EXPECT_EQ(idolAgain.friends.fans(0).accountid(), fan.account);
  EXPECT_EQ(idolAgain.friends.fans(0).playerstate(), 0);
  EXPECT_EQ(state(fan).playerstate(), 0);

  proto::C2G_SyncLocalGameState playing;
  playing.set_state(50);
  fan.gate->Send(playing);
  // The fan follows the idol and is followed by the stranger: both hear of it.
  EXPECT_EQ(state(idolAgain).playerstate(), 50);
  EXPECT_EQ(state(stranger).playerstate(), 50);

  fan.gate->Disconnect();
  Gamer fanAgain = Login("fan");
  ASSERT_EQ(fanAgain.friends.idols_size(), 1);
  EXPECT_EQ(fanAgain.friends.idols(0).accountid(), idol.account);
  ASSERT_EQ(fanAgain.friends.fans_size(), 1);
  EXPECT_EQ(fanAgain.friends.fans(0).accountid(), stranger.account);
  EXPECT_EQ(fanAgain.friends.fans(0).playerstate(), 0);
  EXPECT_GT(fanAgain.friends.fans(0).lastlogintime(), 0);
}

// The search carries an account and a name at once. Robert comes first by account although that
// name does not contain "bob"; Bob and Bobby follow by name, matched without regard to case.
TEST_F(SocialTest, SearchFindsTheExactAccountFirstThenNamesOfflineToo) {
  Gamer seeker = Login("seeker");
  Gamer bob = Login("bob");
  Gamer bobby = Login("bobby");
  Gamer robert = Login("robert");
  Rename(bob, "Bob");
  Rename(bobby, "Bobby");
  Rename(robert, "Robert");
  Settle(*bob.gate);
  Settle(*bobby.gate);
  Settle(*robert.gate);
  // This follow is there for the wait below: the seeker is pushed Bobby's state when that link
  // closes, which shows that the server has handled the disconnect before the search is sent.
  Call<proto::G2C_MakeFriendAck>(*seeker.gate, FollowOf(bobby.account));
  bobby.gate->Disconnect();
  EXPECT_EQ(seeker.gate->Await<proto::D2C_SyncFriendPlayerState>().playerstate(), -1);

  proto::C2G_SearchPlayerReq search;
  search.set_accountid(robert.account);
  search.set_name("bob");
  auto found = Call<proto::G2C_SearchPlayerAck>(*seeker.gate, search);
  ASSERT_EQ(found.searchresults_size(), 3);
  EXPECT_EQ(found.searchresults(0).accountid(), robert.account);
  EXPECT_EQ(found.searchresults(1).accountid(), bob.account);
  EXPECT_EQ(found.searchresults(2).accountid(), bobby.account);
  EXPECT_EQ(found.searchresults(2).playerstate(), -1);
  EXPECT_EQ(found.searchresults(1).playerstate(), 0);

  search.set_accountid(0);
  search.set_name("");
  EXPECT_EQ(Call<proto::G2C_SearchPlayerAck>(*seeker.gate, search).searchresults_size(), 0);
  search.set_name("%");
  EXPECT_EQ(Call<proto::G2C_SearchPlayerAck>(*seeker.gate, search).searchresults_size(), 0)
      << "a wildcard is a letter like any other";
}

// Likes are not limited to one per giver: two in a row from the same account raise the count to 1
// and then to 2.
TEST_F(SocialTest, ALikeCountsAndTellsItsReceiverButNotFromOneself) {
  Gamer giver = Login("giver");
  Gamer receiver = Login("receiver");
  proto::C2G_AddLike like;
  like.set_targetaccountid(receiver.account);
  giver.gate->Send(like);
  giver.gate->Send(like);
  EXPECT_EQ(receiver.gate->Expect<proto::D2C_HandleAddLike>().newlikecount(), 1);
  auto second = receiver.gate->Expect<proto::D2C_HandleAddLike>();
  EXPECT_EQ(second.newlikecount(), 2);
  EXPECT_EQ(second.senderaccountid(), giver.account);
  like.set_targetaccountid(receiver.account);
  // The receiver now likes itself. Settling before the drain matters: without it, an empty drain
  // could merely mean that the request was not handled yet.
  receiver.gate->Send(like);
  Settle(*receiver.gate);
  EXPECT_TRUE(receiver.gate->Drain().empty());
  receiver.gate->Disconnect();
  // A fresh login reads the count again, which shows that the two likes were kept and the one from
  // oneself was not added.
  EXPECT_EQ(Login("receiver").playerData.playerdata().likecount(), 2);
}

TEST_F(SocialTest, NearbyListsLocatedPlayersNearestFirstInMetres) {
  Gamer me = Login("me");
  Gamer near = Login("near");
  Gamer far = Login("far");
  Gamer unlocated = Login("unlocated");
  auto locate = [&](Gamer& who, double lat, double lng) {
    proto::C2G_SyncLocation at;
    at.set_lat(lat);
    at.set_lng(lng);
    who.gate->Send(at);
    Settle(*who.gate);
  };
  EXPECT_EQ(Call<proto::G2C_GetNearByAck>(*me.gate, proto::C2G_GetNearByReq()).nears_size(), 0)
      << "a player without a location has nobody near";
  locate(me, 48.0, 11.0);
  // `far` reports before `near`, so the order checked below has to come from the distance and not
  // from the order of the reports.
  locate(far, 48.0, 12.0);         // about 74 km east
  locate(near, 48.01, 11.0);       // about 1.1 km north
  locate(unlocated, 200.0, 11.0);  // no place on the Earth: not kept
  auto nears = Call<proto::G2C_GetNearByAck>(*me.gate, proto::C2G_GetNearByReq());
  // Two of the four remain: the asker is not listed as its own neighbour, and latitude 200, beyond
  // the pole at 90, gave no position.
  ASSERT_EQ(nears.nears_size(), 2);
  EXPECT_EQ(nears.nears(0).cfrienddata().accountid(), near.account);
  // One degree of latitude is about 111.2 km, so 0.01 degrees are 1112 m. Degrees of longitude
  // shrink with the cosine of the latitude: at 48 degrees, 111.2 km times 0.669 gives the 74.4 km
  // expected for `far`.
  EXPECT_NEAR(nears.nears(0).distance(), 1112, 5);
  EXPECT_EQ(nears.nears(1).cfrienddata().accountid(), far.account);
  EXPECT_NEAR(nears.nears(1).distance(), 74400, 300);
}

// The `type` of a message picks its audience: 0 everyone, 1 the account in `targetaccountid`, 2
// the sender's party. The speaker gets a copy in all three cases, which is why it is among the
// listeners checked.
TEST_F(SocialTest, ChatIsEchoedAndGoesToTheWorldTheAddresseeOrTheParty) {
  Gamer speaker = Login("speaker");
  Gamer friendOf = Login("friend");
  Gamer member = Login("member");
  Gamer bystander = Login("bystander");
  FormParty({&speaker, &member});

  auto say = [&](int32_t type, int64_t target, const std::string& words) {
    proto::C2G_TalkTo talk;
    talk.set_type(type);
    talk.set_words(words);
    talk.set_targetaccountid(target);
    speaker.gate->Send(talk);
  };
  // What `who` hears: the messages it is expected to hear (waited for), then any that follow before the link falls
  // quiet.
  auto heard = [](Gamer& who, size_t expected) {
    std::vector<proto::D2C_TalkGet> got;
    while (got.size() < expected) {
      auto next = who.gate->Find<proto::D2C_TalkGet>();
      if (!next) break;
      got.push_back(*next);
    }
    // A message sent twice shows up here as one too many. With `expected` at 0 the loop above is
    // skipped and the drain alone decides.
    for (const Received& frame : who.gate->Drain()) {
      if (frame.opcode == OpcodeTable::OpcodeOf<proto::D2C_TalkGet>()) got.push_back(frame.As<proto::D2C_TalkGet>());
    }
    return got;
  };

  say(0, 0, "hello world");
  for (Gamer* each : {&speaker, &friendOf, &member, &bystander}) {
    auto got = heard(*each, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].words(), "hello world");
    EXPECT_EQ(got[0].param(), 0);
    EXPECT_EQ(got[0].sender().accountid(), speaker.account);
    EXPECT_GT(got[0].time(), 0);
  }
  say(1, friendOf.account, "psst");
  for (Gamer* each : {&speaker, &friendOf}) {
    auto got = heard(*each, 1);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type(), 1);
    // For a private message `param` names the addressee, in the speaker's own copy as well; for
    // the world message it was 0.
    EXPECT_EQ(got[0].param(), friendOf.account);
  }
  EXPECT_TRUE(heard(member, 0).empty());
  say(2, 0, "team");
  EXPECT_EQ(heard(speaker, 1).size(), 1u);
  EXPECT_EQ(heard(member, 1).size(), 1u);
  EXPECT_TRUE(heard(friendOf, 0).empty());
  // The bystander's frames were last read after the world message, so this one check covers the
  // private message as well as the party's.
  EXPECT_TRUE(heard(bystander, 0).empty());

  proto::C2G_TalkTo lonely;
  lonely.set_type(2);
  lonely.set_words(std::string(5000, 'a'));
  bystander.gate->Send(lonely);
  auto echo = bystander.gate->Expect<proto::D2C_TalkGet>();
  EXPECT_LT(echo.words().size(), 5000u) << "long words are cut";
}

TEST_F(SocialTest, ClearTimesKeepTheBestAndListTheFastestFirst) {
  Gamer slow = Login("slow");
  Gamer fast = Login("fast");
  auto report = [](Gamer& who, float days, int deaths) {
    proto::C2G_SyncPassTime time;
    time.set_passtime(days);
    time.set_deadtime(deaths);
    who.gate->Send(time);
  };
  report(slow, 9.5f, 1);
  report(slow, 12.0f, 0);  // slower: not kept
  report(fast, 4.25f, 3);
  report(fast, -1.0f, 0);  // no time at all
  Settle(*slow.gate);
  Settle(*fast.gate);
  auto list = Call<proto::G2C_QueryRankListAck>(*slow.gate, proto::C2G_QueryRankListReq());
  ASSERT_EQ(list.ranklistdatas_size(), 2);
  EXPECT_EQ(list.ranklistdatas(0).playerdata().accountid(), fast.account);
  EXPECT_FLOAT_EQ(list.ranklistdatas(0).score(), 4.25f);
  EXPECT_EQ(list.ranklistdatas(0).deadtime(), 3);
  EXPECT_EQ(list.ranklistdatas(1).playerdata().accountid(), slow.account);
  EXPECT_FLOAT_EQ(list.ranklistdatas(1).score(), 9.5f);
  EXPECT_EQ(list.ranklistdatas(1).playerdata().noramlfininshcount(), 2) << "the slower clear counts as a finish";

  // Settles after each report, because the reports come over two gates and must be handled in the
  // order written here.
  auto party = [this](Gamer& who, float days, std::vector<std::pair<int64_t, int>> gamers) {
    proto::C2G_SyncMultiPassTime time;
    time.set_passtime(days);
    for (auto [account, deaths] : gamers) {
      auto& gamer = *time.add_gamers();
      gamer.set_accountid(account);
      gamer.set_deadtime(deaths);
    }
    who.gate->Send(time);
    Settle(*who.gate);
  };
  // Records are kept per set of gamers. The pair gets 8.0 and then improves to 6.0, `fast` alone
  // gets 3.0, and 2.0 is dropped because its sender is not among the gamers named. Two rows are
  // left, 3.0 before 6.0.
  party(slow, 8.0f, {{slow.account, 2}, {fast.account, 0}});
  party(fast, 6.0f, {{fast.account, 1}, {slow.account, 1}});  // the same set in another order: a better time
  party(fast, 2.0f, {{slow.account, 0}});                     // a report for others only: not kept
  party(fast, 3.0f, {{fast.account, 0}});
  auto multi = Call<proto::G2C_QueryMultiPassRankDataAck>(*slow.gate, proto::C2G_QueryMultiPassRankDataReq());
  ASSERT_EQ(multi.multiranklistdatas_size(), 2);
  EXPECT_DOUBLE_EQ(multi.multiranklistdatas(0).passtime(), 3.0);
  ASSERT_EQ(multi.multiranklistdatas(1).gamers_size(), 2);
  EXPECT_DOUBLE_EQ(multi.multiranklistdatas(1).passtime(), 6.0);
  // Order and deaths are those of the 6.0 report; in the 8.0 one `slow` stood first and `fast` had
  // 0 deaths.
  EXPECT_EQ(multi.multiranklistdatas(1).gamers(0).data().accountid(), fast.account);
  EXPECT_EQ(multi.multiranklistdatas(1).gamers(0).deadtime(), 1);
  EXPECT_EQ(multi.multiranklistdatas(1).gamers(1).data().accountid(), slow.account);
}

}  // namespace
}  // namespace borl::server::test
