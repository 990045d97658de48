#include "net/client/LocalClient.h"

#include "engine/system/Log.h"
#include "net/client/ClientHandle.h"
#include "net/protocol/PacketIds.h"

namespace borl {

void LocalClient::InitializeClientData() {
  // Each host packet's handler is entered here as it is written.
  auto id = [](ServerPackets packet) { return static_cast<int32_t>(packet); };
  packetHandlers = Handlers{
      {id(ServerPackets::spawnPlayer), &ClientHandle::SpawnPlayer},
      {id(ServerPackets::startGame), &ClientHandle::StartGame},
      {id(ServerPackets::playerFinishedLoading), &ClientHandle::PlayerFinishedLoading},
      {PacketId::PlayerSaveGame, &ClientHandle::PlayerSaveGame},
      {PacketId::PlayerReadGame, &ClientHandle::PlayerReadGame},
      // hits and the held item
      {id(ServerPackets::weaponInHand), &ClientHandle::WeaponInHand},
      {id(ServerPackets::playerHitObject), &ClientHandle::PlayerHitObject},
      {id(ServerPackets::animationUpdate), &ClientHandle::AnimationUpdate},

      // items, chests and interactables
      {id(ServerPackets::dropItem), &ClientHandle::DropItem},
      {id(ServerPackets::pickupItem), &ClientHandle::PickupItem},
      {id(ServerPackets::dropResources), &ClientHandle::DropResources},
      {id(ServerPackets::openChest), &ClientHandle::OpenChest},
      {id(ServerPackets::updateChest), &ClientHandle::UpdateChest},
      {id(ServerPackets::pickupInteract), &ClientHandle::PickupInteract},
      {id(ServerPackets::dropItemAtPosition), &ClientHandle::DropItemAtPosition},
      {id(ServerPackets::dropPowerupAtPosition), &ClientHandle::DropPowerupAtPosition},
      {id(ServerPackets::interact), &ClientHandle::Interact},

      // hits on players, arrows, effects and the boat
      {id(ServerPackets::playerHit), &ClientHandle::PlayerHit},
      {id(ServerPackets::shootArrow), &ClientHandle::ShootArrowFromPlayer},
      {id(ServerPackets::removeResource), &ClientHandle::RemoveResource},
      {id(ServerPackets::spawnEffect), &ClientHandle::SpawnEffect},
      {id(ServerPackets::shipUpdate), &ClientHandle::ShipUpdate},

      // building
      {id(ServerPackets::finalizeBuild), &ClientHandle::FinalizeBuild},

      // mobs
      {id(ServerPackets::mobSpawn), &ClientHandle::MobSpawn},
      {id(ServerPackets::mobMove), &ClientHandle::MobMove},
      {id(ServerPackets::mobSetDestination), &ClientHandle::MobSetDestination},
      {id(ServerPackets::setTarget), &ClientHandle::MobSetTarget},
      {id(ServerPackets::mobAttack), &ClientHandle::MobAttack},
      {id(ServerPackets::playerDamageMob), &ClientHandle::PlayerDamageMob},
      {id(ServerPackets::knockbackMob), &ClientHandle::KnockbackMob},

      // mob projectiles
      {id(ServerPackets::mobProjectile), &ClientHandle::MobSpawnProjectile},

      // the dragon, zones, new days and the end of the match
      {id(ServerPackets::dragonUpdate), &ClientHandle::DragonUpdate},
      {id(ServerPackets::MobZoneSpawn), &ClientHandle::MobZoneSpawn},
      {id(ServerPackets::PickupZoneSpawn), &ClientHandle::PickupSpawnZone},
      {id(ServerPackets::MobZoneToggle), &ClientHandle::MobZoneToggle},
      {id(ServerPackets::newDay), &ClientHandle::NewDay},
      {id(ServerPackets::gameOver), &ClientHandle::GameOver},
      {id(ServerPackets::clock), &ClientHandle::Clock},
      {id(ServerPackets::openDoor), &ClientHandle::OpenDoor},

      // the state of other players, and players leaving
      {id(ServerPackets::playerPosition), &ClientHandle::PlayerPosition},
      {id(ServerPackets::playerRotation), &ClientHandle::PlayerRotation},
      {id(ServerPackets::playerDisconnect), &ClientHandle::DisconnectPlayer},
      {id(ServerPackets::playerPing), &ClientHandle::ReceivePlayerPing},
      {id(ServerPackets::sendArmor), &ClientHandle::ReceivePlayerArmor},
      {id(ServerPackets::playerHp), &ClientHandle::PlayerHp},
      {PacketId::PlayerAddDeaths, &ClientHandle::PlayerAddDeaths},
      {PacketId::PlayerPetSwitch, &ClientHandle::PlayerPetSwitch},

      // shrines
      {id(ServerPackets::shrineCombatStart), &ClientHandle::ShrineCombatStart},

      // the connection
      {id(ServerPackets::welcome), &ClientHandle::Welcome},
      {id(ServerPackets::playerKick), &ClientHandle::KickPlayer},
      {id(ServerPackets::pingPlayer), &ClientHandle::ReceivePing},
      {id(ServerPackets::connectionSuccessful), &ClientHandle::ConnectionEstablished},
      {id(ServerPackets::sendStatus), &ClientHandle::ReceiveStatus},
      {id(ServerPackets::ready), &ClientHandle::Ready},
      {id(ServerPackets::SendMessage), &ClientHandle::ReceiveChatMessage},

      // deaths, graves, revives and the end of the match
      {id(ServerPackets::playerDied), &ClientHandle::PlayerDied},
      {id(ServerPackets::respawnPlayer), &ClientHandle::RespawnPlayer},
      {id(ServerPackets::revivePlayer), &ClientHandle::RevivePlayer},
      {id(ServerPackets::spawnGrave), &ClientHandle::SpawnGrave},
      {id(ServerPackets::sendStats), &ClientHandle::ReceiveStats},
  };
  engine::log::Info("Initializing packets.");
}

bool LocalClient::HandleFrame(Packet& packet) {
  int32_t id;
  try {
    id = packet.ReadInt();
  } catch (const std::exception& e) {
    engine::log::Error("Frame without a packet id dropped: {}", e.what());
    return false;
  }
  return packetHandlers.Dispatch(id, packet);
}

void LocalClient::OnCreate() {
  if (instance && instance.TryGet() != this) {
    engine::log::Info("Instance already exists, destroying object");
    GetObject().Destroy();
    return;
  }
  instance = this;
}

}  // namespace borl
