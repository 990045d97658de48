// The LAN client's sockets: one TCP connection and one UDP socket to the host, served by one socket thread.
//
// The socket thread only moves bytes. It cuts the TCP stream into frames (with the host's own FrameStream, so a
// prefix split anywhere is joined and a stream that announces an absurd frame is closed rather than buffered
// without bound) and receives datagrams; everything it learns reaches the game through ThreadManagerClient, on the
// main thread, in arrival order. Events still queued once the link is gone are ignored.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/protocol/Packet.h"

namespace borl {

/// What the sockets report, each called on the main thread.
struct LanClientEvents {
  /// One whole frame of the TCP stream, without its length prefix.
  std::function<void(Packet::Bytes)> frame;
  std::function<void(Packet::Bytes)> datagram;
  /// The link should end: the host closed, a receive failed, or a datagram was too short to be ours.
  std::function<void(std::string why)> lost;
  /// A failure worth a log line that ended nothing.
  std::function<void(std::string line)> log;
  /// Counted on the socket thread for each TCP read and each datagram; may be null.
  std::atomic<int32_t>* reads = nullptr;
};

struct LanClientState;

class LanClientLink {
 public:
  /// Starts the socket thread and begins connecting to `address` and `port` over TCP. Throws
  /// std::invalid_argument for an address that is no IP address.
  LanClientLink(const std::string& address, int port, size_t bufferSize, LanClientEvents events);
  /// Closes both sockets once the frames queued so far have left (bounded by a short wait); nothing is sent after.
  void Finish();
  /// Closes both sockets and joins the socket thread; frames queued before a Finish still leave first.
  ~LanClientLink();
  LanClientLink(const LanClientLink&) = delete;
  LanClientLink& operator=(const LanClientLink&) = delete;

  /// Whether the TCP connection has been made (and not yet closed).
  bool Connected() const { return connected_->load(); }
  /// The local port of the TCP connection; 0 before it is made.
  int LocalPort() const { return localPort_->load(); }

  /// Queues one finished frame on the TCP connection; frames leave in the order they were queued.
  void SendTcp(Packet::Bytes frame);
  /// Binds the UDP socket to `localPort` and points it at the host; a bind failure is logged and leaves UDP off.
  void BindUdp(int localPort);
  /// Sends one datagram to the host; nothing before BindUdp.
  void SendUdp(Packet::Bytes datagram);

 private:
  std::shared_ptr<LanClientState> state_;
  std::shared_ptr<std::atomic<bool>> connected_;
  std::shared_ptr<std::atomic<int>> localPort_;
};

}  // namespace borl
