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

}  // namespace borl
