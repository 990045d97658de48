#include "net/server/ServerSend.h"

#include <algorithm>
#include <vector>

#include "core/match/NetworkController.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/protocol/PacketIds.h"
#include "net/protocol/PlayerDataPacket.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Server.h"

namespace borl {
namespace {

// Every player's name in a match, whatever the account is called.
constexpr const char* kMatchPlayerName = "玩家";

bool OnLan() {
  return NetworkController::CurrentType() == NetworkController::NetworkType::Classic;
}

Packet Copy(const Packet& packet) {
  Packet copy;
  copy.SetBytes(packet.CloneBytes());
  return copy;
}

int32_t Id(ServerPackets id) {
  return static_cast<int32_t>(id);
}

}  // namespace

// --- the send layer ---

void ServerSend::SendToSlot(int32_t toClient, Packet& packet, Delivery delivery) {
  Packet copy = Copy(packet);
  copy.WriteLength();
  auto client = Server::ClientOf(toClient);
  if (!client) return;
  if (OnLan()) {
    if (delivery == Delivery::Reliable && client->tcp) client->tcp->SendData(copy);
    if (delivery == Delivery::Unreliable && client->udp) client->udp->SendData(copy);
    return;
  }
  if (!client->player) return;
  SteamPacketManager::SendPacket(client->player->steamId, copy,
                                 delivery == Delivery::Reliable ? TCPvariant : UDPVariant,
                                 SteamPacketManager::NetworkChannel::ToClient);
}

void ServerSend::SendToAll(std::span<const int32_t> exceptClients, Packet& packet, Delivery delivery) {
  packet.WriteLength();
  auto excluded = [&](int32_t slot) {
    return std::find(exceptClients.begin(), exceptClients.end(), slot) != exceptClients.end();
  };
  const std::vector<int32_t> slots = Server::SlotIds();
  if (OnLan()) {
    for (int32_t slot : slots) {
      if (slot < 1 || slot > Server::MaxPlayers || excluded(slot)) continue;
      auto client = Server::ClientOf(slot);
      if (!client) continue;
      if (delivery == Delivery::Reliable && client->tcp) client->tcp->SendData(packet);
      if (delivery == Delivery::Unreliable && client->udp) client->udp->SendData(packet);
    }
    return;
  }
  for (int32_t slot : slots) {
    auto player = Server::PlayerOf(slot);
    if (!player) continue;
    // The player is known by the slot its account is seated in.
    auto seat = SteamLobby::steamIdToClientId.find(player->steamId);
    if (excluded(seat != SteamLobby::steamIdToClientId.end() ? seat->second : slot)) continue;
    SteamPacketManager::SendPacket(player->steamId, packet, delivery == Delivery::Reliable ? TCPvariant : UDPVariant,
                                   SteamPacketManager::NetworkChannel::ToClient);
  }
}

void ServerSend::SendTCPData(int32_t toClient, Packet& packet) {
  SendToSlot(toClient, packet, Delivery::Reliable);
}
void ServerSend::SendUDPData(int32_t toClient, Packet& packet) {
  SendToSlot(toClient, packet, Delivery::Unreliable);
}
void ServerSend::SendTCPDataToAll(Packet& packet) {
  SendToAll({}, packet, Delivery::Reliable);
}
void ServerSend::SendTCPDataToAll(int32_t exceptClient, Packet& packet) {
  SendToAll(std::span<const int32_t>(&exceptClient, 1), packet, Delivery::Reliable);
}
void ServerSend::SendTCPDataToAll(std::span<const int32_t> exceptClients, Packet& packet) {
  SendToAll(exceptClients, packet, Delivery::Reliable);
}
void ServerSend::SendUDPDataToAll(Packet& packet) {
  SendToAll({}, packet, Delivery::Unreliable);
}
void ServerSend::SendUDPDataToAll(int32_t exceptClient, Packet& packet) {
  SendToAll(std::span<const int32_t>(&exceptClient, 1), packet, Delivery::Unreliable);
}

void ServerSend::SendTCPDataToSteamId(uint64_t steamId, Packet& packet) {
  Packet copy = Copy(packet);
  copy.WriteLength();
  SteamPacketManager::SendPacket(steamId, copy, TCPvariant, SteamPacketManager::NetworkChannel::ToClient);
}

// --- writers ---

void ServerSend::Welcome(int32_t toClient, const std::string& msg) {
  Packet packet(Id(ServerPackets::welcome));
  packet.Write(msg);
  packet.Write(static_cast<float>(engine::Time::Now()));  // the host's clock; clients do not use it
  packet.Write(toClient);
  SendTCPData(toClient, packet);
}

void ServerSend::SpawnPlayer(int32_t toClient, Player& player, glm::vec3 pos) {
  Packet packet(Id(ServerPackets::spawnPlayer));
  packet.Write(player.id);
  packet.Write(kMatchPlayerName);
  packet.Write(glm::vec3(player.color));  // alpha is not sent
  packet.Write(pos);
  packet.Write(player.yOrientation);
  engine::log::Info("spawning player, id: {}, sending to {}", player.id, toClient);
  player.pos = pos;
  SendTCPData(toClient, packet);
}

void ServerSend::DisconnectPlayer(int32_t player) {
  Packet packet(Id(ServerPackets::playerDisconnect));
  packet.Write(player);
  SendTCPDataToAll(packet);
}

void ServerSend::DisconnectPlayer(int32_t toClient, int32_t player) {
  Packet packet(Id(ServerPackets::playerDisconnect));
  packet.Write(player);
  SendTCPData(toClient, packet);
}

void ServerSend::PingPlayer(int32_t player, const std::string& ms) {
  Packet packet(Id(ServerPackets::pingPlayer));
  packet.Write(player);
  packet.Write(ms);
  SendUDPData(player, packet);
}

void ServerSend::ConnectionSuccessful(int32_t toClient) {
  Packet packet(Id(ServerPackets::connectionSuccessful));
  SendTCPData(toClient, packet);
}

void ServerSend::StartGame(int32_t playerLobbyId, const GameSettings& settings) {
  Packet packet(Id(ServerPackets::startGame));
  packet.Write(playerLobbyId);
  packet.Write(settings.Seed);
  packet.Write(static_cast<int32_t>(settings.gameMode));
  packet.Write(static_cast<int32_t>(settings.friendlyFire));
  packet.Write(static_cast<int32_t>(settings.difficulty));
  packet.Write(static_cast<int32_t>(settings.gameLength));
  packet.Write(static_cast<int32_t>(settings.multiplayer));
  std::vector<int32_t> players;
  for (const auto& [slot, client] : Server::clients) {
    if (client && client->player) players.push_back(client->player->id);
  }
  packet.Write(static_cast<int32_t>(players.size()));
  for (int32_t id : players) {
    packet.Write(id);
    packet.Write(kMatchPlayerName);
  }
  engine::log::Info("Sending start game packet");
  SendTCPData(playerLobbyId, packet);
}

void ServerSend::PlayerReady(int32_t fromClient, bool ready) {
  Packet packet(Id(ServerPackets::ready));
  packet.Write(fromClient);
  packet.Write(ready);
  SendTCPDataToAll(packet);
}

void ServerSend::SendChatMessage(int32_t fromClient, const std::string& username, const std::string& msg) {
  Packet packet(Id(ServerPackets::SendMessage));
  packet.Write(fromClient);
  packet.Write(username);
  packet.Write(msg);
  SendUDPDataToAll(fromClient, packet);
}

void ServerSend::PlayerFinishedLoading(int32_t playerId) {
  Packet packet(Id(ServerPackets::playerFinishedLoading));
  packet.Write(playerId);
  SendTCPDataToAll(packet);
}

void ServerSend::PlayerSaveGame() {
  Packet packet(PacketId::PlayerSaveGame);
  SendTCPDataToAll(packet);
}

void ServerSend::PlayerReadGame(int32_t toClient, const std::optional<PlayerData>& data) {
  Packet packet(PacketId::PlayerReadGame);
  PlayerDataPacket::Write(packet, data);
  SendTCPData(toClient, packet);
}

// --- hits and the held item ---

void ServerSend::WeaponInHand(int32_t fromClient, int32_t objectID) {
  Packet packet(Id(ServerPackets::weaponInHand));
  packet.Write(fromClient);
  packet.Write(objectID);
  SendTCPDataToAll(fromClient, packet);
}

void ServerSend::PlayerHitObject(int32_t fromClient, int32_t objectID, int32_t hp, int32_t hitEffect, glm::vec3 pos,
                                 int32_t weaponHitType) {
  Packet packet(Id(ServerPackets::playerHitObject));
  packet.Write(fromClient);
  packet.Write(objectID);
  packet.Write(hp);
  packet.Write(hitEffect);
  packet.Write(pos);
  packet.Write(weaponHitType);
  // The host applied the hit in its handler; only the others learn of it here.
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::AnimationUpdate(int32_t fromClient, int32_t animation, bool b) {
  Packet packet(Id(ServerPackets::animationUpdate));
  packet.Write(fromClient);
  packet.Write(animation);
  packet.Write(b);
  SendUDPDataToAll(fromClient, packet);
}

// --- items, chests and interactables ---
// The host has applied each change before it writes the packet, so most go to every client but its own.

void ServerSend::DropItem(int32_t fromClient, int32_t itemId, int32_t amount, int32_t objectID) {
  Packet packet(Id(ServerPackets::dropItem));
  packet.Write(fromClient);
  packet.Write(itemId);
  packet.Write(amount);
  packet.Write(objectID);
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::PickupItem(int32_t fromClient, int32_t objectID) {
  Packet packet(Id(ServerPackets::pickupItem));
  packet.Write(fromClient);
  packet.Write(objectID);
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::DropResources(int32_t fromClient, int32_t dropTableId, int32_t droppedItemID) {
  Packet packet(Id(ServerPackets::dropResources));
  packet.Write(fromClient);
  packet.Write(dropTableId);
  packet.Write(droppedItemID);
  SendTCPDataToAll(packet);
}

void ServerSend::OpenChest(int32_t fromClient, int32_t chestId, bool use) {
  Packet packet(Id(ServerPackets::openChest));
  packet.Write(fromClient);
  packet.Write(chestId);
  packet.Write(use);
  SendTCPDataToAll(packet);
}

void ServerSend::UpdateChest(int32_t fromClient, int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount) {
  Packet packet(Id(ServerPackets::updateChest));
  packet.Write(fromClient);
  packet.Write(chestId);
  packet.Write(cellId);
  packet.Write(itemId);
  packet.Write(amount);
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::PickupInteract(int32_t fromClient, int32_t objectID) {
  Packet packet(Id(ServerPackets::pickupInteract));
  packet.Write(fromClient);
  packet.Write(objectID);
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::DropItemAtPosition(int32_t itemId, int32_t amount, int32_t objectID, glm::vec3 pos) {
  Packet packet(Id(ServerPackets::dropItemAtPosition));
  packet.Write(itemId);
  packet.Write(amount);
  packet.Write(objectID);
  packet.Write(pos);
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::DropPowerupAtPosition(int32_t itemId, int32_t objectID, glm::vec3 pos) {
  Packet packet(Id(ServerPackets::dropPowerupAtPosition));
  packet.Write(itemId);
  packet.Write(objectID);
  packet.Write(pos);
  SendTCPDataToAll(LocalClient::myId, packet);
}

void ServerSend::Interact(int32_t interactId, int32_t fromId) {
  Packet packet(Id(ServerPackets::interact));
  packet.Write(interactId);
  packet.Write(fromId);
  SendTCPDataToAll(LocalClient::myId, packet);
}

}  // namespace borl
