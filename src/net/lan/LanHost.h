// The LAN host's sockets: one TCP listener and one UDP socket on the same port, served by one socket thread.
//
// The socket thread only moves bytes: it accepts connections, cuts their streams into frames and receives
// datagrams. Everything it learns is handed to the main thread through ThreadManagerServer as one of the events
// below, and only there does it touch the game. Once the host is destroyed, events still waiting in the queue
// are ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/lan/LanConnection.h"
#include "net/protocol/Packet.h"

namespace borl {

/// What the sockets report, each called on the main thread.
struct LanHostEvents {
  std::function<void(std::shared_ptr<LanConnection>)> accepted;
  /// One whole frame of a seated connection, without its length prefix.
  std::function<void(const std::shared_ptr<LanConnection>&, Packet::Bytes)> frame;
  /// The connection ended: closed by its peer, failed, or sent a stream that is not ours. `error` is empty for
  /// an orderly close.
  std::function<void(const std::shared_ptr<LanConnection>&, std::string error)> lost;
  std::function<void(LanEndpoint sender, Packet::Bytes datagram)> datagram;
  /// A failure worth a log line that ended nothing.
  std::function<void(std::string line)> log;
};

struct LanHostState;

class LanHost {
 public:
  /// Listens on `address` and `port` for TCP and UDP. Port 0 takes a port that the system chooses and that is
  /// free for both. Throws std::runtime_error when the sockets cannot be opened.
  LanHost(const std::string& address, int port, LanHostEvents events);
  /// Closes every socket and joins the socket thread.
  ~LanHost();
  LanHost(const LanHost&) = delete;
  LanHost& operator=(const LanHost&) = delete;

  int Port() const { return port_; }
  /// Sends one datagram from the host's UDP socket.
  void SendTo(const LanEndpoint& endPoint, Packet::Bytes datagram);

 private:
  std::shared_ptr<LanHostState> state_;
  int port_ = 0;
};

}  // namespace borl
