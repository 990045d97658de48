/*
 * Checks the clear times that clients report before the store keeps them, and fills the two rank
 * lists from the store's fastest clears. Reports are one-way, so a bad one is dropped without an
 * answer; the queries write into a Reply that the gate sends once the handler returns. The class
 * holds no state besides the gate, through which it reaches the store.
 */
#include "server/Leaderboards.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace borl::server {

namespace {

// Infinity would pass days > 0, so isfinite has to stop it; NaN, zero and negative times fail as
// well.
bool IsTime(double days) {
  return std::isfinite(days) && days > 0;
}

}  // namespace

Leaderboards::Leaderboards(Gate& gate) : gate_(gate) {
  gate_.On(this, &Leaderboards::SyncPassTime);
  gate_.On(this, &Leaderboards::SyncMultiPassTime);
  gate_.On(this, &Leaderboards::QueryRankList);
  gate_.On(this, &Leaderboards::QueryMultiPassRank);
}

void Leaderboards::SyncPassTime(Player& player, const proto::C2G_SyncPassTime& message) {
  if (!IsTime(message.passtime())) return;
  // A negative death count is kept as 0: -3 becomes 0, while 4 stays 4.
  gate_.store().KeepClearTime(player.account, message.passtime(), std::max(message.deadtime(), 0), Gate::NowMs());
}

void Leaderboards::SyncMultiPassTime(Player& player, const proto::C2G_SyncMultiPassTime& message) {
  if (!IsTime(message.passtime()) || message.gamers_size() == 0 || message.gamers_size() > Limits::kPartyMembers) {
    return;
  }
  std::vector<PartyClearMember> members;
  std::set<int64_t> seen;
  // The store is written only after the whole list has passed, so one bad entry, such as the
  // second 7 in 7, 7, refuses the report entirely.
  for (const proto::SyncMultiPassGamer& gamer : message.gamers()) {
    // Every member named once and known, the sender among them: a report of a match it played.
    if (!seen.insert(gamer.accountid()).second || !gate_.store().Find(gamer.accountid())) return;
    members.push_back({gamer.accountid(), std::max(gamer.deadtime(), 0)});
  }
  if (!seen.contains(player.account)) return;
  gate_.store().KeepPartyClearTime(members, message.passtime(), Gate::NowMs());
}

void Leaderboards::QueryRankList(Player&, const proto::C2G_QueryRankListReq&,
                                 Reply<proto::G2C_QueryRankListAck>& reply) {
  for (const ClearRecord& clear : gate_.store().FastestClears(Limits::kClearRows)) {
    proto::RankListData& row = *reply->add_ranklistdatas();
    proto::C_PlayerData& data = *row.mutable_playerdata();
    data.set_accountid(clear.account.id);
    data.set_name(clear.account.name);
    data.set_avatarid(clear.account.avatar);
    data.set_noramlfininshcount(clear.account.normalFinishes);
    data.set_rankfininshcount(clear.account.rankFinishes);
    data.set_likecount(clear.account.likes);
    row.set_score(clear.passTime);
    row.set_deadtime(clear.deaths);
  }
}

void Leaderboards::QueryMultiPassRank(Player&, const proto::C2G_QueryMultiPassRankDataReq&,
                                      Reply<proto::G2C_QueryMultiPassRankDataAck>& reply) {
  for (const PartyClearRecord& clear : gate_.store().FastestPartyClears(Limits::kPartyClearRows)) {
    proto::MultiPassRankData& row = *reply->add_multiranklistdatas();
    row.set_passtime(clear.passTime);
    for (const auto& [account, deaths] : clear.members) {
      proto::MultiPassGamer& gamer = *row.add_gamers();
      // For an unknown account FillCard leaves the card empty, yet the member and its deaths still
      // stay in the row.
      gate_.FillCard(account, *gamer.mutable_data());
      gamer.set_deadtime(deaths);
    }
  }
}

}  // namespace borl::server
