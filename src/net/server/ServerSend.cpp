/*
 * Builds the packets the host sends to its clients and passes them to the transport in use. A
 * writer names a packet id, a delivery and its fields, and PostTo, PostToAll or PostToAllBut turns
 * these into a Packet whose fields lie in argument order, so that order is the wire format the
 * clients must read back. SendToSlot and SendToAll then add the length and choose between a slot's
 * own sockets and the Steam relay. Writers differ mainly in whom they leave out: the acting
 * player, who has shown the action already, or LocalClient::myId, when the host has applied the
 * change itself. SpawnPlayer and NewDay also change the player records on the host.
 */
#include "net/server/ServerSend.h"

#include <algorithm>
#include <vector>

#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lan/NetworkManager.h"
#include "net/lobby/SteamLobby.h"
#include "net/protocol/PacketIds.h"
#include "net/protocol/PlayerDataPacket.h"
#include "net/relay/SteamPacketManager.h"
#include "net/server/Player.h"
#include "net/server/Server.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

// The name of a player in a match's roster, and of one who has none.
constexpr const char* kMatchPlayerName = "玩家";

// Selects the transport for both send functions: Classic uses the sockets held by each slot, and
// every other network type goes through SteamPacketManager.
bool OnLan() {
  return NetworkController::CurrentType() == NetworkController::NetworkType::Classic;
}

// Clones the bytes, so that writing the length into the copy leaves the caller's packet as it was.
Packet Copy(const Packet& packet) {
  Packet copy;
  copy.SetBytes(packet.CloneBytes());
  return copy;
}

}  // namespace

// --- the send layer ---

void ServerSend::SendToSlot(int32_t toClient, Packet& packet, Delivery delivery) {
  // The length goes into a copy, so the caller can send the same packet to several slots in turn
  // without the lengths piling up in it.
  Packet copy = Copy(packet);
  copy.WriteLength();
  auto client = Server::ClientOf(toClient);
  // A slot that is not in the table drops the packet silently; callers get no sign that nothing
  // was sent.
  if (!client) return;
  if (OnLan()) {
    // The delivery picks the socket: TCP for Reliable, UDP for Unreliable. If the slot lacks that
    // socket, the packet is dropped and does not fall back to the other one.
    if (delivery == Delivery::Reliable && client->tcp) client->tcp->SendData(copy);
    if (delivery == Delivery::Unreliable && client->udp) client->udp->SendData(copy);
    return;
  }
  // The relay addresses an account, and the account id is stored in the player record, so a slot
  // without a record cannot be reached here. The LAN branch above needs no record, only a socket.
  if (!client->player) return;
  SteamPacketManager::SendPacket(client->player->steamId, copy,
                                 delivery == Delivery::Reliable ? TCPvariant : UDPVariant,
                                 SteamPacketManager::NetworkChannel::ToClient);
}

