// The ids of in-match packets, one table for each direction. Ids 101 to 104 have no member and travel as plain
// numbers; they are named here so code can say what it sends.
#pragma once

#include <cstdint>

namespace borl {

/// From a client to the host.
enum class ClientPackets : int32_t {
  welcomeReceived = 1,
  joinLobby = 2,
  playerPosition = 3,
  playerRotation = 4,
  sendDisconnect = 5,
  sendPing = 6,
  playerKilled = 7,
  ready = 8,
  requestSpawns = 9,
  dropItem = 10,
  dropItemAtPosition = 11,
  pickupItem = 12,
  weaponInHand = 13,
  playerHitObject = 14,
  animationUpdate = 15,
  requestBuild = 16,
  requestChest = 17,
  updateChest = 18,
  pickupInteract = 19,
  playerHit = 20,
  playerDamageMob = 21,
  shrineCombatStart = 22,
  sendChatMessage = 23,
  playerPing = 24,
  sendArmor = 25,
  playerHp = 26,
  playerDied = 27,
  shootArrow = 28,
  finishedLoading = 29,
  spawnEffect = 30,
  reviveRequest = 31,
  interact = 32,
  startedLoading = 33,
  shipUpdate = 34,
};

/// From the host to the clients.
enum class ServerPackets : int32_t {
  welcome = 1,
  spawnPlayer = 2,
  playerPosition = 3,
  playerRotation = 4,
  playerDisconnect = 5,
  playerKick = 6,
  playerDied = 7,
  pingPlayer = 8,
  connectionSuccessful = 9,
  sendLevel = 10,
  sendStatus = 11,
  gameOver = 12,
  startGame = 13,
  clock = 14,
  openDoor = 15,
  ready = 16,
  taskProgress = 17,
  dropItem = 18,
  pickupItem = 19,
  weaponInHand = 20,
  playerHitObject = 21,
  dropResources = 22,
  animationUpdate = 23,
  finalizeBuild = 24,
  openChest = 25,
  updateChest = 26,
  pickupInteract = 27,
  dropItemAtPosition = 28,
  playerHit = 29,
  mobSpawn = 30,
  mobMove = 31,
  mobSetDestination = 32,
  mobAttack = 33,
  playerDamageMob = 34,
  shrineCombatStart = 35,
  dropPowerupAtPosition = 36,
  MobZoneSpawn = 37,
  MobZoneToggle = 38,
  PickupZoneSpawn = 39,
  SendMessage = 40,
  playerPing = 41,
  sendArmor = 42,
  playerHp = 43,
  respawnPlayer = 44,
  shootArrow = 45,
  removeResource = 46,
  mobProjectile = 47,
  newDay = 48,
  knockbackMob = 49,
  spawnEffect = 50,
  playerFinishedLoading = 51,
  revivePlayer = 52,
  spawnGrave = 53,
  interact = 54,
  setTarget = 55,
  shipUpdate = 56,
  dragonUpdate = 57,
  sendStats = 58,
};

/// The steps of the boat that client packet 34 and host packet 56 carry.
enum class BoatStep : int32_t { MarkShip = 0, FindShip = 1, MarkGems = 2, FinishBoat = 3 };

/// The ids without a member, in both directions.
namespace PacketId {
inline constexpr int32_t PlayerAddDeaths = 101;
inline constexpr int32_t PlayerSaveGame = 102;
inline constexpr int32_t PlayerReadGame = 103;  // host to client only
inline constexpr int32_t PlayerPetSwitch = 104;
}  // namespace PacketId

}  // namespace borl
