/*
 * Plays one match and stages each boss of a table in it, one after another, in front of a castaway
 * who stands still. Each boss is spawned, pictured at rest, ordered through its listed attacks
 * with a picture partway into each, and removed before the next. Match time moves only through
 * Play, so every delay here decides what a picture catches.
 */
#include "content/gallery/BossViews.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/bosses/Guardian.h"
#include "combat/bosses/JumpAttack.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "content/mobs/Bosses.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "player/input/PlayerInput.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"

namespace borl::content {
namespace {

using namespace gallery;

constexpr float kAhead = 26;
constexpr float kStep = 0.1f;

struct BossView {
  const char* name;
  const char* file;
  // Handed on to the spawner; -1 in the rows that are not a guardian.
  int32_t guardianType;
  // Seconds into each ranged attack, in clip order, when its picture is taken.
  std::vector<float> attackAt;
  // Seconds into its first melee attack for a picture of that too; none when 0.
  float meleeAt = 0;
};
const BossView kViews[] = {{kOldBoulder, "old-boulder", -1, {1.6f}, 1.75f},
                           {kThrag, "thrag", -1, {1.35f, 1.02f}},
                           {kGuardian, "guardian-red", static_cast<int32_t>(Guardian::GuardianType::Red), {1.6f, 1.8f}},
                           {kChief, "chief", -1, {1.1f}}};

// Yaw is in degrees with 0 along +z, so yaw 90 and `ahead` 26 ask for a point 26 along +x. The mob
// is placed on the navigation mesh near that point; without a spawner, a known type or mesh in
// reach the result is null.
Mob* SpawnAhead(const char* typeName, float ahead, float yaw, int32_t guardianType) {
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr) return nullptr;
  const MobType* type = MobTable::Get().Find(typeName);
  glm::vec3 me = Body().transform().Position();
  glm::vec3 at = me + glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * ahead;
  auto ground = engine::Runtime::Current().Service<engine::NavMesh>().SamplePosition(at, 10);
  if (type == nullptr || !ground.hit) return nullptr;
  return spawner->ServerSpawnNewMob(MobManager::GetNextId(), type->id, ground.position, 1, 1, Mob::BossType::BossShrine,
                                    guardianType);
}

/// Keeps the castaway alive through the pictures.
void Heal() {
  if (auto* status = PlayerStatus::Instance.TryGet()) status->hp = status->maxHp;
}

}  // namespace

// Neither creates `folder` nor clears `data`; DrawCombatViews does both around the call.
void DrawBossViews(const std::filesystem::path& folder, const std::filesystem::path& data) {
  auto game = StartMatch(data, false);
  float yaw = PlayerInput::Instance ? PlayerInput::Instance->desiredX : 0;
  // A ground warning on its own, before the castaway's feet.
  {
    glm::vec3 ahead =
        Body().transform().Position() + glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * 9.0f;
    engine::Object& warning = engine::Object::Instantiate(MakeAttackWarning, ahead);
    warning.Get<EnemyAttackIndicator>()->SetWarning(3, JumpAttack::kWarningSize);
    Look(yaw, 35);
    Play(*game, 1);
    Shoot(*game, folder, "bosses-warning.png");
    Play(*game, 2.5f);
  }
  for (const BossView& view : kViews) {
    Mob* boss = nullptr;
    // Tries 26, 22, 18 and then 14 ahead, and takes the first distance where the boss can be
    // spawned.
    for (float ahead = kAhead; boss == nullptr && ahead > 10; ahead -= 4) {
      boss = SpawnAhead(view.name, ahead, yaw, view.guardianType);
    }
    if (boss == nullptr) {
      engine::log::Console("borl-tool: no ground for {} ahead of the castaway", view.name);
      continue;
    }
    // The raw pointer may be used only while this reference still holds, as the boss can vanish
    // during any Play.
    engine::Ref<Mob> alive = *boss;
    Look(yaw, 6);
    Play(*game, 1.5f);
    Heal();
    Shoot(*game, folder, std::string("bosses-") + view.file + ".png");
    // Its ranged attacks, at the castaway who stands still.
    boss->ready = false;
    // Ranged attacks are the last clips: with three clips of which two are ranged, `first` is 1
    // and the listed times go to clips 1 and 2. The clamp below keeps a surplus time on the last
    // clip.
    auto first = static_cast<int32_t>(boss->attackAnimations.size()) - boss->nRangedAttacks;
    std::vector<std::pair<int32_t, float>> shots;
    if (view.meleeAt > 0) shots.emplace_back(0, view.meleeAt);
    for (size_t n = 0; n < view.attackAt.size(); ++n) {
      shots.emplace_back(
          std::min(first + static_cast<int32_t>(n), static_cast<int32_t>(boss->attackAnimations.size()) - 1),
          view.attackAt[n]);
    }
    for (size_t n = 0; n < shots.size() && alive; ++n) {
      while (alive && boss->attacking) Play(*game, kStep);
      if (!alive) break;
      auto [index, at] = shots[n];
      // The name is put together before the attack plays, while the boss is known to exist.
      std::string file = std::string("bosses-") + view.file + "-" + boss->attackAnimations[static_cast<size_t>(index)];
      boss->Attack(0, index);
      Play(*game, at);
      Heal();
      if (!alive) engine::log::Console("borl-tool: {} is gone before its picture", view.name);
      Shoot(*game, folder, file + ".png");
      Play(*game, 2.5f);
      Heal();
    }
    if (alive) {
      // Taken off the manager's list first, while the id can still be read from the boss.
      MobManager::Instance->RemoveMob(boss->id);
      boss->GetObject().Destroy();
    }
    Play(*game, 1);
  }
}

}  // namespace borl::content
