// The client's handlers of host packets: what every peer, the host's own client included, does with a packet
// from its match host.
//
// Each handler gets the packet positioned after its id. It reads every field first and checks the ids and
// counts they carry; only then does it change anything, so a packet that is short, or that names a player who
// cannot be one, changes nothing.
#pragma once

#include "net/protocol/Packet.h"

namespace borl {

class ClientHandle {
 public:
  // --- the start of a match and the saved state ---
  static void SpawnPlayer(Packet& packet);            // 2
  static void StartGame(Packet& packet);              // 13
  static void PlayerFinishedLoading(Packet& packet);  // 51
  static void PlayerSaveGame(Packet& packet);         // 102
  static void PlayerReadGame(Packet& packet);         // 103

  // --- hits and the held item ---
  static void WeaponInHand(Packet& packet);     // 20
  static void PlayerHitObject(Packet& packet);  // 21
  static void AnimationUpdate(Packet& packet);  // 23

  // --- items, chests and interactables ---
  static void DropItem(Packet& packet);               // 18
  static void PickupItem(Packet& packet);             // 19
  static void DropResources(Packet& packet);          // 22
  static void OpenChest(Packet& packet);              // 25
  static void UpdateChest(Packet& packet);            // 26
  static void PickupInteract(Packet& packet);         // 27
  static void DropItemAtPosition(Packet& packet);     // 28
  static void DropPowerupAtPosition(Packet& packet);  // 36
  static void Interact(Packet& packet);               // 54

  // --- the state of other players, and players leaving ---
  static void PlayerPosition(Packet& packet);      // 3
  static void PlayerRotation(Packet& packet);      // 4
  static void DisconnectPlayer(Packet& packet);    // 5
  static void ReceivePlayerPing(Packet& packet);   // 41
  static void ReceivePlayerArmor(Packet& packet);  // 42
  static void PlayerHp(Packet& packet);            // 43
  static void PlayerAddDeaths(Packet& packet);     // 101
  static void PlayerPetSwitch(Packet& packet);     // 104

  // --- the connection ---
  static void Welcome(Packet& packet);                // 1
  static void KickPlayer(Packet& packet);             // 6
  static void ReceivePing(Packet& packet);            // 8
  static void ConnectionEstablished(Packet& packet);  // 9
  static void ReceiveStatus(Packet& packet);          // 11
  static void Ready(Packet& packet);                  // 16
  static void ReceiveChatMessage(Packet& packet);     // 40

  // --- deaths, graves, revives and the end of the match ---
  static void PlayerDied(Packet& packet);     // 7
  static void RespawnPlayer(Packet& packet);  // 44
  static void RevivePlayer(Packet& packet);   // 52
  static void SpawnGrave(Packet& packet);     // 53
  static void ReceiveStats(Packet& packet);   // 58

  // --- hits on players, arrows, effects and the boat ---
  static void PlayerHit(Packet& packet);             // 29
  static void ShootArrowFromPlayer(Packet& packet);  // 45
  static void RemoveResource(Packet& packet);        // 46
  static void SpawnEffect(Packet& packet);           // 50
  static void ShipUpdate(Packet& packet);            // 56

  // --- building ---
  static void FinalizeBuild(Packet& packet);  // 24

  // --- mobs ---
  static void MobSpawn(Packet& packet);           // 30
  static void MobMove(Packet& packet);            // 31
  static void MobSetDestination(Packet& packet);  // 32
  static void MobSetTarget(Packet& packet);       // 55
  static void MobAttack(Packet& packet);          // 33
  static void PlayerDamageMob(Packet& packet);    // 34
  static void KnockbackMob(Packet& packet);       // 49

  // --- shrines ---
  static void ShrineCombatStart(Packet& packet);  // 35

  // --- mob projectiles ---
  static void MobSpawnProjectile(Packet& packet);  // 47

  // --- the dragon, zones, new days and the end of the match ---
  static void DragonUpdate(Packet& packet);     // 57
  static void MobZoneSpawn(Packet& packet);     // 37
  static void PickupSpawnZone(Packet& packet);  // 39
  static void MobZoneToggle(Packet& packet);    // 38
  static void NewDay(Packet& packet);           // 48
  static void GameOver(Packet& packet);         // 12
  static void Clock(Packet& packet);            // 14
  static void OpenDoor(Packet& packet);         // 15
};

}  // namespace borl
