// The host's packet writers and the send layer that delivers a finished packet to one slot, to every slot, to
// every slot but one or but a list, or to one online account, over whichever transport the match uses.
//
// The host is a client of its own match: its own slot has a record like every other, and what goes to that slot
// reaches the host's own client handlers inside the send (the relay's loopback). So a fan-out decides whether
// the host's own client sees a packet: "all but the player it is about" leaves out the player whose state is
// being relayed, "all but the host's own client" leaves out the host, which applied the change before sending.
//
// A one-slot send length-prefixes a copy and leaves the caller's packet as it was. A fan-out prefixes the packet
// itself, once, so a packet goes to one fan-out only. A writer is one call that names where the packet goes, the
// packet, its delivery and its fields (PostTo, PostToAll, PostToAllBut), and passes any failure on to its caller.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include <glm/vec3.hpp>

#include "core/match/GameSettings.h"
#include "core/save/PlayerData.h"
#include "net/protocol/GameP2PSend.h"
#include "net/protocol/Packet.h"
#include "net/protocol/PacketIds.h"

namespace borl {

class Player;

class ServerSend {
 public:
  static constexpr GameP2PSend TCPvariant = GameP2PSend::Reliable;
  static constexpr GameP2PSend UDPVariant = GameP2PSend::Unreliable;

  // --- the send layer ---
  static void SendTCPData(int32_t toClient, Packet& packet);
  static void SendUDPData(int32_t toClient, Packet& packet);
  static void SendTCPDataToAll(Packet& packet);
  static void SendTCPDataToAll(int32_t exceptClient, Packet& packet);
  static void SendTCPDataToAll(std::span<const int32_t> exceptClients, Packet& packet);
  static void SendUDPDataToAll(Packet& packet);
  static void SendUDPDataToAll(int32_t exceptClient, Packet& packet);
  /// To one online account, always over the relay: it needs no slot.
  static void SendTCPDataToSteamId(uint64_t steamId, Packet& packet);

  // --- writers ---
  /// 1: greets a client with its slot.
  static void Welcome(int32_t toClient, const std::string& msg);
  /// 2: tells `toClient` where `player` enters the island, and keeps the position in the player's record.
  static void SpawnPlayer(int32_t toClient, Player& player, glm::vec3 pos);
  /// 5: a player left; every slot, the host's own client included.
  static void DisconnectPlayer(int32_t player);
  /// 5 to one slot: the host leaving tells each player that it was the one disconnected.
  static void DisconnectPlayer(int32_t toClient, int32_t player);
  /// 8: the echo of a ping, to its sender.
  static void PingPlayer(int32_t player, const std::string& ms);
  /// 9: the welcomed client is in.
  static void ConnectionSuccessful(int32_t toClient);
  /// 13: a slot's start of the match, with the settings and the players.
  static void StartGame(int32_t playerLobbyId, const GameSettings& settings);
  /// 16: a player's ready flag, to every slot.
  static void PlayerReady(int32_t fromClient, bool ready);
  /// 40: a chat line, to every slot but its sender; sender -1 is a system line and reaches everyone.
  static void SendChatMessage(int32_t fromClient, const std::string& username, const std::string& msg);
  /// 51: a player finished loading, to every slot.
  static void PlayerFinishedLoading(int32_t playerId);
  /// 102: asks every slot for its player's state, to save it.
  static void PlayerSaveGame();
  /// 103: a joining player's saved state, or none for a new game.
  /// False, and nothing is sent, when the record does not fit one relay frame.
  static bool PlayerReadGame(int32_t toClient, const std::optional<PlayerData>& data);

  // --- hits and the held item ---
  /// 20: the item in a player's hand, to every slot but that player's.
  static void WeaponInHand(int32_t fromClient, int32_t objectID);
  /// 21: a world object's new hit points after a hit, to every slot but the host's own client.
  static void PlayerHitObject(int32_t fromClient, int32_t objectID, int32_t hp, int32_t hitEffect, glm::vec3 pos,
                              int32_t weaponHitType);
  /// 23: a player's animation, to every slot but that player's.
  static void AnimationUpdate(int32_t fromClient, int32_t animation, bool b);

