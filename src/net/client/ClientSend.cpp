#include "net/client/ClientSend.h"

#include <fmt/format.h>

#include "core/match/NetworkController.h"
#include "core/utils/DateTime.h"
#include "core/utils/Utils.h"
#include "engine/system/Log.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PacketIds.h"
#include "net/relay/SteamPacketManager.h"

namespace borl {
namespace {

// The colour that a LAN client announces for itself: pure blue.
constexpr float kWelcomeColour[3] = {0, 0, 1};

int32_t Id(ClientPackets id) {
  return static_cast<int32_t>(id);
}

/// Runs a writer whose failure only costs its packet.
template <class Write>
void Logged(const char* what, Write&& write) {
  try {
    write();
  } catch (const std::exception& e) {
    engine::log::Info("{} failed: {}", what, e.what());
  }
}

/// The local time as "yyyy-MM-dd HH:mm:ss.fff".
std::string LocalTimeText() {
  auto now = DateTime::FromUnixMilliseconds(Utils::GetTimestampMiliseconds());
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03}", now.year, now.month, now.day, now.hour, now.minute,
                     now.second, now.millisecond);
}

}  // namespace

void ClientSend::Send(Packet& packet, Delivery delivery) {
  bytesSent += packet.Length();
  packetsSent += 1;
  packet.WriteLength();
  if (NetworkController::CurrentType() == NetworkController::NetworkType::Classic) {
    // TODO(LanClient): hand the frame to the LAN client's TCP or UDP half.
    engine::log::Warn("No LAN client to send packet over");
    return;
  }
  SteamPacketManager::SendPacket(LocalClient::serverHost, packet,
                                 delivery == Delivery::Reliable ? GameP2PSend::Reliable : GameP2PSend::Unreliable,
                                 SteamPacketManager::NetworkChannel::ToServer);
}

void ClientSend::SendTCPData(Packet& packet) {
  Send(packet, Delivery::Reliable);
}
void ClientSend::SendUDPData(Packet& packet) {
  Send(packet, Delivery::Unreliable);
}

void ClientSend::WelcomeReceived(int32_t clientId, const std::string& username) {
  Packet packet(Id(ClientPackets::welcomeReceived));
  packet.Write(clientId);
  packet.Write(username);
  for (float c : kWelcomeColour) packet.Write(c);
  SendTCPData(packet);
}

void ClientSend::JoinLobby(const std::string& username) {
  Packet packet(Id(ClientPackets::joinLobby));
  packet.Write(username);
  SendTCPData(packet);
}

void ClientSend::PlayerPosition(glm::vec3 position) {
  Logged("PlayerPosition", [&] {
    Packet packet(Id(ClientPackets::playerPosition));
    packet.Write(position);
    SendUDPData(packet);
  });
}

void ClientSend::PlayerRotation(float yOrientation, float xOrientation) {
  Logged("PlayerRotation", [&] {
    Packet packet(Id(ClientPackets::playerRotation));
    packet.Write(yOrientation);
    packet.Write(xOrientation);
    SendUDPData(packet);
  });
}

void ClientSend::PlayerHp(int32_t hp, int32_t maxHp) {
  Logged("PlayerHp", [&] {
    Packet packet(Id(ClientPackets::playerHp));
    packet.Write(hp);
    packet.Write(maxHp);
    SendUDPData(packet);
  });
}

void ClientSend::PlayerDisconnect() {
  Logged("PlayerDisconnect", [] {
    Packet packet(Id(ClientPackets::sendDisconnect));
    SendTCPData(packet);
  });
}

void ClientSend::PingServer() {
  Logged("PingServer", [] {
    Packet packet(Id(ClientPackets::sendPing));
    packet.Write(LocalTimeText());
    SendUDPData(packet);
  });
}

void ClientSend::PlayerFinishedLoading() {
  Packet packet(Id(ClientPackets::finishedLoading));
  SendTCPData(packet);
}

void ClientSend::StartedLoading() {
  Packet packet(Id(ClientPackets::startedLoading));
  SendTCPData(packet);
}

// --- hits and animations ---

