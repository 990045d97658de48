// Host packets arriving at a client of a running match, through the client's dispatch table, and then two
// frames of the match. A record's first byte asks for one frame to be played after it, so that a packet can
// meet what an earlier one started. The packets by which a host ends the match for a client (a kick, the end of
// the game, a new start) are left out: each would cost the fuzzer a whole new game.
#include "FuzzMatch.h"
#include "FuzzTargets.h"
#include "MatchPackets.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"

namespace borl::fuzz {

int ClientPackets(const uint8_t* data, size_t size) {
  constexpr const char* kName = "ClientPackets";
  auto& match = FuzzMatch::Get(kName);
  static const auto ids = HandledIds([](int32_t id) {
    auto ending = {ServerPackets::playerKick, ServerPackets::gameOver, ServerPackets::startGame};
    for (ServerPackets end : ending) {
      if (id == static_cast<int32_t>(end)) return false;
    }
    return LocalClient::packetHandlers.Contains(id);
  });
  InputReader input(data, size);
  while (!input.Empty()) {
    PacketRecord record = NextRecord(input, ids);
    match.Feed([&] { LocalClient::HandleFrame(record.packet); });
    if (record.who & 1) match.Play(1);
  }
  match.Play(2);
  return 0;
}

}  // namespace borl::fuzz
