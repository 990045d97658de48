/*
 * Keeps two tables in step, parties by id and the party id of each account, as the gate's party
 * messages arrive. An invitation first makes sure its sender has a party, then carries that
 * party's id and key; a join must bring both back. Joining, leaving and the end of a session share
 * one leaving path, which drops a member or dissolves the party. Each change of membership is also
 * written to the gate's relay routes.
 */
#include "server/Parties.h"

#include <algorithm>
#include <random>

#include "server/Chat.h"

namespace borl::server {

namespace {

constexpr int64_t kWorld = 0;  // the invitation's `UserID` that addresses every online player

}  // namespace

bool Party::Has(int64_t account) const {
  return std::find(members.begin(), members.end(), account) != members.end();
}

Parties::Parties(Gate& gate) : gate_(gate) {
  gate_.On(this, &Parties::InviteOther);
  gate_.On(this, &Parties::RandomInvite);
  gate_.On(this, &Parties::JoinTeam);
  gate_.On(this, &Parties::TeamBrocast);
  gate_.On(this, &Parties::LeaveTeam);
  gate_.OnSessionEnd([this](Player& player) { Leave(player.account); });
}

// Goes from account to party id to party. The pointer aims into a std::map, so it holds while
// other parties come and go, until its own is erased.
Party* Parties::Of(int64_t account) {
  auto found = partyOf_.find(account);
  if (found == partyOf_.end()) return nullptr;
  auto party = parties_.find(found->second);
  return party == parties_.end() ? nullptr : &party->second;
}

Party& Parties::Form(Player& player, int32_t matchType) {
  // An existing party is returned as it stands and keeps its own match type, whatever `matchType`
  // says.
  if (Party* party = Of(player.account)) return *party;
  Party party;
  party.id = ++lastPartyId_;
  party.key = RandomNonZero();
  party.matchType = matchType;
  party.members.push_back(player.account);
  partyOf_[player.account] = party.id;
  gate_.routes().SetParty(player.account, party.id);
  // std::move is only a cast: the id is still there to index the map, and the members move over in
  // the assignment.
  return parties_[party.id] = std::move(party);
}

void Parties::Invite(const Party& party, int64_t sender, int64_t target) {
  proto::G2C_GateTeamInvite invite;
  invite.set_gateteamactorid(party.id);
  invite.set_senderaccountid(sender);
  invite.set_matchtype(party.matchType);
  invite.set_key(party.key);
  gate_.Send(target, invite);
}

void Parties::InviteOther(Player& player, const proto::C2G_GateTeamInviteOther& message) {
  Party& party = Form(player, message.matchtype());
  if (message.userid() != kWorld) {
    if (message.userid() != player.account) Invite(party, player.account, message.userid());
    return;
  }
  proto::D2C_GateTeamWorldInvite invite;
  invite.set_gateteamactorid(party.id);
  invite.set_matchtype(party.matchType);
  invite.set_key(party.key);
  proto::D2C_TalkGet announcement = Chat::Message(gate_, player.account, Chat::kWorld, "", party.key);
  for (auto& [account, online] : gate_.Players()) gate_.Send(account, invite);
  for (auto& [account, online] : gate_.Players()) gate_.Send(account, announcement);
}

void Parties::RandomInvite(Player& player, const proto::C2G_RandomInvite& message) {
  Party& party = Form(player, 0);
  // Bounds the client's number: -3 becomes 0 and asks nobody. When it comes to 2 and five players
  // are idle, the shuffled list is cut to 2; with one idle player it stays at 1.
  int count = std::clamp(message.count(), 0, Limits::kRandomInvites);
  std::vector<int64_t> idle;
  for (auto& [account, online] : gate_.Players()) {
    if (account != player.account && online.state == PlayerState::kIdle && !partyOf_.contains(account)) {
      idle.push_back(account);
    }
  }
  // Anyone idle may be asked; which ones is left to chance so the same few are not asked every time.
  std::shuffle(idle.begin(), idle.end(), std::mt19937_64(static_cast<uint64_t>(RandomNonZero())));
  if (static_cast<int>(idle.size()) > count) idle.resize(static_cast<size_t>(count));
  for (int64_t target : idle) Invite(party, player.account, target);
}

void Parties::FillGamer(const Party& party, int64_t account, proto::C_MatchGamer& gamer) {
  gamer.set_characterid(0);
  gamer.set_ismaster(account == party.Master() ? 1 : 0);
  gate_.FillCard(account, *gamer.mutable_data());
}

void Parties::JoinTeam(Player& player, const proto::C2G_JoinTeamReq& request, Reply<proto::G2C_JoinTeamAck>& reply) {
  auto found = parties_.find(request.gateteamactorid());
  // Has() must refuse a member here: the Leave() below would otherwise take them out of this very
  // party, and end it if they were its master.
  if (found == parties_.end() || found->second.key != request.key() || found->second.started ||
      found->second.Has(player.account) || player.state == PlayerState::kInGame) {
    reply->set_result(kCannotJoin);
    return;
  }
  // Checked before Leave(), so that a player turned away for lack of room keeps the party they are
  // in.
  if (static_cast<int>(found->second.members.size()) >= Limits::kPartyMembers) {
    reply->set_result(kFull);
    return;
  }
  Leave(player.account);
  // Leaving may have ended no other party than the joiner's own, so the one found still stands.
  Party& party = parties_.at(request.gateteamactorid());
  party.members.push_back(player.account);
  partyOf_[player.account] = party.id;
  gate_.routes().SetParty(player.account, party.id);
  reply->set_result(kJoined);
  // Sent here so that the answer goes out ahead of the pushes below.
  reply.Send();

  proto::G2C_PlayerEnterGateTeam enter;
  enter.set_matchtype(party.matchType);
  for (int64_t member : party.members) FillGamer(party, member, *enter.add_gamer());
  gate_.Send(player, enter);
  proto::G2C_PlayerJoinGateTeam joined;
  FillGamer(party, player.account, *joined.mutable_gamer());
  for (int64_t member : party.members) {
    if (member != player.account) gate_.Send(member, joined);
  }
}

void Parties::TeamBrocast(Player& player, const proto::C2G_GateTeamBrocast& message) {
  Party* party = Of(player.account);
  // A kick from a member who is not the master is dropped in silence. The master's is only passed
  // on: membership does not change here.
  if (message.type() == kKickBroadcast && party != nullptr && party->Master() != player.account) return;
  proto::G2C_Actor_GateTeamBrocast push;
  push.set_accountid(player.account);
  push.set_type(message.type());
  push.set_lparam(message.lparam());
  if (party == nullptr) {
    gate_.Send(player, push);
    return;
  }
  for (int64_t member : party->members) gate_.Send(member, push);
}

void Parties::LeaveTeam(Player& player, const proto::C2G_PlayerLeaveGateTeam&) {
  Leave(player.account);
}

void Parties::Leave(int64_t account) {
  Party* party = Of(account);
  if (party == nullptr) return;
  partyOf_.erase(account);
  gate_.routes().SetParty(account, 0);
  // With members 7, 9 and 12, the leaving of 7 clears the party of 9 and 12 too and sends both the
  // dismissal; the leaving of 9 keeps 7 and 12 together and tells them who left.
  if (party->Master() == account) {
    proto::G2C_GateTeamDismiss dismiss;
    dismiss.set_accountid(account);
    for (int64_t member : party->members) {
      if (member == account) continue;
      partyOf_.erase(member);
      gate_.routes().SetParty(member, 0);
      gate_.Send(member, dismiss);
    }
    // Erased last: `party` points into this map, and the loop above reads its members.
    parties_.erase(party->id);
    return;
  }
  std::erase(party->members, account);
  proto::G2C_PlayerLeaveGateTeam left;
  left.set_accountid(account);
  for (int64_t member : party->members) gate_.Send(member, left);
}

}  // namespace borl::server
