#include "net/server/ServerHandle.h"

#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/system/Log.h"
#include "net/server/Server.h"
#include "net/server/ServerSend.h"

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

}  // namespace borl
