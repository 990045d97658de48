// Follows, likes, the player search and the nearby list. A follow that is new tells both players at once (the
// follower that it follows, the followed that it has a new fan); a follow refused for a full list says whose.
#pragma once

#include "server/Gate.h"

namespace borl::server {

class Social {
 public:
  /// `Result` values of the follow answers.
  static constexpr int32_t kDone = 0;
  static constexpr int32_t kInvalid = -1;  // oneself, an unknown account, or (unfollowing) no such follow
  static constexpr int32_t kOwnListFull = -3;
  static constexpr int32_t kTargetListFull = -4;

  explicit Social(Gate& gate);

 private:
  void MakeFriend(Player& player, const proto::C2G_MakeFriendReq& request, Reply<proto::G2C_MakeFriendAck>& reply);
  void RemoveFriend(Player& player, const proto::C2G_RemoveFriendReq& request,
                    Reply<proto::G2C_RemoveFriendAck>& reply);
  void SearchPlayer(Player& player, const proto::C2G_SearchPlayerReq& request,
                    Reply<proto::G2C_SearchPlayerAck>& reply);
  void GetNearBy(Player& player, const proto::C2G_GetNearByReq& request, Reply<proto::G2C_GetNearByAck>& reply);
  void AddLike(Player& player, const proto::C2G_AddLike& message);

  Gate& gate_;
};

}  // namespace borl::server