void ClientSend::PlayerHitObject(int32_t damage, int32_t objectID, int32_t hitEffect, glm::vec3 pos,
                                 int32_t weaponHitType) {
  Logged("PlayerHitObject", [&] {
    Packet packet(Id(ClientPackets::playerHitObject));
    packet.Write(damage);
    packet.Write(objectID);
    packet.Write(hitEffect);
    packet.Write(pos);
    packet.Write(weaponHitType);
    SendTCPData(packet);
  });
}

void ClientSend::AnimationUpdate(int32_t animation, bool b) {
  Logged("AnimationUpdate", [&] {
    Packet packet(Id(ClientPackets::animationUpdate));
    packet.Write(animation);
    packet.Write(b);
    SendUDPData(packet);
  });
}

void ClientSend::PlayerHit(int32_t damage, int32_t hurtPlayer, float sharpness, int32_t hitEffect, glm::vec3 pos) {
  Logged("PlayerHit", [&] {
    Packet packet(Id(ClientPackets::playerHit));
    packet.Write(damage);
    packet.Write(hurtPlayer);
    packet.Write(sharpness);
    packet.Write(hitEffect);
    packet.Write(pos);
    SendTCPData(packet);
  });
}

void ClientSend::PlayerDamageMob(int32_t mobId, int32_t damage, float sharpness, int32_t hitEffect, glm::vec3 pos,
                                 int32_t hitWeaponType) {
  Logged("PlayerDamageMob", [&] {
    Packet packet(Id(ClientPackets::playerDamageMob));
    packet.Write(mobId);
    packet.Write(damage);
    packet.Write(sharpness);
    packet.Write(hitEffect);
    packet.Write(pos);
    packet.Write(hitWeaponType);
    SendUDPData(packet);
  });
}

// --- items, chests and interactables ---

void ClientSend::DropItem(int32_t itemID, int32_t amount) {
  Logged("DropItem", [&] {
    engine::log::Info("sending drop item requesty");
    Packet packet(Id(ClientPackets::dropItem));
    packet.Write(itemID);
    packet.Write(amount);
    SendTCPData(packet);
  });
}

void ClientSend::DropItemAtPosition(int32_t itemID, int32_t amount, glm::vec3 position) {
  Logged("DropItemAtPosition", [&] {
    Packet packet(Id(ClientPackets::dropItemAtPosition));
    packet.Write(itemID);
    packet.Write(amount);
    packet.Write(position);
    SendTCPData(packet);
  });
}

void ClientSend::PickupItem(int32_t itemID) {
  Logged("PickupItem", [&] {
    engine::log::Info("sending pickup now from: {}", LocalClient::myId);
    Packet packet(Id(ClientPackets::pickupItem));
    packet.Write(itemID);
    SendTCPData(packet);
  });
}

void ClientSend::RequestChest(int32_t chestId, bool use) {
  Logged("RequestChest", [&] {
    engine::log::Info("sending new request to chest{}, use: {}", chestId, use);
    Packet packet(Id(ClientPackets::requestChest));
    packet.Write(chestId);
    packet.Write(use);
    SendTCPData(packet);
  });
}

void ClientSend::ChestUpdate(int32_t chestId, int32_t cellId, int32_t itemId, int32_t amount) {
  if (auto* chests = ChestManager::Instance.TryGet()) {
    chests->SendChestUpdate(chestId, cellId);
    if (Chest* chest = chests->FindChest(chestId)) chest->UpdateCraftables();
  }
  Logged("ChestUpdate", [&] {
    Packet packet(Id(ClientPackets::updateChest));
    packet.Write(chestId);
    packet.Write(cellId);
    packet.Write(itemId);
    packet.Write(amount);
    SendTCPData(packet);
  });
}

void ClientSend::PickupInteract(int32_t objectId) {
  Logged("PickupInteract", [&] {
    engine::log::Info("sending pickup interact now from: {}", LocalClient::myId);
    Packet packet(Id(ClientPackets::pickupInteract));
    packet.Write(objectId);
    SendTCPData(packet);
  });
}

void ClientSend::Interact(int32_t objectId) {
  Logged("Interact", [&] {
    Packet packet(Id(ClientPackets::interact));
    packet.Write(objectId);
    SendTCPData(packet);
  });
}

// --- the held item ---

void ClientSend::WeaponInHand(int32_t itemId) {
  Logged("WeaponInHand", [&] {
    Packet packet(Id(ClientPackets::weaponInHand));
    packet.Write(itemId);
    SendTCPData(packet);
  });
}

}  // namespace borl
