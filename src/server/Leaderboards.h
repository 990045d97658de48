// Clear times: the best of each account alone and of each set of members together, and the two lists of the
// fastest, which the rank screen asks for each time it opens.
#pragma once

#include "server/Gate.h"

namespace borl::server {

class Leaderboards {
 public:
  explicit Leaderboards(Gate& gate);

 private:
  void SyncPassTime(Player& player, const proto::C2G_SyncPassTime& message);
  void SyncMultiPassTime(Player& player, const proto::C2G_SyncMultiPassTime& message);
  void QueryRankList(Player& player, const proto::C2G_QueryRankListReq& request,
                     Reply<proto::G2C_QueryRankListAck>& reply);
  void QueryMultiPassRank(Player& player, const proto::C2G_QueryMultiPassRankDataReq& request,
                          Reply<proto::G2C_QueryMultiPassRankDataAck>& reply);

  Gate& gate_;
};

}  // namespace borl::server
