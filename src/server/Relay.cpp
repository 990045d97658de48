#include "server/Relay.h"

namespace borl::server {

namespace {

constexpr int32_t kOnlyMap = 0;
constexpr int kLeastPlayers = 2;

}  // namespace

Relay::Relay(Gate& gate, Parties& parties) : gate_(gate), parties_(parties) {
  gate_.On(this, &Relay::StartMatch);
  gate_.OnNetworkThread(OpcodeTable::OpcodeOf<proto::C2C_Actor_Brocast>(),
                        [this](Link& from, std::string_view body) { Forward(from, body); });
  gate_.On(this, &Relay::LeaveGame);
}

void Relay::StartMatch(Player& player, const proto::C2G_StartMatch&, Reply<proto::G2C_MatchResult>& reply) {
  Party* party = parties_.Of(player.account);
  if (party == nullptr || party->Master() != player.account ||
      static_cast<int>(party->members.size()) < kLeastPlayers) {
    reply->set_error(ErrorCode::kMatchRefused);
    return;
  }
  reply.Send();
  party->started = true;
  proto::MP2C_Actor_MapChange_Ntt change;
  change.mutable_mapinfo()->set_mapid(kOnlyMap);
  // A positive seed, so that every peer reads it the same way whatever it does with the sign.
  change.mutable_mapinfo()->set_randomseed(static_cast<int32_t>(static_cast<uint64_t>(RandomNonZero()) % INT32_MAX) +
                                           1);
  gate_.routes().Start(party->members, [&] {
    for (int64_t member : party->members) gate_.Send(member, change);
  });
  for (int64_t member : party->members) {
    if (Player* online = gate_.Online(member)) gate_.SetState(*online, PlayerState::kInGame);
  }
}

void Relay::Forward(Link& from, std::string_view body) {
  // One message for each network thread, reused from one packet to the next.
  thread_local proto::C2C_Actor_Brocast packet;
  static const uint16_t kOpcode = OpcodeTable::OpcodeOf<proto::C2C_Actor_Brocast>();
  if (!packet.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    from.Close("an undecodable relay packet");
    return;
  }
  int64_t sender = from.account;
  std::shared_ptr<Link> to = gate_.routes().Target(sender, from, packet.accountid());
  if (to == nullptr) return;
  packet.set_accountid(sender);
  packet.set_actorid(0);
  // Link::Send drops a frame that the sender's id would push past the length field's limit.
  to->Send(kOpcode, packet);
}

void Relay::LeaveGame(Player& player, const proto::C2G_LeaveGame_NttReq&, Reply<proto::G2C_LeaveGame_NttAck>& reply) {
  reply.Send();
  gate_.SetState(player, PlayerState::kIdle);
}

}  // namespace borl::server
