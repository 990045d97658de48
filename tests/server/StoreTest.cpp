// The store's own rules, and the bounds that keep every list the server sends within one frame.
#include <gtest/gtest.h>

#include "online/protocol/Frame.h"
#include "online/protocol/Outer.pb.h"
#include "server/Credentials.h"
#include "server/ServerConfig.h"
#include "server/Store.h"
#include "server/Text.h"

namespace borl::server::test {
namespace {

// Both list bounds are 1 here, so the single follow from a to b fills a's idols and b's fans at
// once. After that a cannot follow c (its own list is full) and c cannot follow b (the target's
// is).
TEST(ServerStoreTest, FollowsAreRefusedForOneselfUnknownsAndFullLists) {
  Store store(":memory:");
  int64_t a = store.LoginDevice(DeviceDigest("a"), 1).id;
  int64_t b = store.LoginDevice(DeviceDigest("b"), 1).id;
  int64_t c = store.LoginDevice(DeviceDigest("c"), 1).id;
  EXPECT_NE(a, 0);
  using R = Store::FollowResult;
  EXPECT_EQ(store.Follow(a, a, 1, 1, 0), R::Invalid);
  EXPECT_EQ(store.Follow(a, 999, 1, 1, 0), R::Invalid);
  EXPECT_EQ(store.Follow(a, b, 1, 1, 0), R::Added);
  // Both lists are full by now, yet the answer is Already: an existing follow is recognised before
  // the bounds are applied.
  EXPECT_EQ(store.Follow(a, b, 1, 1, 0), R::Already);
  EXPECT_EQ(store.Follow(a, c, 1, 1, 0), R::OwnListFull);
  EXPECT_EQ(store.Follow(c, b, 1, 1, 0), R::TargetListFull);
  EXPECT_EQ(store.Idols(a), std::vector<int64_t>{b});
  EXPECT_EQ(store.Fans(b), std::vector<int64_t>{a});
  EXPECT_EQ(store.Find(b)->fans, 1);
  EXPECT_TRUE(store.Unfollow(a, b));
  EXPECT_FALSE(store.Unfollow(a, b));
  // The refusal above was due to the bound alone: with a gone, b has room again.
  EXPECT_EQ(store.Follow(c, b, 1, 1, 0), R::Added);
}

TEST(ServerStoreTest, ADeviceIsFoundByItsDigestAlone) {
  Store store(":memory:");
  AccountRecord first = store.LoginDevice(DeviceDigest("phone"), 10);
  AccountRecord again = store.LoginDevice(DeviceDigest("phone"), 20);
  EXPECT_EQ(first.id, again.id);
  EXPECT_EQ(again.lastSeenMs, 20);
  // The digest goes by the exact bytes, so a different capital is a different device and a new
  // account.
  EXPECT_NE(store.LoginDevice(DeviceDigest("Phone"), 30).id, first.id);
  EXPECT_EQ(DeviceDigest("phone").size(), 32u);
  EXPECT_EQ(DeviceDigest("phone").find("phone"), std::string::npos);
}

// Time is passed in, so the expiry is tested without sleeping: with a life of 10 s, a key is good
// after 1 s and dead after 11 s.
TEST(ServerStoreTest, GateKeysAreSpentOnceAndExpire) {
  GateKeys keys(std::chrono::seconds(10));
  auto now = GateKeys::Clock::now();
  int64_t key = keys.Issue(7, now);
  EXPECT_NE(key, 0);
  EXPECT_EQ(keys.Redeem(key, now + std::chrono::seconds(1)), 7);
  EXPECT_EQ(keys.Redeem(key, now + std::chrono::seconds(1)), std::nullopt);
  int64_t late = keys.Issue(8, now);
  EXPECT_EQ(keys.Redeem(late, now + std::chrono::seconds(11)), std::nullopt);
  keys.Issue(9, now);
  keys.Issue(9, now + std::chrono::seconds(20));  // drops the expired key of the first
  EXPECT_EQ(keys.Pending(), 1u);
}

// A character that would be split is dropped whole: `a` and a three-byte character need 4 bytes,
// so a bound of 3 leaves 1 byte. The literals are broken before `b` because a \x escape takes in
// all the hex digits that follow, and b is one.
TEST(ServerStoreTest, TextIsCutOnAWholeCharacter) {
  EXPECT_EQ(CutUtf8("abc", 5), "abc");
  EXPECT_EQ(CutUtf8("abcdef", 3), "abc");
  EXPECT_EQ(CutUtf8("a\xE6\x9D\xA5"
                    "b",
                    3),
            "a");  // the three bytes of one character do not fit in two
  EXPECT_EQ(CutUtf8("a\xE6\x9D\xA5"
                    "b",
                    4),
            "a\xE6\x9D\xA5");
}

/// The longest card the server can send: the largest numbers and a name at its bound of three-byte characters.
proto::C_FriendData LongestCard() {
  proto::C_FriendData card;
  card.set_accountid(INT64_MAX);
  std::string name;
  while (name.size() + 3 <= Limits::kNameBytes) name += "\xE6\x9D\xA5";
  card.set_name(name);
  card.set_playerstate(-1);  // a negative int32 takes ten bytes
  card.set_avatarid(INT32_MIN);
  card.set_idolcount(INT32_MAX);
  card.set_fanscount(INT32_MAX);
  card.set_likecount(INT32_MAX);
  card.set_rankscore(INT32_MIN);
  card.set_lastlogintime(INT64_MAX);
  card.set_userid(INT64_MAX);
  return card;
}

// Protobuf integers grow with their value, so the rows are filled with the longest card to measure
// the worst case. A field added to the card has to be set in LongestCard too, or it does not count
// in these sums.
TEST(ServerStoreTest, EveryListFitsOneFrameAtItsBound) {
  proto::D2C_InitFriendData lists;
  // Fans and idols travel in one message, so their two bounds must fit together, not one by one.
  for (int i = 0; i < Limits::kFans; ++i) *lists.add_fans() = LongestCard();
  for (int i = 0; i < Limits::kIdols; ++i) *lists.add_idols() = LongestCard();
  EXPECT_LE(lists.ByteSizeLong(), Frame::kMaxBody);

  proto::G2C_SearchPlayerAck search;
  search.set_rpcid(INT32_MIN);
  for (int i = 0; i < Limits::kSearchResults; ++i) *search.add_searchresults() = LongestCard();
  EXPECT_LE(search.ByteSizeLong(), Frame::kMaxBody);

  proto::G2C_GetNearByAck near;
  for (int i = 0; i < Limits::kNearby; ++i) {
    auto& entry = *near.add_nears();
    *entry.mutable_cfrienddata() = LongestCard();
    entry.set_distance(1e7);
  }
  EXPECT_LE(near.ByteSizeLong(), Frame::kMaxBody);

  proto::G2C_QueryMultiPassRankDataAck party;
  // Cards here number rows times members, so raising either bound multiplies the size.
  for (int i = 0; i < Limits::kPartyClearRows; ++i) {
    auto& row = *party.add_multiranklistdatas();
    row.set_passtime(1e9);
    for (int j = 0; j < Limits::kPartyMembers; ++j) {
      auto& gamer = *row.add_gamers();
      *gamer.mutable_data() = LongestCard();
      gamer.set_deadtime(INT32_MAX);
    }
  }
  EXPECT_LE(party.ByteSizeLong(), Frame::kMaxBody);

  proto::G2C_PlayerEnterGateTeam enter;
  for (int i = 0; i < Limits::kPartyMembers; ++i) {
    auto& gamer = *enter.add_gamer();
    gamer.set_ismaster(1);
    *gamer.mutable_data() = LongestCard();
  }
  EXPECT_LE(enter.ByteSizeLong(), Frame::kMaxBody);

  proto::D2C_TalkGet talk;
  talk.set_words(std::string(Limits::kWordsBytes, 'w'));
  *talk.mutable_sender() = LongestCard();
  talk.set_time(INT64_MAX);
  talk.set_param(INT64_MAX);
  EXPECT_LE(talk.ByteSizeLong(), Frame::kMaxBody);
}

}  // namespace
}  // namespace borl::server::test