// Sends one packet to every slot outside exceptClients; an empty list leaves nobody out. Unlike
// SendToSlot, this writes the length into the caller's own packet, so a packet should be passed
// here once and not sent again afterwards.
void ServerSend::SendToAll(std::span<const int32_t> exceptClients, Packet& packet, Delivery delivery) {
  packet.WriteLength();
  // Linear search, which suits the lists passed in this file: they hold no slot or a single one.
  auto excluded = [&](int32_t slot) {
    return std::find(exceptClients.begin(), exceptClients.end(), slot) != exceptClients.end();
  };
  // The loops walk a separate list of ids and look each slot up again, so a slot found empty at
  // its turn is just skipped.
  const std::vector<int32_t> slots = Server::SlotIds();
  if (OnLan()) {
    for (int32_t slot : slots) {
      // Slots run from 1 to MaxPlayers inclusive. With MaxPlayers at 4, for example, slots 0 and 5
      // would be passed over even if the table held them.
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
    // Exclusion goes by the slot the account is seated in, not by the table key. If an account
    // found under slot 3 is seated as 2, excluding 2 skips it and excluding 3 does not. An account
    // without a seat is judged by its table slot.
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
  // The span views the by-value parameter itself, which stays valid because SendToAll finishes
  // with it before returning.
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

// Reaches an account directly, without looking up a slot, so it also works for someone who holds
// none. It goes through the relay whatever the network type is, and like SendToSlot it leaves the
// caller's packet unchanged.
void ServerSend::SendTCPDataToSteamId(uint64_t steamId, Packet& packet) {
  Packet copy = Copy(packet);
  copy.WriteLength();
  SteamPacketManager::SendPacket(steamId, copy, TCPvariant, SteamPacketManager::NetworkChannel::ToClient);
}

// A field may be a plain value or a callable that takes the packet and writes a variable-length
// part, as the roster in StartGame does. The template bodies live in this source file, so the
// writers that use them belong here too.
template <class Id, class... Fields>
void ServerSend::PostTo(int32_t toClient, Id id, Delivery delivery, const Fields&... fields) {
  Packet packet = Packet::Of(id, fields...);
  SendToSlot(toClient, packet, delivery);
}

// Reaches the host's own client as well, so it suits changes the host has not applied directly and
// lets its client handle like any other.
template <class Id, class... Fields>
void ServerSend::PostToAll(Id id, Delivery delivery, const Fields&... fields) {
  Packet packet = Packet::Of(id, fields...);
  SendToAll({}, packet, delivery);
}

// The excluded slot is only a routing argument. A client learns who acted only if the writer
// repeats the id among the fields.
template <class Id, class... Fields>
void ServerSend::PostToAllBut(int32_t exceptClient, Id id, Delivery delivery, const Fields&... fields) {
  Packet packet = Packet::Of(id, fields...);
  SendToAll(std::span<const int32_t>(&exceptClient, 1), packet, delivery);
}

// --- writers ---

void ServerSend::Welcome(int32_t toClient, const std::string& msg) {
  const float hostClock = NetworkManager::Clock;  // clients do not use it
  PostTo(toClient, ServerPackets::welcome, Delivery::Reliable, msg, hostClock, toClient);
}

// Besides sending, this stores pos in the host's player record, so the record and the packet agree
// on where the player starts. Calling it once per recipient is harmless as long as each call
// passes the same position for that player.
void ServerSend::SpawnPlayer(int32_t toClient, Player& player, glm::vec3 pos) {
  engine::log::Info("spawning player, id: {}, sending to {}", player.id, toClient);
  player.pos = pos;
  const glm::vec3 colour(player.color);  // alpha is not sent
  // The avatar's label reads the player's own name; a player who never gave one is just "玩家".
  const std::string name = player.username.empty() ? std::string(kMatchPlayerName) : player.username;
  PostTo(toClient, ServerPackets::spawnPlayer, Delivery::Reliable, player.id, name, colour, pos, player.yOrientation);
}

// Tells every client that the slot's player left. The overload below takes the recipient first and
// the departed player second, so adding an argument changes what the first one means.
void ServerSend::DisconnectPlayer(int32_t player) {
  PostToAll(ServerPackets::playerDisconnect, Delivery::Reliable, player);
}

void ServerSend::DisconnectPlayer(int32_t toClient, int32_t player) {
  PostTo(toClient, ServerPackets::playerDisconnect, Delivery::Reliable, player);
}

// The slot is both the recipient and the first field, so the client gets its own id back along
// with the text.
void ServerSend::PingPlayer(int32_t player, const std::string& ms) {
  PostTo(player, ServerPackets::pingPlayer, Delivery::Unreliable, player, ms);
}

void ServerSend::ConnectionSuccessful(int32_t toClient) {
  PostTo(toClient, ServerPackets::connectionSuccessful, Delivery::Reliable);
}

// Sends one player the match settings followed by the roster. The enum settings are cast to
// int32_t so each takes a fixed four bytes, and the roster comes last because its length varies.
void ServerSend::StartGame(int32_t playerLobbyId, const GameSettings& settings) {
  std::vector<int32_t> players;
  for (const auto& [slot, client] : Server::clients) {
    // Only slots with a player record are listed, so the count written below matches the entries
    // that follow it.
    if (client && client->player) players.push_back(client->player->id);
  }
  // Writes the count, then an id and a name for each player. For players 1 and 2 that is 2, 1,
  // name, 2, name. Every entry carries the same kMatchPlayerName; the player's own name travels in
  // SpawnPlayer instead.
  auto roster = [&](Packet& packet) {
    packet.Write(static_cast<int32_t>(players.size()));
    for (int32_t id : players) {
      packet.Write(id);
      packet.Write(kMatchPlayerName);
    }
  };
  engine::log::Info("Sending start game packet");
  PostTo(playerLobbyId, ServerPackets::startGame, Delivery::Reliable, playerLobbyId, settings.Seed,
         static_cast<int32_t>(settings.gameMode), static_cast<int32_t>(settings.friendlyFire),
         static_cast<int32_t>(settings.difficulty), static_cast<int32_t>(settings.gameLength),
         static_cast<int32_t>(settings.multiplayer), roster);
}

void ServerSend::PlayerReady(int32_t fromClient, bool ready) {
  PostToAll(ServerPackets::ready, Delivery::Reliable, fromClient, ready);
}

// The sender is left out, and delivery is unreliable, so a line can be lost on its way to some
// clients.
void ServerSend::SendChatMessage(int32_t fromClient, const std::string& username, const std::string& msg) {
  PostToAllBut(fromClient, ServerPackets::SendMessage, Delivery::Unreliable, fromClient, username, msg);
}

void ServerSend::PlayerFinishedLoading(int32_t playerId) {
  PostToAll(ServerPackets::playerFinishedLoading, Delivery::Reliable, playerId);
}

void ServerSend::PlayerSaveGame() {
  PostToAll(PacketId::PlayerSaveGame, Delivery::Reliable);
}

// Sends a player's saved record, or the absence of one, to a slot. Returns false without sending
// anything when the packet would not fit one relay frame. True means only that it fitted:
// SendToSlot still drops it silently if the slot cannot be reached.
bool ServerSend::PlayerReadGame(int32_t toClient, const std::optional<PlayerData>& data) {
  auto record = [&](Packet& packet) { PlayerDataPacket::Write(packet, data); };
  Packet packet = Packet::Of(PacketId::PlayerReadGame, record);
  // The length is added only later, in SendToSlot's copy, so its four bytes are counted here. A
  // packet of exactly kMaxFrameBytes - 4 bytes still goes out; one byte more is refused.
  if (packet.Length() + static_cast<int32_t>(sizeof(int32_t)) > SteamPacketManager::kMaxFrameBytes) return false;
  SendToSlot(toClient, packet, Delivery::Reliable);
  return true;
}

// --- hits and the held item ---

void ServerSend::WeaponInHand(int32_t fromClient, int32_t objectID) {
  PostToAllBut(fromClient, ServerPackets::weaponInHand, Delivery::Reliable, fromClient, objectID);
}

// Carries the hp left after the blow, not the damage. The player who struck receives it too unless
// that is the host, and so learns the host's result.
void ServerSend::PlayerHitObject(int32_t fromClient, int32_t objectID, int32_t hp, int32_t hitEffect, glm::vec3 pos,
                                 int32_t weaponHitType) {
  // The host applied the hit in its handler; only the others learn of it here.
  PostToAllBut(LocalClient::myId, ServerPackets::playerHitObject, Delivery::Reliable, fromClient, objectID, hp,
               hitEffect, pos, weaponHitType);
}

void ServerSend::AnimationUpdate(int32_t fromClient, int32_t animation, bool b) {
  PostToAllBut(fromClient, ServerPackets::animationUpdate, Delivery::Unreliable, fromClient, animation, b);
}

// --- items, chests and interactables ---
// The host has applied each change before it writes the packet, so most go to every client but its own.

void ServerSend::DropItem(int32_t fromClient, int32_t itemId, int32_t amount, int32_t objectID) {
  PostToAllBut(LocalClient::myId, ServerPackets::dropItem, Delivery::Reliable, fromClient, itemId, amount, objectID);
}

void ServerSend::PickupItem(int32_t fromClient, int32_t objectID) {
  PostToAllBut(LocalClient::myId, ServerPackets::pickupItem, Delivery::Reliable, fromClient, objectID);
}

// Goes to every client including the host's own, unlike DropItem and PickupItem, so the host's
// drop is also created by its client's handler.
void ServerSend::DropResources(int32_t fromClient, int32_t dropTableId, int32_t droppedItemID) {
  PostToAll(ServerPackets::dropResources, Delivery::Reliable, fromClient, dropTableId, droppedItemID);
}

// Sent to everyone, the requesting player included, so that player also sees the chest's use flag
// change through this packet.
void ServerSend::OpenChest(int32_t fromClient, int32_t chestId, bool use) {
  PostToAll(ServerPackets::openChest, Delivery::Reliable, fromClient, chestId, use);
}

void ServerSend::UpdateChest(int32_t fromClient, int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount) {
  PostToAllBut(LocalClient::myId, ServerPackets::updateChest, Delivery::Reliable, fromClient, chestId, cellId, itemId,
               amount);
}

void ServerSend::PickupInteract(int32_t fromClient, int32_t objectID) {
  PostToAllBut(LocalClient::myId, ServerPackets::pickupInteract, Delivery::Reliable, fromClient, objectID);
}

void ServerSend::DropItemAtPosition(int32_t itemId, int32_t amount, int32_t objectID, glm::vec3 pos) {
  PostToAllBut(LocalClient::myId, ServerPackets::dropItemAtPosition, Delivery::Reliable, itemId, amount, objectID, pos);
}

void ServerSend::DropPowerupAtPosition(int32_t itemId, int32_t objectID, glm::vec3 pos) {
  PostToAllBut(LocalClient::myId, ServerPackets::dropPowerupAtPosition, Delivery::Reliable, itemId, objectID, pos);
}

// The object comes first and the player second, the reverse of PickupInteract above. Both are
// int32_t, so swapped arguments would compile without a warning.
void ServerSend::Interact(int32_t interactId, int32_t fromId) {
  PostToAllBut(LocalClient::myId, ServerPackets::interact, Delivery::Reliable, interactId, fromId);
}

// --- deaths, graves, revives and the end of the match ---

void ServerSend::PlayerDied(int32_t deadPlayerId, glm::vec3 gravePosition, int32_t damageFromPlayer) {
  engine::log::Info("Player{} has been killed, sending to players", deadPlayerId);
  PostToAllBut(deadPlayerId, ServerPackets::playerDied, Delivery::Reliable, deadPlayerId, gravePosition,
               damageFromPlayer);
  // No graves in Versus, nor once the boat has left: there is nobody to revive the dead there.
  auto* hub = GameManager::instance.TryGet();
  // Without a GameManager the boat counts as not having left, so a grave is still placed.
  bool boatLeft = hub != nullptr && hub->boatLeft;
  if (GameManager::gameSettings.gameMode == GameSettings::GameMode::Versus || boatLeft) return;
  // The id is taken only after the check above, so a death without a grave uses none up.
  int32_t graveId = ResourceManager::GetNextId();
  PostToAll(ServerPackets::spawnGrave, Delivery::Reliable, deadPlayerId, graveId, gravePosition);
}

void ServerSend::RespawnPlayer(int32_t respawnId, glm::vec3 position) {
  PostToAllBut(LocalClient::myId, ServerPackets::respawnPlayer, Delivery::Reliable, respawnId, position);
}

void ServerSend::RevivePlayer(int32_t fromClient, int32_t revivedId, bool shrine, int32_t objectID) {
  PostToAllBut(LocalClient::myId, ServerPackets::revivePlayer, Delivery::Reliable, fromClient, revivedId, shrine,
               objectID);
}

// Sends each seated player's statistics as one table: the player count, then for each player the
// slot and one value per name in Player::allStats. The names themselves are not sent, so the
// client must read the values in the same order.
void ServerSend::SendStats() {
  // The players are gathered before anything is written, so the count matches the rows. The shared
  // pointers keep each record alive until the table is done.
  std::vector<std::pair<int32_t, std::shared_ptr<Player>>> seated;
  for (int32_t slot : Server::SlotIds()) {
    if (auto player = Server::PlayerOf(slot)) seated.emplace_back(slot, player);
  }
  auto table = [&](Packet& packet) {
    packet.Write(static_cast<int32_t>(seated.size()));
    for (const auto& [slot, player] : seated) {
      packet.Write(slot);
      for (std::string_view name : Player::allStats) {
        auto value = player->stats.find(name);
        // A statistic the player never earned is sent as 0 and not skipped. Leaving it out would
        // shift every later value in the table by one place.
        packet.Write(value != player->stats.end() ? value->second : 0);
      }
    }
  };
  PostToAll(ServerPackets::sendStats, Delivery::Reliable, table);
}

// --- hits on players, arrows, effects and the boat ---
// What only relays one player's action goes to every slot but that player's, who has shown it already.

void ServerSend::HitPlayer(int32_t fromClient, int32_t damage, float hpRatioEstimate, int32_t hurtPlayerId,
                           int32_t hitEffect, glm::vec3 pos) {
  PostToAll(ServerPackets::playerHit, Delivery::Reliable, fromClient, damage, hpRatioEstimate, hurtPlayerId, hitEffect,
            pos);
}

// playerId is both the slot left out and the last field, which tells the others whose arrow it is.
void ServerSend::ShootArrow(glm::vec3 pos, glm::vec3 rot, float force, int32_t arrowId, int32_t playerId) {
  PostToAllBut(playerId, ServerPackets::shootArrow, Delivery::Reliable, pos, rot, force, arrowId, playerId);
}

// The acting player's id is used only to leave that slot out; the packet does not say who caused
// the effect.
void ServerSend::SpawnEffect(int32_t effectId, glm::vec3 pos, int32_t fromClient) {
  PostToAllBut(fromClient, ServerPackets::spawnEffect, Delivery::Unreliable, effectId, pos);
}

void ServerSend::SendShipUpdate(int32_t fromClient, int32_t type, int32_t interactId) {
  engine::log::Error("server sending ship update");
  PostToAllBut(fromClient, ServerPackets::shipUpdate, Delivery::Reliable, type, interactId);
}

// --- building ---

void ServerSend::SendBuild(int32_t fromClient, int32_t itemId, int32_t newObjectId, glm::vec3 position, int32_t yRot) {
  PostToAllBut(LocalClient::myId, ServerPackets::finalizeBuild, Delivery::Reliable, fromClient, itemId, newObjectId,
               position, yRot);
}

// --- mobs ---

void ServerSend::MobSpawn(glm::vec3 pos, int32_t mobType, int32_t mobId, float multiplier, float bossMultiplier,
                          int32_t guardianType) {
  PostToAllBut(LocalClient::myId, ServerPackets::mobSpawn, Delivery::Reliable, pos, mobType, mobId, multiplier,
               bossMultiplier, guardianType);
}

void ServerSend::MobMove(int32_t mobId, glm::vec3 pos) {
  PostToAllBut(LocalClient::myId, ServerPackets::mobMove, Delivery::Unreliable, mobId, pos);
}

void ServerSend::MobSetDestination(int32_t mobId, glm::vec3 dest) {
  PostToAllBut(LocalClient::myId, ServerPackets::mobSetDestination, Delivery::Unreliable, mobId, dest);
}

void ServerSend::SendMobTarget(int32_t mobId, int32_t targetId) {
  PostToAllBut(LocalClient::myId, ServerPackets::setTarget, Delivery::Unreliable, mobId, targetId);
}

void ServerSend::MobAttack(int32_t mobId, int32_t targetPlayerId, int32_t attackAnimationIndex) {
  PostToAllBut(LocalClient::myId, ServerPackets::mobAttack, Delivery::Reliable, mobId, targetPlayerId,
               attackAnimationIndex);
}

// hpLeft is the mob's hit points after the blow, so a client can set its copy to that value and
// needs no damage calculation of its own.
void ServerSend::PlayerHitMob(int32_t fromClient, int32_t mobId, int32_t hpLeft, int32_t hitEffect, glm::vec3 pos,
                              int32_t hitWeaponType) {
  PostToAllBut(LocalClient::myId, ServerPackets::playerDamageMob, Delivery::Reliable, fromClient, mobId, hpLeft,
               hitEffect, pos, hitWeaponType);
}

void ServerSend::KnockbackMob(int32_t mobId, glm::vec3 dir) {
  // The host's own client pushes its copy through the same handler as everybody else.
  PostToAll(ServerPackets::knockbackMob, Delivery::Reliable, mobId, dir);
}

// --- mob projectiles ---

void ServerSend::MobSpawnProjectile(glm::vec3 pos, glm::vec3 dir, float force, int32_t itemId, int32_t mobObjectId) {
  PostToAllBut(LocalClient::myId, ServerPackets::mobProjectile, Delivery::Unreliable, pos, dir, force, itemId,
               mobObjectId);
}

// --- the dragon, zones, new days and the end of the match ---

namespace {

// The key under which NewDay stores the day in a player's stats. SendStats sends it only if
// Player::allStats lists the same name.
constexpr const char* kDayStat = "Day";

}  // namespace

void ServerSend::DragonUpdate(int32_t dragonUpdateType) {
  PostToAllBut(LocalClient::myId, ServerPackets::dragonUpdate, Delivery::Reliable, dragonUpdateType);
}

void ServerSend::MobZoneSpawn(glm::vec3 pos, int32_t mobType, int32_t mobId, int32_t mobZoneId) {
  PostToAllBut(LocalClient::myId, ServerPackets::MobZoneSpawn, Delivery::Reliable, pos, mobType, mobId, mobZoneId);
}

void ServerSend::PickupZoneSpawn(glm::vec3 pos, int32_t entityId, int32_t objectId, int32_t mobZoneId) {
  PostToAllBut(LocalClient::myId, ServerPackets::PickupZoneSpawn, Delivery::Reliable, pos, entityId, objectId,
               mobZoneId);
}

// Includes the host's own client, unlike the zone spawns above, so the host's zone is switched by
// the same packet as everyone else's.
void ServerSend::MobZoneToggle(bool show, int32_t zoneId) {
  PostToAll(ServerPackets::MobZoneToggle, Delivery::Reliable, show, zoneId);
}

// Records the day for every seated player, then announces it. The host's own client is left out of
// the packet, but its player's record is updated in the loop like the others.
void ServerSend::NewDay(int32_t day) {
  // The end screen's statistics carry the last day each player saw.
  for (int32_t slot : Server::SlotIds()) {
    if (auto player = Server::PlayerOf(slot)) player->stats[kDayStat] = day;
  }
  PostToAllBut(LocalClient::myId, ServerPackets::newDay, Delivery::Reliable, day);
}

void ServerSend::GameOver(int32_t winnerId) {
  PostToAllBut(LocalClient::myId, ServerPackets::gameOver, Delivery::Reliable, winnerId);
  // The result goes first and the statistics second, both reliably. The statistics also reach the
  // host's own client, which the result skips.
  SendStats();
}

// --- the state of one player ---
// The player it is about has it already; every other slot learns of it.

void ServerSend::PlayerPosition(const Player& player) {
  PostToAllBut(player.id, ServerPackets::playerPosition, Delivery::Unreliable, player.id, player.pos);
}

// The y orientation is written before the x orientation; the reader must keep that order, since
// both are sent as bare values.
void ServerSend::PlayerRotation(const Player& player) {
  PostToAllBut(player.id, ServerPackets::playerRotation, Delivery::Unreliable, player.id, player.yOrientation,
               player.xOrientation);
}

// The ping carries a name and no slot id, so clients can label it only with the username passed
// in.
void ServerSend::SendPing(int32_t fromClient, glm::vec3 pos, const std::string& username) {
  PostToAllBut(fromClient, ServerPackets::playerPing, Delivery::Unreliable, pos, username);
}

void ServerSend::SendArmor(int32_t fromClient, int32_t armorSlot, int32_t itemId) {
  PostToAllBut(fromClient, ServerPackets::sendArmor, Delivery::Reliable, fromClient, armorSlot, itemId);
}

// Sends a ratio, not hit points, so the receiver needs no knowledge of the player's maximum.
void ServerSend::PlayerHp(int32_t fromId, float hpRatio) {
  PostToAllBut(fromId, ServerPackets::playerHp, Delivery::Unreliable, fromId, hpRatio);
}

void ServerSend::PlayerAddDeaths(int32_t deadPlayerId, int32_t damageFromPlayer) {
  PostToAllBut(deadPlayerId, PacketId::PlayerAddDeaths, Delivery::Reliable, deadPlayerId, damageFromPlayer);
}

void ServerSend::PlayerPetSwitch(int32_t PlayerId, int32_t petId) {
  PostToAllBut(PlayerId, PacketId::PlayerPetSwitch, Delivery::Reliable, PlayerId, petId);
}

// --- shrines ---

void ServerSend::ShrineStart(std::span<const int32_t> mobIds, int32_t shrineId) {
  // Captures the span, not the ids behind it. That is enough because the packet is built before
  // this function returns, while the caller's list still exists.
  auto ids = [mobIds](Packet& packet) {
    packet.Write(static_cast<int32_t>(mobIds.size()));
    for (int32_t id : mobIds) packet.Write(id);
  };
  PostToAllBut(LocalClient::myId, ServerPackets::shrineCombatStart, Delivery::Reliable, shrineId, ids);
}

}  // namespace borl
