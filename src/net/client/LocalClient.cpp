/*
 * Ties one LAN link to the client's packet handlers. ConnectToServer replaces link_, gives the new
 * link its callbacks and fills the dispatch table; arriving frames then go through OnFrame,
 * datagrams through OnDatagram, and both end in HandleFrame, which picks the handler by packet id.
 * Outgoing frames leave through TCP::SendData or UDP::SendData, which send nothing while link_ is
 * empty. LocalClient::Disconnect says goodbye and finishes the link but leaves link_ in place,
 * while the Disconnect of either half also drops it, so ending one half ends both.
 */
#include "net/client/LocalClient.h"

#include "engine/system/Log.h"
#include "net/client/ClientHandle.h"
#include "net/client/ClientSend.h"
#include "net/client/LanClientLink.h"
#include "net/protocol/PacketIds.h"

namespace borl {
namespace {

// The LAN sockets of this peer; none while it is not connected over the LAN.
std::unique_ptr<LanClientLink> link_;

}  // namespace

// Assigns a whole new table, so no entry of an earlier one is left. Keys from ServerPackets are
// cast to int32_t, while those from PacketId go in as they are; both share one id space, so an id
// added to either must not clash with the other.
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

// Takes the id off the front, which leaves the packet placed at the handler's first value. A frame
// too short for an id is logged and gives false; otherwise the result is Dispatch's own.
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

void LocalClient::ConnectToServer(const std::string& address, const std::string& /*username*/) {
  // Fresh halves: whatever an earlier connection left goes first.
  link_.reset();
  ip = address;
  myId = 0;  // until the host's welcome names the slot
  LanClientEvents events;
  events.frame = &LocalClient::OnFrame;
  events.datagram = &LocalClient::OnDatagram;
  // An empty reason is not logged, but the connection is torn down either way. If Disconnect ran
  // earlier, isConnected is already false and only link_ is dropped, with no second goodbye.
  events.lost = [](const std::string& why) {
    if (!why.empty()) engine::log::Info("{}", why);
    TCP::Disconnect();
  };
  events.log = [](const std::string& line) { engine::log::Info("{}", line); };
  // The counter is static, so it outlives the link that is given its address.
  events.reads = &packetsReceived;
  // If this throws, link_ stays empty and isConnected is not set, since the flag changes only
  // after the link exists. events is moved away here, so the callbacks have to be set above.
  link_ = std::make_unique<LanClientLink>(ip, port, dataBufferSize, std::move(events));
  InitializeClientData();
  isConnected = true;
}

void LocalClient::Disconnect() {
  // A connection can be ended by the lost event, by either half's Disconnect and by OnDestroy; the
  // first one through sends the goodbye and later ones return here.
  if (!isConnected) return;
  ClientSend::PlayerDisconnect();
  isConnected = false;
  // The link closes once the frame above has been handed to it; closing first would lose the goodbye.
  if (link_) link_->Finish();
  engine::log::Info("Disconnected from server.");
}

void LocalClient::OnFrame(Packet::Bytes frame) {
  byteDown += static_cast<int32_t>(frame.size());
  Packet packet(frame);
  // Peeks at the id for the log: the argument false leaves the read position alone, so HandleFrame
  // reads the same id again. The size check keeps a shorter frame from throwing here; HandleFrame
  // then drops it.
  if (frame.size() >= sizeof(int32_t)) engine::log::Info("received packet: {}", packet.ReadInt(false));
  HandleFrame(packet);
}

void LocalClient::OnDatagram(Packet::Bytes datagram) {
  // A host datagram is one frame with its length, and no slot id.
  Packet outer(datagram);
  Packet::Bytes frame;
  // A datagram of 12 bytes that starts with the length 8 yields a frame of 8 bytes, and byteDown
  // grows by 8, as the prefix is not counted. One that cannot be read ends the whole connection,
  // not just the UDP half.
  try {
    int32_t length = outer.ReadInt();
    frame = outer.ReadBytes(length);
  } catch (const std::exception& e) {
    engine::log::Info("A datagram that cannot be read: {}", e.what());
    UDP::Disconnect();
    return;
  }
  byteDown += static_cast<int32_t>(frame.size());
  Packet packet(frame);
  HandleFrame(packet);
}

void LocalClient::TCP::SendData(Packet& packet) {
  if (link_) link_->SendTcp(packet.ToArray());
}

void LocalClient::TCP::Disconnect() {
  // Order matters: LocalClient::Disconnect still hands the goodbye to link_ and finishes it, so
  // link_ can be dropped only afterwards.
  LocalClient::Disconnect();
  link_.reset();
}

int LocalClient::TCP::LocalPort() {
  return link_ ? link_->LocalPort() : 0;
}

// Needs myId from the host's welcome first: the packet is empty here, but SendData puts the id in
// front, so the host can tell which slot the address belongs to.
void LocalClient::UDP::Connect(int localPort) {
  if (!link_) return;
  link_->BindUdp(localPort);
  Packet empty;
  SendData(empty);
}

void LocalClient::UDP::SendData(Packet& packet) {
  // Changes the caller's packet, so a packet can go out this way only once; a second send would
  // carry the id twice.
  packet.InsertInt(myId);
  if (link_) link_->SendUdp(packet.ToArray());
}

void LocalClient::UDP::Disconnect() {
  LocalClient::Disconnect();
  link_.reset();
}

void LocalClient::OnDestroy(engine::DestroyReason) {
  // A duplicate that OnCreate destroyed also ends up here; without this test it would cut the
  // connection of the real instance.
  if (instance.TryGet() != this) return;
  // The game is closing: the host hears of it, and the sockets close.
  Disconnect();
  link_.reset();
}

void LocalClient::OnCreate() {
  // A later component destroys its whole object, not just itself, and returns before it can take
  // over instance.
  if (instance && instance.TryGet() != this) {
    engine::log::Info("Instance already exists, destroying object");
    GetObject().Destroy();
    return;
  }
  instance = this;
}

}  // namespace borl
