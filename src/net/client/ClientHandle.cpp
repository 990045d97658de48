#include "net/client/ClientHandle.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/match/GameManager.h"
#include "core/match/LoadingScreen.h"
#include "core/match/NetworkController.h"
#include "engine/system/Log.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/protocol/PlayerDataPacket.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"

namespace borl {
namespace {

// Bytes of one player entry of the start packet at the least: its slot and an empty name.
constexpr int32_t kMinPlayerEntryBytes = 8;

/// Refuses a packet whose player id cannot be a player of a match.
int32_t CheckedPlayerId(int32_t id) {
  if (!NetworkController::IsPlayerId(id)) throw PacketReadError("No player can have id " + std::to_string(id));
  return id;
}

bool Finite(glm::vec3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void ClientHandle::StartGame(Packet& packet) {
  auto* controller = NetworkController::Instance.TryGet();
  // Re-sent by the host's loading check: this peer is already on its way.
  if (controller != nullptr && controller->loading) return;

  int32_t slot = CheckedPlayerId(packet.ReadInt());
  int32_t values[6];
  for (auto& value : values) value = packet.ReadInt();
  GameSettings settings(values[0], values[1], values[2], values[3], values[4], values[5]);
  int32_t n = packet.ReadInt();
  if (n < 0 || n > NetworkController::maxPlayers ||
      static_cast<int64_t>(n) * kMinPlayerEntryBytes > packet.UnreadLength()) {
    throw PacketReadError("Start packet with " + std::to_string(n) + " players");
  }
  std::vector<std::string> names;
  for (int32_t i = 0; i < n; ++i) {
    CheckedPlayerId(packet.ReadInt());
    names.push_back(packet.ReadString());
  }
  if (controller == nullptr) {
    engine::log::Error("Start packet without a match controller to load the match dropped");
    return;
  }

  LocalClient::myId = slot;
  GameManager::UseSettings(settings);
  Reporter::Event(ServerGameConfig::ins().mEvent + "StartGame", settings.EventLabel("Start_"));
  engine::log::Info("Game settings successfully loaded");
  engine::log::Info("loading game scene, assigned id: {}", slot);
  controller->nPlayers = n;
  controller->LoadGame(std::move(names));
  ClientSend::StartedLoading();
}

void ClientHandle::PlayerFinishedLoading(Packet& packet) {
  int32_t id = CheckedPlayerId(packet.ReadInt());
  if (auto* cover = LoadingScreen::Instance.TryGet()) cover->UpdateStatuses(id);
}

void ClientHandle::SpawnPlayer(Packet& packet) {
  int32_t id = CheckedPlayerId(packet.ReadInt());
  std::string username = packet.ReadString();
  glm::vec3 rgb = packet.ReadVector3();
  glm::vec3 position = packet.ReadVector3();
  float orientationY = packet.ReadFloat();
  if (!Finite(position) || !std::isfinite(orientationY)) throw PacketReadError("Spawn packet without a place");
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr) {
    engine::log::Error("Spawn packet for {} outside a match dropped", id);
    return;
  }
  hub->SpawnPlayer(id, username, glm::vec4(rgb, 1), position, orientationY);
  if (id == LocalClient::myId) hub->StartGame();
}

void ClientHandle::PlayerSaveGame(Packet&) {
  // TODO(PlayerStatus): answer with client packet 102: the local player's vitals, powerups and bag.
  engine::log::Info("Save request received; this player has no state to send yet");
}

void ClientHandle::PlayerReadGame(Packet& packet) {
  auto data = PlayerDataPacket::Read(packet);
  auto* hub = GameManager::instance.TryGet();
  if (hub == nullptr) {
    engine::log::Error("Saved state outside a match dropped");
    return;
  }
  hub->ReceiveSavedState(std::move(data));
}

}  // namespace borl
