/*
 * On a key press, spawns one mob through the spawner at the local player's position.
 */
#include "ui/debug/TestCenterDeleteThisLol.h"

#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "engine/input/Input.h"
#include "net/client/LocalClient.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr int32_t kNoGuardian = -1;

}  // namespace

void TestCenterDeleteThisLol::OnUpdate() {
  if (!engine::Input::Get().GetKeyDown(engine::KeyCode::L) || !LocalClient::serverOwner) return;
  auto* spawner = MobSpawner::Instance.TryGet();
  auto* player = PlayerMovement::Instance.TryGet();
  // Checked before the id is taken, so a press without a spawner or a player uses up no mob id.
  if (spawner == nullptr || player == nullptr) return;
  spawner->ServerSpawnNewMob(MobManager::GetNextId(), mobType, player->transform().Position(), 1, 1,
                             Mob::BossType::None, kNoGuardian);
}

}  // namespace borl
