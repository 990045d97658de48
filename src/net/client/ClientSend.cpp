/*
 * Turns what the local player does into packets and hands each one to the transport of the current
 * match. A writer names its packet id, delivery and fields, Post builds the packet from them in
 * argument order, and Send counts it, prefixes it and picks the LAN sockets or the relay. That
 * argument order is the wire layout, so it must match what the host's handler reads. The traffic
 * counters are the only state kept here. On the host the relay's loopback runs the handler inside
 * the send, so a writer finishes its local changes before it posts.
 */
#include "net/client/ClientSend.h"

#include <fmt/format.h>

#include "core/match/NetworkController.h"
#include "core/utils/DateTime.h"
#include "core/utils/Utils.h"
#include "engine/system/Log.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/inventory/ItemData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/ItemManager.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"
#include "net/relay/SteamPacketManager.h"
#include "player/panel/InputCancasRoot.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

// The colour that a LAN client announces for itself: pure blue.
constexpr glm::vec3 kWelcomeColour = {0, 0, 1};

/// The local time as "yyyy-MM-dd HH:mm:ss.fff".
std::string LocalTimeText() {
  auto now = DateTime::FromUnixMilliseconds(Utils::GetTimestampMiliseconds());
  // Every part is zero-padded, so the text has a fixed width: 9:05:03 and 7 ms gives
  // "09:05:03.007".
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", now.year, now.month, now.day, now.hour, now.minute,
                     now.second, now.millisecond);
}

}  // namespace

void ClientSend::Send(Packet& packet, Delivery delivery) {
  // Counted before WriteLength lengthens the packet, which keeps the prefix out of the total.
  // Counting also comes before the transport call, so a packet whose send throws is still
  // included.
  bytesSent += packet.Length();
  packetsSent += 1;
  packet.WriteLength();
  // Only Classic uses the LAN sockets; any other network type falls through to the relay.
  if (NetworkController::CurrentType() == NetworkController::NetworkType::Classic) {
    if (delivery == Delivery::Reliable) {
      LocalClient::TCP::SendData(packet);
    } else {
      LocalClient::UDP::SendData(packet);
    }
    return;
  }
  // serverHost is read on each send, so it has to be set before the first relay packet goes out.
  SteamPacketManager::SendPacket(LocalClient::serverHost, packet,
                                 delivery == Delivery::Reliable ? GameP2PSend::Reliable : GameP2PSend::Unreliable,
                                 SteamPacketManager::NetworkChannel::ToServer);
}

// The name fits the LAN only: in a relay match this means reliable delivery, not a TCP connection.
void ClientSend::SendTCPData(Packet& packet) {
  Send(packet, Delivery::Reliable);
}
void ClientSend::SendUDPData(Packet& packet) {
  Send(packet, Delivery::Unreliable);
}

// Id is a template parameter because packet ids come from two enums, ClientPackets and PacketId. A
// field is either a plain value or a callable that takes the packet and writes a variable-length
// part, as in PlayerSaveGame.
template <class Id, class... Fields>
void ClientSend::Post(Id id, Delivery delivery, const Fields&... fields) {
  Packet packet = Packet::Of(id, fields...);
  Send(packet, delivery);
}

// Building and sending both happen inside the try, so a failure in either is caught. Only
// exceptions derived from std::exception are; anything else still reaches the caller. A failed
// packet is not retried.
template <class Id, class... Fields>
void ClientSend::PostLogged(const char* what, Id id, Delivery delivery, const Fields&... fields) {
  try {
    Post(id, delivery, fields...);
  } catch (const std::exception& e) {
    engine::log::Info("{} failed: {}", what, e.what());
  }
}

// --- connection ---

void ClientSend::WelcomeReceived(int32_t clientId, const std::string& username) {
  Post(ClientPackets::welcomeReceived, Delivery::Reliable, clientId, username, kWelcomeColour);
}

void ClientSend::JoinLobby(const std::string& username) {
  Post(ClientPackets::joinLobby, Delivery::Reliable, username);
}

// Carries the full position rather than a movement, so a lost packet is made good by the next one
// to arrive.
void ClientSend::PlayerPosition(glm::vec3 position) {
  PostLogged("PlayerPosition", ClientPackets::playerPosition, Delivery::Unreliable, position);
}

// Yaw goes first, then pitch. Both are floats, so swapping them would compile without a warning.
void ClientSend::PlayerRotation(float yOrientation, float xOrientation) {
  PostLogged("PlayerRotation", ClientPackets::playerRotation, Delivery::Unreliable, yOrientation, xOrientation);
}

void ClientSend::PlayerHp(int32_t hp, int32_t maxHp) {
  PostLogged("PlayerHp", ClientPackets::playerHp, Delivery::Unreliable, hp, maxHp);
}

void ClientSend::PlayerDisconnect() {
  PostLogged("PlayerDisconnect", ClientPackets::sendDisconnect, Delivery::Reliable);
}

