// This peer's identity in a match and its client dispatch table.
//
// One per game: the first LocalClient becomes `instance`, a later one removes itself. The match identity is
// static, since a process is one peer: `myId` is this peer's slot, `serverHost` the online account of the match
// host (the only account whose frames a client accepts), and `serverOwner` marks the peer that hosts the match;
// it gates every piece of host-only code.
//
// On the LAN the client holds one TCP connection (reliable frames) and one UDP socket (unreliable ones) to the
// host at `ip` and `port`. Both run on a socket thread; their frames reach the handlers through
// ThreadManagerClient on the main thread. The traffic counters are added to from the socket thread and read and
// zeroed by the network overlay, so they are atomic.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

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

  static constexpr size_t dataBufferSize = 4096;
  static constexpr int32_t kDefaultPort = 26950;
  static inline std::string ip = "127.0.0.1";
  static inline int32_t port = kDefaultPort;
  /// A LAN connection was started and not yet ended.
  static inline bool isConnected = false;
  /// Bytes of frames received, and TCP reads and datagrams handled, since the network overlay last read them.
  static inline std::atomic<int32_t> byteDown{0};
  static inline std::atomic<int32_t> packetsReceived{0};

  /// The reliable half: frames over the TCP connection.
  class TCP {
   public:
    /// Queues one finished frame; nothing once the link is gone.
    static void SendData(Packet& packet);
    /// Ends the connection (LocalClient::Disconnect) and drops the link.
    static void Disconnect();
    /// The local port of the TCP connection once it is made; 0 before.
    static int LocalPort();
  };
  /// The unreliable half: datagrams to the host's UDP port.
  class UDP {
   public:
    /// Binds to `localPort` (the TCP connection's), and sends the empty datagram by which the host learns this
    /// client's UDP address.
    static void Connect(int localPort);
    /// Sends one finished frame with `myId` in front.
    static void SendData(Packet& packet);
    static void Disconnect();
  };

  /// Connects to the LAN host at `address` on `port`: fresh halves and a fresh dispatch table. The username is
  /// not sent; the welcome reply names the player. Throws std::invalid_argument for an address that is no IP
  /// address.
  static void ConnectToServer(const std::string& address, const std::string& username);
  /// Ends the LAN connection: tells the host (client packet 5), closes both halves. Nothing when not connected.
  static void Disconnect();

  /// Builds a fresh client dispatch table, replacing the previous one.
  static void InitializeClientData();
  /// Reads the id of a frame from the host and runs its client handler. False when dropped.
  static bool HandleFrame(Packet& packet);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  static void OnFrame(Packet::Bytes frame);
  static void OnDatagram(Packet::Bytes datagram);
};

}  // namespace borl
