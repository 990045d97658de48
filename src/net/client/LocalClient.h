// This peer's identity in a match and its client dispatch table.
//
// One per game: the first LocalClient becomes `instance`, a later one removes itself. The match identity is
// static, since a process is one peer: `myId` is this peer's slot, `serverHost` the online account of the match
// host (the only account whose frames a client accepts), and `serverOwner` marks the peer that hosts the match;
// it gates every piece of host-only code.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "net/protocol/Packet.h"
#include "net/protocol/PacketHandlerTable.h"

namespace borl {

class LocalClient : public engine::Component {
 public:
  /// Client handlers: the packet, positioned after its id.
  using Handlers = PacketHandlerTable<>;

  static inline engine::Ref<LocalClient> instance;
  static inline bool serverOwner = false;
  static inline uint64_t serverHost = 0;
  static inline int32_t myId = 0;
  static inline Handlers packetHandlers;

  /// Builds a fresh client dispatch table, replacing the previous one.
  static void InitializeClientData();
  /// Reads the id of a frame from the host and runs its client handler. False when dropped.
  static bool HandleFrame(Packet& packet);

 protected:
  void OnCreate() override;
};

}  // namespace borl