void ClientSend::SendChatMessage(const std::string& msg) {
  PostLogged("SendChatMessage", ClientPackets::sendChatMessage, Delivery::Unreliable, msg);
}

void ClientSend::PingServer() {
  PostLogged("PingServer", ClientPackets::sendPing, Delivery::Unreliable, LocalTimeText());
}

void ClientSend::PlayerFinishedLoading() {
  Post(ClientPackets::finishedLoading, Delivery::Reliable);
}

void ClientSend::StartedLoading() {
  Post(ClientPackets::startedLoading, Delivery::Reliable);
}

// --- hits and animations ---

void ClientSend::PlayerHitObject(int32_t damage, int32_t objectID, int32_t hitEffect, glm::vec3 pos,
                                 int32_t weaponHitType) {
  // The damage leads and the object id follows, while PlayerDamageMob puts its target's id first.
  // Both are int32_t, so the compiler does not notice a mix-up.
  PostLogged("PlayerHitObject", ClientPackets::playerHitObject, Delivery::Reliable, damage, objectID, hitEffect, pos,
             weaponHitType);
}

void ClientSend::AnimationUpdate(int32_t animation, bool b) {
  PostLogged("AnimationUpdate", ClientPackets::animationUpdate, Delivery::Unreliable, animation, b);
}

void ClientSend::PlayerHit(int32_t damage, int32_t hurtPlayer, float sharpness, int32_t hitEffect, glm::vec3 pos) {
  PostLogged("PlayerHit", ClientPackets::playerHit, Delivery::Reliable, damage, hurtPlayer, sharpness, hitEffect, pos);
}

void ClientSend::PlayerDamageMob(int32_t mobId, int32_t damage, float sharpness, int32_t hitEffect, glm::vec3 pos,
                                 int32_t hitWeaponType) {
  PostLogged("PlayerDamageMob", ClientPackets::playerDamageMob, Delivery::Unreliable, mobId, damage, sharpness,
             hitEffect, pos, hitWeaponType);
}

// --- items, chests and interactables ---

void ClientSend::DropItem(int32_t itemID, int32_t amount) {
  // Logged before the attempt, so this line shows that a drop was requested, not that the packet
  // left.
  engine::log::Info("sending drop item requesty");
  PostLogged("DropItem", ClientPackets::dropItem, Delivery::Reliable, itemID, amount);
}

void ClientSend::DropItemAtPosition(int32_t itemID, int32_t amount, glm::vec3 position) {
  PostLogged("DropItemAtPosition", ClientPackets::dropItemAtPosition, Delivery::Reliable, itemID, amount, position);
}

void ClientSend::PickupItem(int32_t itemID) {
  engine::log::Info("sending pickup now from: {}", LocalClient::myId);
  PostLogged("PickupItem", ClientPackets::pickupItem, Delivery::Reliable, itemID);
}

void ClientSend::RequestChest(int32_t chestId, bool use) {
  engine::log::Info("sending new request to chest{}, use: {}", chestId, use);
  PostLogged("RequestChest", ClientPackets::requestChest, Delivery::Reliable, chestId, use);
}

// The local chest is brought up to date first and the packet goes last. Without a chest manager,
// or with an unknown chest id, the local steps are skipped and the packet is still sent.
void ClientSend::ChestUpdate(int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount) {
  if (auto* chests = ChestManager::Instance.TryGet()) {
    // Must come before the post: on the host the answer can arrive while PostLogged is still
    // running, and a lock set after it would have no echo left to release it.
    chests->SendChestUpdate(chestId, cellId);
    if (Chest* chest = chests->FindChest(chestId)) chest->UpdateCraftables();
  }
  PostLogged("ChestUpdate", ClientPackets::updateChest, Delivery::Reliable, chestId, cellId, itemId, amount);
}

void ClientSend::PickupInteract(int32_t objectId) {
  engine::log::Info("sending pickup interact now from: {}", LocalClient::myId);
  PostLogged("PickupInteract", ClientPackets::pickupInteract, Delivery::Reliable, objectId);
}

void ClientSend::Interact(int32_t objectId) {
  PostLogged("Interact", ClientPackets::interact, Delivery::Reliable, objectId);
}

// --- building ---

void ClientSend::RequestBuild(int32_t itemId, glm::vec3 position, int32_t yRot) {
  PostLogged("RequestBuild", ClientPackets::requestBuild, Delivery::Reliable, itemId, position, yRot);
}

// --- the held item ---

void ClientSend::WeaponInHand(int32_t itemId) {
  PostLogged("WeaponInHand", ClientPackets::weaponInHand, Delivery::Reliable, itemId);
}

// --- the state of the local player ---

void ClientSend::PlayerPing(glm::vec3 pos) {
  PostLogged("PlayerPing", ClientPackets::playerPing, Delivery::Unreliable, pos);
}

void ClientSend::SendArmor(int32_t armorSlot, int32_t itemId) {
  PostLogged("SendArmor", ClientPackets::sendArmor, Delivery::Reliable, armorSlot, itemId);
}

