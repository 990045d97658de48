/*
 * Turns the local camera's view into a marked point, shows a marker there and sends the point
 * through ClientSend. LocalPing drives the sequence and takes readyToPing, which PingCooldown
 * gives back after the delay. Between FindPingPos and LocalPing the zero vector stands for "no
 * point", and nothing is then shown or sent.
 */
#include "presentation/map/PingController.h"

#include "core/match/GameManager.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/remote/PlayerPing.h"
#include "world/RaycastLayers.h"

namespace borl {
namespace {

constexpr const char* kGroundLayer = "Ground";

std::string LocalName() {
  // The name is empty when the local id has no entry, an empty entry, or an object without a
  // PlayerManager.
  auto found = GameManager::players.find(LocalClient::myId);
  if (found == GameManager::players.end() || !found->second) return {};
  auto* record = found->second->Get<PlayerManager>();
  return record != nullptr ? record->username : std::string();
}

}  // namespace

void PingController::OnCreate() {
  Instance = this;
}

void PingController::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void PingController::LocalPing() {
  if (!readyToPing) return;
  // The wait begins before the ray is cast, so a ping that meets nothing uses it up too.
  readyToPing = false;
  Invoke(&PingController::PingCooldown, pingCooldown);
  glm::vec3 pos = FindPingPos();
  if (pos == glm::vec3(0)) return;
  MakePing(pos, LocalName(), "");
  ClientSend::PlayerPing(pos);
}

glm::vec3 PingController::FindPingPos() const {
  engine::Object* eye = PlayerMovement::LocalEye();
  if (eye == nullptr) return glm::vec3(0);
  const auto& view = eye->transform();
  auto hit = engine::PhysicsWorld::Get().Raycast(view.Position(), view.Forward(), kPingRange, kDefaultRaycastLayers);
  if (!hit) return glm::vec3(0);
  bool ground = hit->GetObject().Layer() == engine::Layers::NameToLayer(kGroundLayer);
  // A ground hit at (10, 5, 20) gives (11, 6, 21); a hit on another layer stays exactly where it
  // is.
  return ground ? hit->point + kGroundLift : hit->point;
}

void PingController::MakePing(glm::vec3 pos, const std::string& name, const std::string& pingedName) {
  engine::Object& ping = engine::Object::Instantiate(pingPrefab, pos);
  if (auto* marker = ping.GetInChildren<PlayerPing>(true)) marker->SetPing(name, pingedName);
}

void PingController::PingCooldown() {
  readyToPing = true;
}

}  // namespace borl
