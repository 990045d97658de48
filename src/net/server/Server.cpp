/*
 * Routes what arrives at the host to the slot it belongs to and from there to a ServerHandle
 * function. Start fills the slots and the dispatch table before it opens the LAN host, whose
 * events then drive the rest: an accepted connection takes a slot, its frames and datagrams go
 * through HandleFrame, and a lost connection frees the slot. Stop undoes this in reverse.
 * Connections and datagram senders are matched against the slot's present holder before anything
 * they send is run.
 */
#include "net/server/Server.h"

#include <stdexcept>
#include <string>

#include "core/match/NetworkController.h"
#include "engine/system/Log.h"
#include "net/lan/LanHost.h"
#include "net/lan/ThreadManagerServer.h"
#include "net/lobby/SteamLobby.h"
#include "net/protocol/PacketIds.h"
#include "net/server/ServerHandle.h"

namespace borl {
namespace {

// Holds the one LAN host of the process. An empty pointer means not running, which is what
// IsRunning, Start, Stop and SendUDPData test.
std::unique_ptr<LanHost>& Lan() {
  static std::unique_ptr<LanHost> host;
  return host;
}

constexpr size_t kSlotIdBytes = 4;
constexpr int32_t kNoSlot = 0;  // no LAN client has slot 0

void LogDatagramError(const std::string& error) {
  engine::log::Info("Catching error receiving UDP data: {}", error);
  engine::log::Info("This error message can be ignored if just closing server. Server has been closed successfully.");
}

}  // namespace

void Server::InitializeServerPackets() {
  using Id = ClientPackets;
  auto id = [](Id packet) { return static_cast<int32_t>(packet); };
  PacketHandlers = Handlers{
      {id(Id::welcomeReceived), &ServerHandle::WelcomeReceived},
      {id(Id::joinLobby), &ServerHandle::JoinRequest},
      {id(Id::sendDisconnect), &ServerHandle::PlayerDisconnect},
      {id(Id::sendPing), &ServerHandle::PingReceived},
      {id(Id::ready), &ServerHandle::Ready},
      {id(Id::requestSpawns), &ServerHandle::PlayerRequestedSpawns},
      {id(Id::finishedLoading), &ServerHandle::PlayerFinishedLoading},
      {id(Id::startedLoading), &ServerHandle::StartedLoading},
      // hits and the held item
      {id(Id::weaponInHand), &ServerHandle::WeaponInHand},
      {id(Id::playerHitObject), &ServerHandle::PlayerHitObject},
      {id(Id::animationUpdate), &ServerHandle::AnimationUpdate},

      // items, chests and interactables
      {id(Id::dropItem), &ServerHandle::ItemDropped},
      {id(Id::dropItemAtPosition), &ServerHandle::ItemDroppedAtPosition},
      {id(Id::pickupItem), &ServerHandle::ItemPickedUp},
      {id(Id::requestChest), &ServerHandle::RequestChest},
      {id(Id::updateChest), &ServerHandle::UpdateChest},
      {id(Id::pickupInteract), &ServerHandle::ItemInteract},
      {id(Id::interact), &ServerHandle::Interact},

      // hits on players, shrines, arrows, effects and the boat
      {id(Id::playerHit), &ServerHandle::PlayerHit},
      {id(Id::shrineCombatStart), &ServerHandle::ShrineCombatStartRequest},
      {id(Id::shootArrow), &ServerHandle::ShootArrow},
      {id(Id::spawnEffect), &ServerHandle::SpawnEffect},
      {id(Id::shipUpdate), &ServerHandle::ReceiveShipUpdate},

      // building
      {id(Id::requestBuild), &ServerHandle::RequestBuild},

      // mobs
      {id(Id::playerDamageMob), &ServerHandle::PlayerDamageMob},

      // the state of one player
      {id(Id::playerPosition), &ServerHandle::PlayerPosition},
      {id(Id::playerRotation), &ServerHandle::PlayerRotation},
      {id(Id::playerPing), &ServerHandle::ReceivePing},
      {id(Id::sendChatMessage), &ServerHandle::ReceiveChatMessage},
      {id(Id::sendArmor), &ServerHandle::ReceiveArmor},
      {id(Id::playerHp), &ServerHandle::PlayerHp},
      {id(Id::playerDied), &ServerHandle::PlayerDied},
      {id(Id::reviveRequest), &ServerHandle::RevivePlayer},
      {PacketId::PlayerAddDeaths, &ServerHandle::PlayerAddDeaths},
      {PacketId::PlayerSaveGame, &ServerHandle::PlayerSaveGame},
      {PacketId::PlayerPetSwitch, &ServerHandle::PlayerPetSwitch},
  };
}

// Reading the id moves the packet on, so the handler starts at its own first field. Only that read
// is guarded here: a frame too short for an id is logged and dropped.
bool Server::HandleFrame(int32_t fromClient, Packet& packet) {
  int32_t id;
  try {
    id = packet.ReadInt();
  } catch (const std::exception& e) {
    engine::log::Error("Frame without a packet id from slot {} dropped: {}", fromClient, e.what());
    return false;
  }
  return PacketHandlers.Dispatch(id, fromClient, packet);
}

std::shared_ptr<Client> Server::ClientOf(int32_t slot) {
  auto found = clients.find(slot);
  return found == clients.end() ? nullptr : found->second;
}

std::shared_ptr<Player> Server::PlayerOf(int32_t slot) {
  auto client = ClientOf(slot);
  return client ? client->player : nullptr;
}

std::vector<int32_t> Server::SlotIds() {
  std::vector<int32_t> ids;
  ids.reserve(clients.size());
  for (const auto& [slot, client] : clients) ids.push_back(slot);
  return ids;
}

// --- the LAN host ---

static_assert(Server::kLanSlots == SteamLobby::lobbySize - 1, "a LAN host seats as many players as a lobby");
static_assert(Server::kLanSlots < NetworkController::maxPlayers, "every LAN slot is a player id of the match");

void Server::Start(int32_t maxPlayers, int32_t port) {
  // Both checks come before any change, so a refused Start leaves the slot table, MaxPlayers and
  // Port as they were.
  if (maxPlayers < 1 || maxPlayers > kLanSlots) {
    throw std::invalid_argument("a LAN host has 1 to " + std::to_string(kLanSlots) + " slots, not " +
                                std::to_string(maxPlayers));
  }
  if (Lan()) throw std::logic_error("the LAN host is already running");
  MaxPlayers = maxPlayers;
  Port = port;
  engine::log::Info("Starting server.. ver.0.7");
  clients.clear();
  // Numbering starts at 1 because 0 means no slot in a datagram; a maxPlayers of 3 makes slots 1,
  // 2 and 3.
  for (int32_t slot = 1; slot <= MaxPlayers; ++slot) clients[slot] = std::make_shared<Client>(slot);
  InitializeServerPackets();
  engine::log::Info("Initialized Packets.");

  ThreadManagerServer::Ensure();
  LanHostEvents events;
  events.accepted = &Server::OnAccepted;
  events.frame = &Server::OnFrame;
  events.lost = &Server::OnLost;
  events.datagram = &Server::OnDatagram;
  events.log = [](const std::string& line) { engine::log::Info("{}", line); };
  // Slots and handlers are in place by now, so the first connection already finds a seat and a
  // filled table.
  Lan() = std::make_unique<LanHost>(ipAddress, port, std::move(events));
  // Replaces the requested port with the one in use; they differ when 0 was asked for.
  Port = Lan()->Port();
  engine::log::Info("TclpListener on IP: {}.", ipAddress);
  engine::log::Info("Server started on port:{}", Port);
}

// The connections are closed while their Clients still exist, then the table is emptied and the
// host destroyed. The queue that the host feeds is cleared last. A second call returns at once.
void Server::Stop() {
  if (!Lan()) return;
  for (auto& [slot, client] : clients) {
    if (client && client->tcp) client->tcp->Disconnect();
  }
  clients.clear();
  Lan().reset();
  ThreadManagerServer::Clear();
}

bool Server::IsRunning() {
  return static_cast<bool>(Lan());
}

void Server::SendUDPData(const LanEndpoint& endPoint, Packet& packet) {
  if (Lan()) Lan()->SendTo(endPoint, packet.ToArray());
}

// Compares the connection itself, not just its slot number. If connection A loses slot 2 and B is
// seated there, a late frame from A still says slot 2, but B's socket is not A, so the result is
// null and the frame is dropped.
std::shared_ptr<Client> Server::SeatOf(const LanConnection& connection) {
  auto client = ClientOf(connection.slot);
  if (!client || !client->tcp || client->tcp->socket.get() != &connection) return nullptr;
  return client;
}

void Server::OnAccepted(std::shared_ptr<LanConnection> connection) {
  engine::log::Info("Incoming connection from {}...", connection->Remote().Text());
  for (int32_t slot = 1; slot <= MaxPlayers; ++slot) {
    auto& client = clients[slot];
    if (!client) client = std::make_shared<Client>(slot);  // emptied by a departure: free again
    // A slot is free when it has no socket, even before its player record exists, so a client that
    // has not yet answered the welcome keeps its seat.
    if (client->tcp && !client->tcp->socket) {
      client->tcp->Connect(std::move(connection));
      return;
    }
  }
  engine::log::Info("{} failed to connect: Server full! f", connection->Remote().Text());
  connection->Close();
}

void Server::OnFrame(const std::shared_ptr<LanConnection>& connection, Packet::Bytes frame) {
  auto client = SeatOf(*connection);
  if (!client) return;
  Packet packet(frame);
  HandleFrame(client->id, packet);
}

void Server::OnLost(const std::shared_ptr<LanConnection>& connection, const std::string& error) {
  if (!error.empty()) engine::log::Info("{}", error);
  // When the host has already closed and released this connection, SeatOf gives null and the
  // departure is not handled twice.
  if (auto client = SeatOf(*connection)) client->Disconnect();
}

void Server::OnDatagram(const LanEndpoint& sender, Packet::Bytes datagram) {
  // Fewer than four bytes cannot hold the slot id.
  if (datagram.size() < kSlotIdBytes) return;
  Packet packet(datagram);
  int32_t slot = packet.ReadInt();
  if (slot == kNoSlot) return;
  auto found = clients.find(slot);
  if (found == clients.end()) {
    LogDatagramError("no slot " + std::to_string(slot));
    return;
  }
  auto client = found->second;
  if (!client || !client->udp) return;
  auto& udp = *client->udp;
  if (!udp.endPoint) {
    // The first datagram only tells the host where the slot's client listens, and must come from the machine
    // that holds the slot's connection.
    if (client->tcp && client->tcp->socket && client->tcp->socket->Remote().address == sender.address) {
      udp.endPoint = sender;
    }
    // The binding datagram is used up here and its frame is not run, whether or not the address
    // was accepted. Only later datagrams reach HandleData.
    return;
  }
  // Once bound, the slot takes datagrams from exactly that endpoint; others are ignored without a
  // log line.
  if (!(*udp.endPoint == sender)) return;
  // A malformed datagram ends in a log line instead of an exception in the caller; the slot stays
  // seated and bound.
  try {
    udp.HandleData(packet);
  } catch (const PacketReadError& e) {
    LogDatagramError(e.what());
  } catch (const std::out_of_range& e) {
    LogDatagramError(e.what());
  }
}

}  // namespace borl
