// The match of a party and the relay of its in-match packets. The master of a party of two or more starts the
// match; every member hears the map change before the relay carries anything for the party, and from then on a
// packet goes, in the order sent, to the member it names, which reads the sender in its place.
#pragma once

#include "server/Gate.h"
#include "server/Parties.h"

namespace borl::server {

class Relay {
 public:
  Relay(Gate& gate, Parties& parties);

 private:
  void StartMatch(Player& player, const proto::C2G_StartMatch& request, Reply<proto::G2C_MatchResult>& reply);
  /// On the sender's network thread: the packet to its target, when both are in one started party.
  void Forward(Link& from, std::string_view body);
  void LeaveGame(Player& player, const proto::C2G_LeaveGame_NttReq& request, Reply<proto::G2C_LeaveGame_NttAck>& reply);

  Gate& gate_;
  Parties& parties_;
};

}  // namespace borl::server
