// Client packets arriving at the host of a running match from other peers: from a seated guest and from a slot
// that no one holds, each through the host's dispatch table, and then two frames of the match. The host's own
// client (slot 0) is left out: its packets come from this process, not from a peer.
#include "FuzzMatch.h"
#include "FuzzTargets.h"
#include "MatchPackets.h"
#include "net/server/Server.h"

namespace borl::fuzz {

int HostPackets(const uint8_t* data, size_t size) {
  constexpr const char* kName = "HostPackets";
  constexpr int32_t kSenders[] = {FuzzMatch::kGuestSlot, FuzzMatch::kEmptySlot};
  auto& match = FuzzMatch::Get(kName);
  static const auto ids = HandledIds([](int32_t id) { return Server::PacketHandlers.Contains(id); });
  InputReader input(data, size);
  while (!input.Empty()) {
    PacketRecord record = NextRecord(input, ids);
    int32_t from = kSenders[record.who % std::size(kSenders)];
    match.Feed([&] { Server::HandleFrame(from, record.packet); });
  }
  match.Play(2);
  return 0;
}

}  // namespace borl::fuzz
