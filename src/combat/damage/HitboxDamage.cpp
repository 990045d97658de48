#include "combat/damage/HitboxDamage.h"

#include <algorithm>

#include "core/match/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr const char* kPlayerLayer = "Player";
constexpr const char* kLocalTag = "Local";

bool LocalPlayerAlive() {
  auto entry = GameManager::players.find(LocalClient::myId);
  if (entry == GameManager::players.end() || !entry->second) return false;
  auto* record = entry->second->Get<PlayerManager>();
  return record == nullptr || !record->dead;
}

}  // namespace

void HitboxDamage::OnCreate() {
  if (!dontStopHitbox) Invoke(&HitboxDamage::DisableHitbox, hitboxTime);
}

void HitboxDamage::Reset() {
  alreadyHit.clear();
  playerHit = false;
}

void HitboxDamage::DisableHitbox() {
  if (auto* collider = GetObject().Get<engine::Collider>()) collider->SetEnabled(false);
}

void HitboxDamage::OnTriggerEnter(engine::Collider& other) {
  engine::Object& root = other.GetObject().Root();
  if (owner && &root == owner.TryGet()) return;
  bool handled = std::any_of(alreadyHit.begin(), alreadyHit.end(),
                             [&](const engine::Ref<engine::Object>& seen) { return seen.TryGet() == &root; });
  if (handled) return;
  alreadyHit.emplace_back(root);
  if (other.GetObject().Layer() == engine::Layers::NameToLayer(kPlayerLayer) ||
      root.Layer() == engine::Layers::NameToLayer(kPlayerLayer)) {
    // Only this peer's own body is judged here; the others judge theirs.
    if (playerHit || !root.CompareTag(kLocalTag) || !LocalPlayerAlive()) return;
    playerHit = true;
    auto damage = static_cast<int32_t>(multiplier * static_cast<float>(baseDamage));
    ClientSend::PlayerHit(damage, LocalClient::myId, 0, 0, transform().Position());
    if (auto* movement = PlayerMovement::Instance.TryGet()) {
      movement->grounded = false;
      if (auto* body = movement->GetRb()) body->SetVelocity(body->Velocity() + pushPlayer);
      movement->PushPlayer();
    }
    return;
  }
  // TODO(HitboxDamage): on the host, a building, resource or other mob under the blow takes it through
  // Hitable::Hit (a build a quarter), each further one half of the one before.
}

}  // namespace borl