  // --- items, chests and interactables ---
  /// 18: a stack thrown by `fromClient`, to every client but the host's.
  static void DropItem(int32_t fromClient, int32_t itemId, int32_t amount, int32_t objectID);
  /// 19: a pickup is gone, taken by `fromClient` (-1: it lay too long); to every client but the host's.
  static void PickupItem(int32_t fromClient, int32_t objectID);
  /// 22: a pickup of a drop table, to every slot.
  static void DropResources(int32_t fromClient, int32_t dropTableId, int32_t droppedItemID);
  /// 25: a chest opened or closed by `fromClient`, to every slot, the host's own client included.
  static void OpenChest(int32_t fromClient, int32_t chestId, bool use);
  /// 26: a chest cell's new content, to every client but the host's.
  static void UpdateChest(int32_t fromClient, int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount);
  /// 27: an object used on the use road, to every client but the host's.
  static void PickupInteract(int32_t fromClient, int32_t objectID);
  /// 28: a stack lying at a position, to every client but the host's.
  static void DropItemAtPosition(int32_t itemId, int32_t amount, int32_t objectID, glm::vec3 pos);
  /// 36: a powerup floating at a position, to every client but the host's.
  static void DropPowerupAtPosition(int32_t itemId, int32_t objectID, glm::vec3 pos);
  /// 54: an object used on the interact road, to every client but the host's.
  static void Interact(int32_t interactId, int32_t fromId);

  // --- the state of one player, to every slot but that player's ---
  /// 3: where the record's player stands.
  static void PlayerPosition(const Player& player);
  /// 4: the record's yaw and pitch.
  static void PlayerRotation(const Player& player);
  /// 41: a map marker at `pos` named after its player, to every slot but the one who placed it.
  static void SendPing(int32_t fromClient, glm::vec3 pos, const std::string& username);
  /// 42: what a player wears in one armour slot (-1: nothing).
  static void SendArmor(int32_t fromClient, int32_t armorSlot, int32_t itemId);
  /// 43: a player's share of hit points, 0 to 1.
  static void PlayerHp(int32_t fromId, float hpRatio);
  /// 101: a player's death was counted; the killer slot, -1 when no player did it.
  static void PlayerAddDeaths(int32_t deadPlayerId, int32_t damageFromPlayer);
  /// 104: the pet that now follows a player.
  static void PlayerPetSwitch(int32_t PlayerId, int32_t petId);

  // --- deaths, graves, revives and the end of the match ---
  /// 7 to every slot but the dead player's: the death, where its grave goes and who killed it (-1: no player).
  /// Then, outside Versus and while the boat is still here, 53 to every slot: the grave under a new world-object
  /// id.
  static void PlayerDied(int32_t deadPlayerId, glm::vec3 gravePosition, int32_t damageFromPlayer);
  /// 44: a player comes back at its grave, to every slot but the host's own client; the position is not used.
  static void RespawnPlayer(int32_t respawnId, glm::vec3 position);
  /// 52: `revivedId` was revived by `fromClient`, at its grave (`shrine`) or at the respawn totem, with the
  /// grave's object id (-1 from the totem); to every slot but the host's own client, which revived already.
  static void RevivePlayer(int32_t fromClient, int32_t revivedId, bool shrine, int32_t objectID);
  /// 58: every seated player's slot and statistics, to every slot, the host's own client included.
  static void SendStats();

  // --- hits on players, arrows, effects and the boat ---
  /// 29: a hit on a player as the host dealt it, to every slot: the attacker (the hurt slot itself for a mob's
  /// hit), the damage after armour, the hurt player's estimated share of hit points left (0 or more), the hurt
  /// slot, the hit effect and where it landed.
  static void HitPlayer(int32_t fromClient, int32_t damage, float hpRatioEstimate, int32_t hurtPlayerId,
                        int32_t hitEffect, glm::vec3 pos);
  /// 45: an arrow shot by `playerId`, to every slot but the shooter's.
  static void ShootArrow(glm::vec3 pos, glm::vec3 rot, float force, int32_t arrowId, int32_t playerId);
  /// 50: an on-hit effect, to every slot but the one of the player who caused it.
  static void SpawnEffect(int32_t effectId, glm::vec3 pos, int32_t fromClient);
  /// 56: a step of the boat, to every slot but the one of the player who took it.
  static void SendShipUpdate(int32_t fromClient, int32_t type, int32_t interactId);

