#include "net/server/ServerHandle.h"

#include <cmath>

#include "combat/hit/Hitable.h"
#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/system/Log.h"
#include "items/registry/ItemManager.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

constexpr const char* kJoinWelcomeText = "weclome";
constexpr int32_t kSystemSender = -1;
constexpr const char* kSystemName = "Server";

void RemovePlayer(int32_t slot, const char* how) {
  auto player = Server::PlayerOf(slot);
  ServerSend::DisconnectPlayer(slot);
  try {
    if (!player) throw std::runtime_error("no player record");
    ServerSend::SendChatMessage(kSystemSender, kSystemName, player->username + how);
  } catch (const std::exception&) {
    engine::log::Error("Failed to send disconnect message to clients");
  }
  auto entry = Server::clients.find(slot);
  if (entry != Server::clients.end()) entry->second.reset();
  ServerHandle::SendPlayersIntoGameWhenReady();
}

}  // namespace

void ServerHandle::WelcomeReceived(int32_t fromClient, Packet& packet) {
  int32_t clientIdCheck = packet.ReadInt();
  std::string username = packet.ReadString();
  float r = packet.ReadFloat();
  float g = packet.ReadFloat();
  float b = packet.ReadFloat();
  glm::vec4 colour(r, g, b, 1);
  // The record does not exist yet on the LAN: the welcome reply is what makes it.
  auto client = Server::ClientOf(fromClient);
  if (!client) return;
  if (clientIdCheck != fromClient) engine::log::Info("Something went very wrong in ServerHandle");
  if (NetworkController::CurrentType() == NetworkController::NetworkType::Classic) {
    std::string remote = client->tcp && client->tcp->socket ? client->tcp->socket->Remote().Text() : "";
    engine::log::Info("{} connected successfully and is now player {}.", remote, fromClient);
    client->StartClient(username, colour);
  }
  ServerSend::ConnectionSuccessful(fromClient);
}

void ServerHandle::JoinRequest(int32_t fromClient, Packet& packet) {
  std::string username = packet.ReadString();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  if (player->joined) {
    engine::log::Error("Player already joined: {}", fromClient);
    return;
  }
  engine::log::Error("Player wants to join, id: {}", fromClient);
  player->joined = true;
  player->username = username;
  ServerSend::Welcome(fromClient, kJoinWelcomeText);
}

void ServerHandle::PlayerDisconnect(int32_t fromClient, Packet&) {
  if (Server::PlayerOf(fromClient)) DisconnectPlayer(fromClient);
}

void ServerHandle::PingReceived(int32_t fromClient, Packet& packet) {
  std::string sentAt = packet.ReadString();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  player->PingPlayer();
  ServerSend::PingPlayer(fromClient, sentAt);
}

void ServerHandle::Ready(int32_t fromClient, Packet& packet) {
  bool ready = packet.ReadBool();
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  engine::log::Info("Recevied ready from player: {}", fromClient);
  ServerSend::PlayerReady(fromClient, ready);
  player->ready = ready;
}

void ServerHandle::PlayerRequestedSpawns(int32_t, Packet&) {
  engine::log::Error("Player requested spawns, but method is not implemented");
}

void ServerHandle::StartedLoading(int32_t fromClient, Packet&) {
  if (auto player = Server::PlayerOf(fromClient)) player->loading = true;
}

void ServerHandle::PlayerFinishedLoading(int32_t fromClient, Packet&) {
  auto player = Server::PlayerOf(fromClient);
  if (!player) return;
  engine::log::Info("Player finished loading: {}", fromClient);
  player->ready = true;
  ServerSend::PlayerFinishedLoading(fromClient);
  SendPlayersIntoGameWhenReady();
}

void ServerHandle::SendPlayersIntoGameWhenReady() {
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr || hub->playersSentIntoGame) return;
  int n = 0;
  int r = 0;
  for (const auto& [slot, client] : Server::clients) {
    if (!client || !client->player) continue;
    ++n;
    if (client->player->ready) ++r;
  }
  if (n == 0 || r < n) return;
  engine::log::Info("ready players: {} / {}", r, n);
  bool versus = GameManager::gameSettings.gameMode == GameSettings::GameMode::Versus;
  hub->SendPlayersIntoGame(versus ? hub->FindVersusSpawnPositions(n) : hub->FindSurvivalSpawnPositions(n));
}

