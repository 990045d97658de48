// Parties (gate teams) and their invitations. No message makes a party: one forms, silently, around a player who
// invites someone while in none, and that player is its master. Members are kept in joining order, master first;
// the party ends when its master leaves. A party that has started its match takes nobody new.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "server/Gate.h"

namespace borl::server {

struct Party {
  int64_t id = 0;   // the GateTeamActorID, never 0
  int64_t key = 0;  // what an invitation carries to let its reader join, never 0
  int32_t matchType = 0;
  std::vector<int64_t> members;  // joining order, master first
  bool started = false;

  int64_t Master() const { return members.front(); }
  bool Has(int64_t account) const;
};

class Parties {
 public:
  /// `Result` values of the join answer.
  static constexpr int32_t kJoined = 0;
  static constexpr int32_t kFull = -1;
  static constexpr int32_t kCannotJoin = -6;
  /// Party broadcast types.
  static constexpr int32_t kKickBroadcast = 1;

  explicit Parties(Gate& gate);

  /// The party of `account`, or nullptr.
  Party* Of(int64_t account);

 private:
  Party& Form(Player& player, int32_t matchType);
  void InviteOther(Player& player, const proto::C2G_GateTeamInviteOther& message);
  void RandomInvite(Player& player, const proto::C2G_RandomInvite& message);
  void JoinTeam(Player& player, const proto::C2G_JoinTeamReq& request, Reply<proto::G2C_JoinTeamAck>& reply);
  void TeamBrocast(Player& player, const proto::C2G_GateTeamBrocast& message);
  void LeaveTeam(Player& player, const proto::C2G_PlayerLeaveGateTeam& message);
  /// Takes `account` out of its party; a master's leaving ends the party. Nobody tells the one who left.
  void Leave(int64_t account);
  void Invite(const Party& party, int64_t sender, int64_t target);
  void FillGamer(const Party& party, int64_t account, proto::C_MatchGamer& gamer);

  Gate& gate_;
  int64_t lastPartyId_ = 0;
  std::map<int64_t, Party> parties_;              // by id
  std::unordered_map<int64_t, int64_t> partyOf_;  // account -> party id
};

}  // namespace borl::server
