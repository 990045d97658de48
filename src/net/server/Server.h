// The host's side of a match: its slot table, its dispatch table, and the LAN host that listens for clients.
//
// The slot table is the host's player table on both transports. On the relay the lobby fills slots 0 to 9 and
// the room owner always has slot 0; on the LAN `Start` makes slots 1 to `MaxPlayers`, and each accepted
// connection takes the lowest free one. An entry whose Client is null was emptied by a departure during a match;
// it stays in the table and counts as free.
//
// All of it is used on the main thread only. The LAN sockets run on their own thread and reach the game through
// ThreadManagerServer, which is drained once per physics step.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/lan/LanConnection.h"
#include "net/protocol/Packet.h"
#include "net/protocol/PacketHandlerTable.h"
#include "net/server/Client.h"

namespace borl {

class Server {
 public:
  /// Host handlers: the sender's slot id and the packet, positioned after its id.
  using Handlers = PacketHandlerTable<int32_t>;

  static constexpr int32_t kDefaultPort = 26950;
  /// Slots of a LAN host, 1 to 9: a LAN match seats no more players than a lobby, so every slot is a player id
  /// that the clients accept and that the match's per-player tables hold.
  static constexpr int32_t kLanSlots = 9;

  static inline std::map<int32_t, std::shared_ptr<Client>> clients;
  static inline Handlers PacketHandlers;
  /// Local address that the LAN host listens on.
  static inline std::string ipAddress = "0.0.0.0";
  static inline int32_t MaxPlayers = 0;
  static inline int32_t Port = 0;

  /// Builds a fresh host dispatch table, replacing the previous one.
  static void InitializeServerPackets();

  /// Starts the LAN host: slots 1 to `maxPlayers`, TCP and UDP on `port` (0: one the system picks; `Port` then
  /// holds it). Throws std::invalid_argument for a `maxPlayers` outside 1 to kLanSlots, std::logic_error when it
  /// already runs, std::runtime_error when the port cannot be had.
  static void Start(int32_t maxPlayers, int32_t port);
  /// Closes every LAN socket and empties the LAN slot table; nothing when no LAN host runs.
  static void Stop();
  static bool IsRunning();
  /// Sends a finished frame as one datagram from the host's UDP socket.
  static void SendUDPData(const LanEndpoint& endPoint, Packet& packet);

  /// Reads the id of a received frame and runs its host handler for slot `fromClient`. False when dropped.
  static bool HandleFrame(int32_t fromClient, Packet& packet);
  /// The record of slot `slot`, or null for a missing, emptied or free slot.
  static std::shared_ptr<Player> PlayerOf(int32_t slot);
  /// The Client of slot `slot`, or null.
  static std::shared_ptr<Client> ClientOf(int32_t slot);
  /// The slot ids in ascending order. The loopback runs handlers inside a walk over the slots, and they may
  /// seat, free or replace slots: walk this snapshot and look each slot up again when its turn comes.
  static std::vector<int32_t> SlotIds();

 private:
  static void OnAccepted(std::shared_ptr<LanConnection> connection);
  static void OnFrame(const std::shared_ptr<LanConnection>& connection, Packet::Bytes frame);
  static void OnLost(const std::shared_ptr<LanConnection>& connection, const std::string& error);
  static void OnDatagram(const LanEndpoint& sender, Packet::Bytes datagram);
  /// The seated Client of `connection`, or null when it has left its slot.
  static std::shared_ptr<Client> SeatOf(const LanConnection& connection);
};

}  // namespace borl
