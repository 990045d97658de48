// One accepted TCP connection of the LAN host, as the game sees it: an address, frames out, and a close. The
// socket itself lives on the host's socket thread; every operation here may be called from the main thread and
// only queues work there.
#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "net/protocol/Packet.h"

namespace borl {

/// An IP address and port, in text form.
struct LanEndpoint {
  std::string address;
  uint16_t port = 0;

  std::string Text() const { return fmt::format("{}:{}", address, port); }
  bool operator==(const LanEndpoint&) const = default;
};

class LanConnection {
 public:
  virtual ~LanConnection() = default;

  /// Begins reading; the frames that arrive are handed to the main thread for this slot.
  virtual void StartReading(int32_t slot) = 0;
  /// Queues one whole frame (length prefix included); frames leave in the order they were queued.
  virtual void Send(Packet::Bytes frame) = 0;
  /// Closes the socket; what is still queued is dropped and nothing more is read.
  virtual void Close() = 0;
  virtual const LanEndpoint& Remote() const = 0;

  /// The slot that this connection is seated in; main thread only.
  int32_t slot = 0;
};

}  // namespace borl
