/*
 * Spawns a rain of fireballs as a chain of single timed calls, and only on the host. Each call
 * draws a living player afresh, places one fireball above them, sends it to the peers and flies it
 * locally, then either schedules the next call or destroys the object. With the default delay of
 * 0.5 and six balls, they appear at 0.5, 1.0 and so on up to 3.0 seconds.
 */
#include "combat/dragon/DragonRainAttack.h"

#include <vector>

#include "combat/dragon/Dragon.h"
#include "combat/mobs/HitableMob.h"
#include "combat/projectiles/ProjectileController.h"
#include "core/match/GameManager.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "items/registry/InventoryItem.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

/// A living player's body drawn uniformly; none when nobody is alive.
engine::Object* RandomLivingPlayer() {
  std::vector<engine::Object*> living;
  for (const auto& [id, avatar] : GameManager::players) {
    auto* body = avatar.TryGet();
    if (body == nullptr) continue;
    auto* record = body->Get<PlayerManager>();
    // A body without a player record counts as living, so it can be drawn too.
    if (record == nullptr || (!record->dead && !record->disconnected)) living.push_back(body);
  }
  if (living.empty()) return nullptr;
  return living[static_cast<size_t>(engine::Random::Global().Range(0, static_cast<int>(living.size())))];
}

}  // namespace

void DragonRainAttack::OnStart() {
  if (!LocalClient::serverOwner) return;
  Invoke(&DragonRainAttack::SpawnFireball, delay);
}

void DragonRainAttack::SpawnFireball() {
  engine::Object* player = RandomLivingPlayer();
  if (player == nullptr || fireball == nullptr) {
    GetObject().Destroy();
    return;
  }
  // The scatter is a ball and not a disc, so the height varies too: 120 plus or minus 15 gives 105
  // to 135 units above the player.
  glm::vec3 at =
      player->transform().Position() + engine::Random::Global().InsideUnitSphere() * kScatter + glm::vec3(0, height, 0);
  glm::vec3 down(0, -1, 0);
  auto* dragon = Dragon::Instance.TryGet();
  int32_t owner = dragon != nullptr && dragon->hitable ? dragon->hitable->id : -1;
  ServerSend::MobSpawnProjectile(at, down, 0, fireball->id, owner);
  if (auto* controller = ProjectileController::Instance.TryGet()) {
    controller->SpawnMobProjectile(at, down, 0, fireball->id, owner);
  }
  if (++balls >= kBalls) {
    GetObject().Destroy();
    return;
  }
  Invoke(&DragonRainAttack::SpawnFireball, delay);
}

}  // namespace borl
