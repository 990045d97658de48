// The host's object for one slot of its slot table. On the relay it only says who sits there (`player`) and
// whether the lobby seated someone (`inLobby`); on the LAN it also owns the slot's two socket halves.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "net/lan/LanConnection.h"
#include "net/protocol/Packet.h"
#include "net/server/Player.h"

namespace borl {

class Client {
 public:
  /// Socket buffer sizes and the size of one TCP read, in bytes.
  static constexpr int32_t dataBufferSize = 4096;

  /// The reliable half: the slot's accepted TCP connection, or none while the slot is free.
  class TCP {
   public:
    explicit TCP(int32_t id) : id(id) {}
    /// Seats `connection` here, starts reading it and greets the client with its slot.
    void Connect(std::shared_ptr<LanConnection> connection);
    /// Queues a finished frame; nothing is sent while no connection is seated.
    void SendData(Packet& packet);
    /// Closes and forgets the connection.
    void Disconnect();

    int32_t id;
    std::shared_ptr<LanConnection> socket;
  };

  /// The unreliable half: the client's datagram address, bound by its first datagram.
  class UDP {
   public:
    explicit UDP(int32_t id) : id(id) {}
    /// Sends a finished frame as one datagram; nothing is sent while no address is bound.
    void SendData(Packet& packet);
    /// Runs the one frame of a datagram whose slot id has been read.
    void HandleData(Packet& packetData);

    int32_t id;
    std::optional<LanEndpoint> endPoint;
  };

  /// A free slot. On the LAN it gets both socket halves.
  explicit Client(int32_t id);

  /// Gives the slot a LAN player record once its client answered the welcome.
  void StartClient(std::string name, glm::vec4 colour);
  /// Ends the slot's LAN connection; its player's departure is announced when it had a record.
  void Disconnect();

  int32_t id;
  std::shared_ptr<Player> player;
  std::unique_ptr<TCP> tcp;
  std::unique_ptr<UDP> udp;
  bool inLobby = false;
};

}  // namespace borl
