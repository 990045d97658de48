// The writers of client packets and the send layer that takes a finished packet to the host.
//
// Every peer reports what its own player does to the host, the host included: its packets go to its own
// account, and the relay's loopback runs the host handler before the writer returns. The send layer counts the
// packet, length-prefixes it in place and sends it over the match's transport.
//
// A writer is one call that names the packet, its delivery and its fields (Post). Those of the connection
// packets (1, 2, 29, 33) pass a failure on to their caller; the others log it and return (PostLogged).
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "net/protocol/Packet.h"
#include "net/protocol/PacketIds.h"

namespace borl {

class ClientSend {
 public:
  /// Packets sent since the network overlay last read them.
  static inline int32_t packetsSent = 0;
  /// Bytes of those packets, without their length prefixes.
  static inline int32_t bytesSent = 0;

  // --- the send layer ---
  static void SendTCPData(Packet& packet);
  static void SendUDPData(Packet& packet);

  // --- writers ---
  /// 1: the answer to the LAN welcome, with the slot it gave and this client's name.
  static void WelcomeReceived(int32_t clientId, const std::string& username);
  /// 2: asks to join with the player's name.
  static void JoinLobby(const std::string& username);
  /// 3: where the local player's body stands.
  static void PlayerPosition(glm::vec3 position);
  /// 4: the local player's camera yaw and pitch in degrees, pitch in -90..90.
  static void PlayerRotation(float yOrientation, float xOrientation);
  /// 26: hit points plus shield, and their maximum.
  static void PlayerHp(int32_t hp, int32_t maxHp);
  /// 5: this player leaves the match.
  static void PlayerDisconnect();
  /// 6: the local time, which the host echoes.
  static void PingServer();
  /// 29: this peer has built the island.
  static void PlayerFinishedLoading();
  /// 33: this peer has started loading the match.
  static void StartedLoading();

  // --- hits and animations ---
  /// 14: a hit on a world object (a resource, build or chest) that the host is to apply.
  static void PlayerHitObject(int32_t damage, int32_t objectID, int32_t hitEffect, glm::vec3 pos,
                              int32_t weaponHitType);
  /// 15: an animation of the local player's body started (`b` set) or ended.
  static void AnimationUpdate(int32_t animation, bool b);
  /// 20: a hit on a player; `hurtPlayer` is the sender's own slot for a mob's hit on it.
  static void PlayerHit(int32_t damage, int32_t hurtPlayer, float sharpness, int32_t hitEffect, glm::vec3 pos);
  /// 21: a hit on a mob.
  static void PlayerDamageMob(int32_t mobId, int32_t damage, float sharpness, int32_t hitEffect, glm::vec3 pos,
                              int32_t hitWeaponType);

  // --- items, chests and interactables ---
  /// 10: throws a stack from the bag in front of the local player.
  static void DropItem(int32_t itemID, int32_t amount);
  /// 11: drops a stack at a position.
  static void DropItemAtPosition(int32_t itemID, int32_t amount, glm::vec3 position);
  /// 12: asks for the world pickup `itemID` (a pickup id, not an item type).
  static void PickupItem(int32_t itemID);
  /// 17: asks to open (`use`) or closes a chest.
  static void RequestChest(int32_t chestId, bool use);
  /// 18: a chest cell's new content (-1 and 0 empties it). Locks the cell until the host's echo and lets the
  /// chest react first.
  static void ChestUpdate(int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount);
  /// 19: uses a pickup object, a paid container or a door (the use road).
  static void PickupInteract(int32_t objectId);
  /// 32: uses an object that stays (the interact road).
  static void Interact(int32_t objectId);

  // --- building ---
  /// 16: asks the host to build item `itemId` at `position`, turned `yRot` whole degrees about the vertical.
  static void RequestBuild(int32_t itemId, glm::vec3 position, int32_t yRot);

  // --- the held item ---
  /// 13: the item id the local player now holds, or -1 for none.
  static void WeaponInHand(int32_t itemId);

  // --- the state of the local player: map pings, armour, deaths and the pet ---
  /// 24: a map marker at a point, for the others to see.
  static void PlayerPing(glm::vec3 pos);
  /// 25: the item worn in armour slot 0-3, -1 for none.
  static void SendArmor(int32_t armorSlot, int32_t itemId);
  /// 101: the local player's hit points reached 0; the killer's slot, -1 when no player did it.
  static void PlayerAddDeaths(int32_t damageFromPlayer);
  /// 104: the pet that now follows the local player.
  static void SendSwitchPet(int32_t petID);
  /// 7: where a player was killed; no host handles it.
  static void PlayerKilled(glm::vec3 position, int32_t killedID);
  /// 27: the local player's final death, with no revive to follow; the killer's slot, -1 when no player did it.
  static void PlayerDied(int32_t damageFromPlayer);
  /// 31: revives dead player `revivePlayerId`, at its grave (`grave` set, `objectId` the grave's world-object
  /// id) or bought at the respawn totem (`grave` clear, `objectId` -1).
  static void RevivePlayer(int32_t revivePlayerId, int32_t objectId, bool grave);
  /// 102: the answer to the host's save request: the local player's vitals, one count per powerup of the item
  /// registry in id order, and the occupied cells of the bag. Nothing without a local player.
  static void PlayerSaveGame();

  // --- shrines, arrows, effects and the boat ---
  /// 22: starts the fight of the combat shrine `shrineId` (a world-object id).
  static void StartCombatShrine(int32_t shrineId);
  /// 28: one arrow shot by the local player: where it starts, its direction, its launch force and the item id
  /// of the arrow.
  static void ShootArrow(glm::vec3 pos, glm::vec3 rot, float force, int32_t projectileId);
  /// 30: on-hit effect `effectId` at a position, for the other peers to show.
  static void SpawnEffect(int32_t effectId, glm::vec3 pos);
  /// 23: a chat line of the local player, for the host to pass to the others.
  static void SendChatMessage(const std::string& msg);
  /// 34: a step of the boat (mark it, find it, mark the gems, finish it); `interactId` is the new world-object
  /// id of a finished boat, -1 for the other steps.
  static void SendShipStatus(int32_t boatPacket, int32_t interactId);

 private:
  enum class Delivery { Reliable, Unreliable };
  static void Send(Packet& packet, Delivery delivery);
  /// Writes packet `id` from its fields (see Packet::Of) and sends it; a failure passes on to the caller.
  template <class Id, class... Fields>
  static void Post(Id id, Delivery delivery, const Fields&... fields);
  /// As Post, but a failure costs only this packet: it is logged as "`what` failed: ...".
  template <class Id, class... Fields>
  static void PostLogged(const char* what, Id id, Delivery delivery, const Fields&... fields);
};

}  // namespace borl