  // --- building ---
  /// 24: the build that `fromClient` placed, with the id the host gave it; to every client but the host's.
  static void SendBuild(int32_t fromClient, int32_t itemId, int32_t newObjectId, glm::vec3 position, int32_t yRot);

  // --- mobs ---
  // The host moves and hits its own copies first, so all but the knock-back go to every client but its own.
  /// 30: a new mob of type `mobType` under `mobId`, with its strength factors and guardian colour (-1 none).
  static void MobSpawn(glm::vec3 pos, int32_t mobType, int32_t mobId, float multiplier, float bossMultiplier,
                       int32_t guardianType);
  /// 31: where the host's copy of a mob stands (unreliable).
  static void MobMove(int32_t mobId, glm::vec3 pos);
  /// 32: where a mob walks to next (unreliable).
  static void MobSetDestination(int32_t mobId, glm::vec3 dest);
  /// 55: the player a mob chases, -1 for a building (unreliable).
  static void SendMobTarget(int32_t mobId, int32_t targetId);
  /// 33: a mob starts attack clip `attackAnimationIndex` at a player.
  static void MobAttack(int32_t mobId, int32_t targetPlayerId, int32_t attackAnimationIndex);
  /// 34: a player's hit on a mob as the host applied it: the mob's hit points left, 0 when it died.
  static void PlayerHitMob(int32_t fromClient, int32_t mobId, int32_t hpLeft, int32_t hitEffect, glm::vec3 pos,
                           int32_t hitWeaponType);
  /// 49: a mob pushed along the flat unit direction from its attacker, to every slot, the host's own included.
  static void KnockbackMob(int32_t mobId, glm::vec3 dir);

  // --- shrines ---
  /// 35: a combat shrine's fight started with these mobs (-1 for a slot left empty); to every client but the host's.
  static void ShrineStart(std::span<const int32_t> mobIds, int32_t shrineId);

  // --- mob projectiles ---
  /// 47: a mob's item shot from `pos` along `dir` pushed by `force`, so every peer flies its own copy (unreliable).
  static void MobSpawnProjectile(glm::vec3 pos, glm::vec3 dir, float force, int32_t itemId, int32_t mobObjectId);

  // --- the dragon, zones, new days and the end of the match ---
  // The host has applied each of these already, so they go to every client but its own; a zone's toggle goes to
  // every slot, as the host's own client shows and hides the zone's entities through the same handler.
  /// 57: the dragon takes off (0), comes down (1) or stands (2).
  static void DragonUpdate(int32_t dragonUpdateType);
  /// 37: zone `mobZoneId` made mob `mobId` of type `mobType` at `pos`.
  static void MobZoneSpawn(glm::vec3 pos, int32_t mobType, int32_t mobId, int32_t mobZoneId);
  /// 39: food zone `mobZoneId` grew entity `entityId` under world-object id `objectId` at `pos`.
  static void PickupZoneSpawn(glm::vec3 pos, int32_t entityId, int32_t objectId, int32_t mobZoneId);
  /// 38: zone `zoneId` shows or hides its entities; to every slot.
  static void MobZoneToggle(bool show, int32_t zoneId);
  /// 48: day `day` began. Every record's "Day" statistic becomes the day first.
  static void NewDay(int32_t day);
  /// 12: the match is over: -2 everyone died, -3 the dragon fell, a slot the versus winner.
  static void GameOver(int32_t winnerId);

 private:
  enum class Delivery { Reliable, Unreliable };
  static void SendToSlot(int32_t toClient, Packet& packet, Delivery delivery);
  static void SendToAll(std::span<const int32_t> exceptClients, Packet& packet, Delivery delivery);

  // Each writes packet `id` (a ServerPackets member or a PacketId number) from its fields (see Packet::Of) and
  // sends it.
  /// To one slot.
  template <class Id, class... Fields>
  static void PostTo(int32_t toClient, Id id, Delivery delivery, const Fields&... fields);
  /// To every slot, the host's own client included.
  template <class Id, class... Fields>
  static void PostToAll(Id id, Delivery delivery, const Fields&... fields);
  /// To every slot but `exceptClient`.
  template <class Id, class... Fields>
  static void PostToAllBut(int32_t exceptClient, Id id, Delivery delivery, const Fields&... fields);
};

}  // namespace borl