// Tells the host about a death as such; PlayerDied is the separate report for a death that no
// revive follows.
void ClientSend::PlayerAddDeaths(int32_t damageFromPlayer) {
  PostLogged("PlayerAddDeaths", PacketId::PlayerAddDeaths, Delivery::Reliable, damageFromPlayer);
}

void ClientSend::SendSwitchPet(int32_t petID) {
  PostLogged("SendSwitchPet", PacketId::PlayerPetSwitch, Delivery::Reliable, petID);
}

void ClientSend::PlayerKilled(glm::vec3 position, int32_t killedID) {
  engine::log::Info("sending killed info");
  PostLogged("PlayerKilled", ClientPackets::playerKilled, Delivery::Reliable, position, killedID);
}

void ClientSend::PlayerDied(int32_t damageFromPlayer) {
  PostLogged("PlayerDied", ClientPackets::playerDied, Delivery::Reliable, damageFromPlayer);
}

void ClientSend::RevivePlayer(int32_t revivePlayerId, int32_t objectId, bool grave) {
  // The wire order differs from the parameter order: the flag goes before the object id. Reviving
  // player 2 at grave 57 sends 2, true, 57.
  PostLogged("RevivePlayer", ClientPackets::reviveRequest, Delivery::Reliable, revivePlayerId, grave, objectId);
}

// Gathers the state from several singletons. Only the player status is required; a missing HUD,
// powerup inventory or bag is sent as zeros or as an empty list, so the packet keeps its layout.
void ClientSend::PlayerSaveGame() {
  auto* status = PlayerStatus::Instance.TryGet();
  if (status == nullptr) {
    engine::log::Info("Save request without a local player; nothing to send");
    return;
  }
  // The videos watched in this match, as the HUD counts them.
  const InputCancasRoot* hud = InputCancasRoot::Instance();
  const int32_t adTimes = hud != nullptr ? hud->curAdTimes : 0;
  // Writes one count per registered kind without saying how many there are, so the reader must
  // know the same registry size. With three kinds and owned counts {2, 0}, it writes 2, 0, 0.
  auto powerups = [](Packet& packet) {
    size_t kinds = ItemManager::Instance ? ItemManager::Instance->allPowerups.size() : 0;
    const PowerupInventory* owned = PowerupInventory::Instance.TryGet();
    for (size_t id = 0; id < kinds; ++id) {
      // The owned list may be shorter than the registry; the bounds check turns the missing tail
      // into zeros instead of reading past its end.
      bool held = owned != nullptr && id < owned->GetPowerups().size();
      packet.Write(static_cast<int32_t>(held ? owned->GetPowerups()[id] : 0));
    }
  };
  // Cells are collected before anything is written because their number has to precede them.
  auto bag = [](Packet& packet) {
    std::vector<ItemData> cells;
    if (auto* inventory = InventoryUI::Instance.TryGet()) {
      for (const auto& ref : inventory->allCells) {
        const InventoryCell* cell = ref.TryGet();
        // Empty cells are left out, so each entry carries its own cell id to show where the stack
        // belongs.
        if (cell != nullptr && cell->currentItem) cells.push_back(ItemData::Of(cell->cellId, *cell->currentItem));
      }
    }
    // Occupied cells 4 and 9 give seven integers: 2, then cell id, item id and amount for 4, then
    // the same three for 9. An empty bag is a single 0.
    packet.Write(static_cast<int32_t>(cells.size()));
    for (const ItemData& cell : cells) {
      packet.Write(cell.cellId);
      packet.Write(cell.id);
      packet.Write(cell.num);
    }
  };
  // The fixed fields come first and the two variable-length parts last, with the powerups ahead of
  // the bag. The callables run while the packet is built, so a failure in them is logged like any
  // other.
  PostLogged("PlayerSaveGame", PacketId::PlayerSaveGame, Delivery::Reliable, status->hp,
             static_cast<int32_t>(status->draculaStacks), status->shield, status->hunger, status->stamina, adTimes,
             powerups, bag);
}

// --- shrines, arrows, effects and the boat ---

void ClientSend::StartCombatShrine(int32_t shrineId) {
  PostLogged("StartCombatShrine", ClientPackets::shrineCombatStart, Delivery::Reliable, shrineId);
}

// Origin and direction are both vec3 and travel in that order, followed by the force and the
// arrow's item id.
void ClientSend::ShootArrow(glm::vec3 pos, glm::vec3 rot, float force, int32_t projectileId) {
  PostLogged("ShootArrow", ClientPackets::shootArrow, Delivery::Unreliable, pos, rot, force, projectileId);
}

void ClientSend::SpawnEffect(int32_t effectId, glm::vec3 pos) {
  PostLogged("SpawnEffect", ClientPackets::spawnEffect, Delivery::Reliable, effectId, pos);
}

void ClientSend::SendShipStatus(int32_t boatPacket, int32_t interactId) {
  PostLogged("SendShipStatus", ClientPackets::shipUpdate, Delivery::Reliable, boatPacket, interactId);
}

}  // namespace borl
