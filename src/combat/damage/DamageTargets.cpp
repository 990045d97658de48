/*
 * Answers the damage volumes' questions by comparing layers and tags and by looking up
 * LocalClient::myId in GameManager::players. Nothing is remembered between calls, so an answer
 * holds only for the moment it is asked.
 */
#include "combat/damage/DamageTargets.h"

#include <algorithm>

#include "core/match/GameManager.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"

namespace borl::damage_targets {

bool OnPlayerLayer(engine::Collider& other) {
  int player = engine::Layers::NameToLayer(kPlayerLayer);
  // A negative index means there is no such layer, and then no collider passes for a player.
  if (player < 0) return false;
  return other.GetObject().Layer() == player || other.GetObject().Root().Layer() == player;
}

bool IsLocalPlayer(const engine::Object& root) {
  return root.CompareTag(kLocalTag);
}

bool LocalPlayerAlive() {
  auto entry = GameManager::players.find(LocalClient::myId);
  if (entry == GameManager::players.end() || !entry->second) return false;
  auto* record = entry->second->Get<PlayerManager>();
  // A body without a PlayerManager counts as alive; only a record marked dead makes this false.
  return record == nullptr || !record->dead;
}

engine::Object* LocalPlayerBody() {
  auto entry = GameManager::players.find(LocalClient::myId);
  return entry == GameManager::players.end() ? nullptr : entry->second.TryGet();
}

bool IsBuild(engine::Collider& other) {
  return other.GetObject().CompareTag(kBuildTag) || other.GetObject().Root().CompareTag(kBuildTag);
}

bool Contains(const std::vector<engine::Ref<engine::Object>>& handled, const engine::Object& o) {
  // Compared by address, so only the very same object counts as handled.
  return std::any_of(handled.begin(), handled.end(),
                     [&](const engine::Ref<engine::Object>& seen) { return seen.TryGet() == &o; });
}

}  // namespace borl::damage_targets
