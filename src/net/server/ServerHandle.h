// The host's handlers of client packets, and the host's own operations that free a slot.
//
// Each handler gets the sender's slot id and the packet positioned after its id. It reads every field first and
// checks what the fields name; only then does it change anything, so a packet that is short, or that names a
// slot or object that is not there, changes nothing. A packet from a slot without a player record is ignored,
// except where a handler says otherwise.
#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "net/protocol/Packet.h"

namespace borl {

class ServerHandle {
 public:
  // --- connection and loading packets ---
  static void WelcomeReceived(int32_t fromClient, Packet& packet);        // 1
  static void JoinRequest(int32_t fromClient, Packet& packet);            // 2
  static void PlayerDisconnect(int32_t fromClient, Packet& packet);       // 5
  static void PingReceived(int32_t fromClient, Packet& packet);           // 6
  static void Ready(int32_t fromClient, Packet& packet);                  // 8
  static void PlayerRequestedSpawns(int32_t fromClient, Packet& packet);  // 9
  static void PlayerFinishedLoading(int32_t fromClient, Packet& packet);  // 29
  static void StartedLoading(int32_t fromClient, Packet& packet);         // 33

  // --- hits and the held item ---
  static void WeaponInHand(int32_t fromClient, Packet& packet);     // 13
  static void PlayerHitObject(int32_t fromClient, Packet& packet);  // 14
  static void AnimationUpdate(int32_t fromClient, Packet& packet);  // 15

  // --- items, chests and interactables ---
  static void ItemDropped(int32_t fromClient, Packet& packet);            // 10
  static void ItemDroppedAtPosition(int32_t fromClient, Packet& packet);  // 11
  static void ItemPickedUp(int32_t fromClient, Packet& packet);           // 12
  static void RequestChest(int32_t fromClient, Packet& packet);           // 17
  static void UpdateChest(int32_t fromClient, Packet& packet);            // 18
  static void ItemInteract(int32_t fromClient, Packet& packet);           // 19
  static void Interact(int32_t fromClient, Packet& packet);               // 32

  // --- hits on players, shrines, arrows, effects and the boat ---
  static void PlayerHit(int32_t fromClient, Packet& packet);                 // 20
  static void ShrineCombatStartRequest(int32_t fromClient, Packet& packet);  // 22
  static void ShootArrow(int32_t fromClient, Packet& packet);                // 28
  static void SpawnEffect(int32_t fromClient, Packet& packet);               // 30
  static void ReceiveShipUpdate(int32_t fromClient, Packet& packet);         // 34

  // --- building ---
  static void RequestBuild(int32_t fromClient, Packet& packet);  // 16

  // --- mobs ---
  static void PlayerDamageMob(int32_t fromClient, Packet& packet);  // 21

  // --- blows applied on the host ---
  /// The attacker of a blow that no player dealt: a mob's attack volume striking a build, a tree or another mob.
  static constexpr int32_t kNoAttacker = -1;
  /// Applies a checked blow to a standing world object and tells the others. The loot of its fall follows the
  /// attacker's powerups; a blow of kNoAttacker drops the plain loot.
  static void ApplyObjectHit(int32_t attacker, int32_t objectID, int32_t damage, int32_t hitEffect, glm::vec3 pos,
                             int32_t weaponHitType);
  /// Applies a checked blow to a living mob: the mob's defence, its loot at 0, the knock-back, and the others
  /// told. Only a player's blow counts: the kill, the damage done and the kill bonus go to `attacker`, and a
  /// blow of kNoAttacker credits nobody, knocking the mob away from where the blow landed.
  static void ApplyMobHit(int32_t attacker, int32_t mobId, int32_t damage, float sharpness, int32_t hitEffect,
                          glm::vec3 pos, int32_t weaponHitType);

  // --- the state of one player: where it is and looks, its hit points, armour, pings, deaths and pet ---
  static void PlayerPosition(int32_t fromClient, Packet& packet);      // 3
  static void PlayerRotation(int32_t fromClient, Packet& packet);      // 4
  static void ReceivePing(int32_t fromClient, Packet& packet);         // 24
  static void ReceiveChatMessage(int32_t fromClient, Packet& packet);  // 23
  static void ReceiveArmor(int32_t fromClient, Packet& packet);        // 25
  static void PlayerHp(int32_t fromClient, Packet& packet);            // 26
  static void PlayerDied(int32_t fromClient, Packet& packet);          // 27
  static void RevivePlayer(int32_t fromClient, Packet& packet);        // 31
  static void PlayerAddDeaths(int32_t fromClient, Packet& packet);     // 101
  static void PlayerSaveGame(int32_t fromClient, Packet& packet);      // 102
  static void PlayerPetSwitch(int32_t fromClient, Packet& packet);     // 104

  /// Announces that the slot's player left and empties its entry. Also the host loop's time-out.
  static void DisconnectPlayer(int32_t fromClient);
  /// The same for a player the host sends away.
  static void KickPlayer(int32_t client);

  /// Once every player record of the slot table is ready, finds the spawn positions and sends the players
  /// into the match; a match does that once. Run when a player finishes loading and when a slot is freed, so
  /// that the players left are not kept waiting for one who went away.
  static void SendPlayersIntoGameWhenReady();
};

}  // namespace borl