void ServerHandle::DisconnectPlayer(int32_t fromClient) {
  RemovePlayer(fromClient, " disconnected");
}

void ServerHandle::KickPlayer(int32_t client) {
  RemovePlayer(client, " kicked");
}

// --- hits and the held item ---

namespace {

constexpr int32_t kNoItem = -1;
constexpr int32_t kLastAnimation = 2;  // Attack 0, Eat 1, Charge 2

bool KnownHitEffect(int32_t value) {
  return value >= static_cast<int32_t>(HitEffect::Normal) && value <= static_cast<int32_t>(HitEffect::Falling);
}

bool KnownWeaponHitType(int32_t value) {
  return value >= static_cast<int32_t>(WeaponHitType::Undefined) && value <= static_cast<int32_t>(WeaponHitType::Rock);
}

bool FinitePoint(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Whether a hit of this kind keeps the match's "only rocks" achievement alive.
bool KeepsOnlyRock(int32_t weaponHitType) {
  return weaponHitType == static_cast<int32_t>(WeaponHitType::Undefined) ||
         weaponHitType == static_cast<int32_t>(WeaponHitType::Rock);
}

/// The resource hit component of a registered world object that still stands, or nullptr.
HitableResource* StandingResource(int32_t objectID) {
  if (!ResourceManager::Instance) return nullptr;
  auto& list = ResourceManager::Instance->list;
  auto found = list.find(objectID);
  if (found == list.end() || !found->second) return nullptr;
  auto* resource = found->second->Get<HitableResource>();
  return resource != nullptr && resource->hp >= 1 ? resource : nullptr;
}

}  // namespace

void ServerHandle::WeaponInHand(int32_t fromClient, Packet& packet) {
  int32_t itemID = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  if (itemID != kNoItem && (!ItemManager::Instance || ItemManager::Instance->GetItem(itemID) == nullptr)) return;
  ServerSend::WeaponInHand(fromClient, itemID);
}

void ServerHandle::PlayerHitObject(int32_t fromClient, Packet& packet) {
  int32_t damage = packet.ReadInt();
  int32_t objectID = packet.ReadInt();
  int32_t hitEffect = packet.ReadInt();
  glm::vec3 pos = packet.ReadVector3();
  int32_t weaponHitType = packet.ReadInt();
  if (!Server::PlayerOf(fromClient)) return;
  // A hit of nothing (or a "hit" that would heal) is never sent by a sound client.
  if (damage < 1 || !KnownHitEffect(hitEffect) || !KnownWeaponHitType(weaponHitType) || !FinitePoint(pos)) return;
  HitableResource* resource = StandingResource(objectID);
  if (resource == nullptr) return;

  int32_t newHp = resource->hp - damage;
  resource->hp = resource->Damage(newHp, fromClient, hitEffect, pos);
  engine::log::Info("object hit from: {}", fromClient);
  if (newHp <= 0) {
    engine::log::Info("dropping item");
    // TODO(LootDrop): LootExtra::CheckDrop(fromClient, resource), the resource's loot for the attacker.
    newHp = 0;
  }
  ServerSend::PlayerHitObject(fromClient, objectID, newHp, hitEffect, pos, weaponHitType);
  if (!KeepsOnlyRock(weaponHitType) && GameManager::instance) GameManager::instance->onlyRock = false;
}

void ServerHandle::AnimationUpdate(int32_t fromClient, Packet& packet) {
  int32_t animation = packet.ReadInt();
  bool b = packet.ReadBool();
  if (!Server::PlayerOf(fromClient)) return;
  if (animation < 0 || animation > kLastAnimation) return;
  ServerSend::AnimationUpdate(fromClient, animation, b);
}

}  // namespace borl
