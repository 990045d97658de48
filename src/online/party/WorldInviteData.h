// A world recruitment the server announced: the party it invites to and the key that lets a stranger join.
// The key is also the parameter of the world chat line that shows the recruitment, whose join button looks the
// record up by it. The records gather until the next player-data push empties them.
#pragma once

#include <cstdint>

namespace borl {

struct WorldInviteData {
  int64_t GateTeamActorID = 0;
  int32_t MatchType = 0;
  int64_t Key = 0;
};

/// The kinds of message one party member sends to all the others through the gate server.
enum class TeamBrocastType : int32_t {
  Null = 0,  // "NULL": the C library has a macro of that name
  /// The master puts a member out of the party; the parameter is that member's account.
  KillPlayer = 1,
  /// The sender's pet; the parameter is its pet id.
  Pet = 2,
};

}  // namespace borl
