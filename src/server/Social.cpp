/*
 * Answers the follow, unfollow, search and nearby requests and takes likes, turning each into a
 * call on the gate's store and the outcome into a reply. Nothing is kept here but the gate, so
 * what one call leaves for the next lies in the store. A change that concerns another player also
 * goes out as a push, after the store has taken it.
 */
#include "server/Social.h"

namespace borl::server {

namespace {

// With account 7 following 9, 7 gets kIsIdol with the card of 9, and 9 gets kIsFan with the card
// of 7.
constexpr int32_t kIsIdol = 0;  // the push tells the follower about the account it now follows
constexpr int32_t kIsFan = 1;   // the push tells the followed account about its new fan

}  // namespace

// The gate is handed `this`, so the object must stay where it is while the gate can call it.
Social::Social(Gate& gate) : gate_(gate) {
  gate_.On(this, &Social::MakeFriend);
  gate_.On(this, &Social::RemoveFriend);
  gate_.On(this, &Social::SearchPlayer);
  gate_.On(this, &Social::GetNearBy);
  gate_.On(this, &Social::AddLike);
}

void Social::MakeFriend(Player& player, const proto::C2G_MakeFriendReq& request,
                        Reply<proto::G2C_MakeFriendAck>& reply) {
  int64_t target = request.targetaccountid();
  switch (gate_.store().Follow(player.account, target, Limits::kIdols, Limits::kFans, Gate::NowMs())) {
    case Store::FollowResult::Invalid:
      reply->set_result(kInvalid);
      return;
    case Store::FollowResult::OwnListFull:
      reply->set_result(kOwnListFull);
      return;
    case Store::FollowResult::TargetListFull:
      reply->set_result(kTargetListFull);
      return;
    // A repeated follow succeeds without pushes, so the followed player is not told of the same
    // fan twice.
    case Store::FollowResult::Already:
      reply->set_result(kDone);
      return;
    case Store::FollowResult::Added:
      break;
  }
  reply->set_result(kDone);
  // Sent by hand so that the answer goes ahead of the pushes below.
  reply.Send();
  proto::D2C_SyncFriendAdd toFollower;
  toFollower.set_isfans(kIsIdol);
  gate_.FillCard(target, *toFollower.mutable_cfrienddata());
  gate_.Send(player, toFollower);
  proto::D2C_SyncFriendAdd toFollowed;
  toFollowed.set_isfans(kIsFan);
  gate_.FillCard(player.account, *toFollowed.mutable_cfrienddata());
  gate_.Send(target, toFollowed);
}

void Social::RemoveFriend(Player& player, const proto::C2G_RemoveFriendReq& request,
                          Reply<proto::G2C_RemoveFriendAck>& reply) {
  int64_t target = request.targetaccountid();
  if (!gate_.store().Unfollow(player.account, target)) {
    reply->set_result(kInvalid);
    return;
  }
  reply->set_result(kDone);
  reply.Send();
  proto::D2C_SyncFriendRemove toFollower;
  toFollower.set_isfans(kIsIdol);
  toFollower.set_accountid(target);
  gate_.Send(player, toFollower);
  proto::D2C_SyncFriendRemove toFollowed;
  toFollowed.set_isfans(kIsFan);
  toFollowed.set_accountid(player.account);
  gate_.Send(target, toFollowed);
}

void Social::SearchPlayer(Player&, const proto::C2G_SearchPlayerReq& request,
                          Reply<proto::G2C_SearchPlayerAck>& reply) {
  int64_t exact = 0;
  // A card of its own, so that an unknown id leaves no blank entry in the results.
  proto::C_FriendData card;
  if (request.accountid() != 0 && gate_.FillCard(request.accountid(), card)) {
    exact = request.accountid();
    *reply->add_searchresults() = card;
  }
  for (const AccountRecord& found : gate_.store().SearchName(request.name(), Limits::kSearchResults)) {
    // The id match comes on top of up to 50 names, so 51 could be reached without this; an account
    // that matches both ways is listed once.
    if (reply->searchresults_size() >= Limits::kSearchResults) break;
    if (found.id != exact) gate_.FillCard(found, *reply->add_searchresults());
  }
}

void Social::GetNearBy(Player& player, const proto::C2G_GetNearByReq&, Reply<proto::G2C_GetNearByAck>& reply) {
  for (const NearRecord& near : gate_.store().Nearest(player.account, Limits::kNearby)) {
    proto::C_NearFriendData& entry = *reply->add_nears();
    gate_.FillCard(near.account, *entry.mutable_cfrienddata());
    entry.set_distance(near.metres);
  }
}

void Social::AddLike(Player& player, const proto::C2G_AddLike& message) {
  std::optional<int32_t> likes = gate_.store().AddLike(player.account, message.targetaccountid(), Gate::NowMs());
  // The message has no reply, so a refused like ends here without a word to the sender.
  if (!likes) return;
  proto::D2C_HandleAddLike push;
  push.set_newlikecount(*likes);
  push.set_senderaccountid(player.account);
  gate_.Send(message.targetaccountid(), push);
}

}  // namespace borl::server
