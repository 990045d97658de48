#include "content/gallery/MobViews.h"

#include <cmath>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobSpawner.h"
#include "content/Game.h"
#include "content/gallery/PlayerViews.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Runtime.h"
#include "player/input/PlayerInput.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"

namespace borl::content {
namespace {

using namespace gallery;

constexpr float kGoblinAhead = 16;
constexpr float kMostWait = 8;
constexpr float kStep = 0.1f;
constexpr float kAside = -28;
constexpr int kHeal = 100;
constexpr float kShooterAhead = 15;
constexpr float kShooterAside = -14;

/// A mob of `typeName` spawned by the host `ahead` units along `yaw` from the player, on the ground.
Mob* SpawnAhead(const char* typeName, float ahead, float yaw) {
  auto* spawner = MobSpawner::Instance.TryGet();
  if (spawner == nullptr) return nullptr;
  int32_t typeId = -1;
  for (const MobType& type : spawner->allMobs) {
    if (type.name == typeName) typeId = type.id;
  }
  glm::vec3 me = Body().transform().Position();
  glm::vec3 at = me + glm::vec3(std::sin(glm::radians(yaw)), 0, std::cos(glm::radians(yaw))) * ahead;
  auto ground = engine::Runtime::Current().Service<engine::NavMesh>().SamplePosition(at, 10);
  if (typeId < 0 || !ground.hit) return nullptr;
  return spawner->ServerSpawnNewMob(MobManager::GetNextId(), typeId, ground.position, 1, 1, Mob::BossType::None, -1);
}

}  // namespace

void DrawMobViews(const std::filesystem::path& folder, const std::filesystem::path& data) {
  auto game = StartMatch(data, true);
  float yaw = PlayerInput::Instance ? PlayerInput::Instance->desiredX : 0;
  Mob* goblin = SpawnAhead("Goblin", kGoblinAhead, yaw);
  SpawnAhead("Cow", kGoblinAhead + 8, yaw + 35);
  SpawnAhead("Wolf", kGoblinAhead + 14, yaw - 30);
  if (goblin == nullptr) return;
  // Turned a little aside, so that the castaway does not hide the goblin running at it.
  Look(yaw + kAside, 8);
  Play(*game, 1.8f);
  Shoot(*game, folder, "mobs-goblin-chasing.png");
  for (float t = 0; t < kMostWait && !goblin->attacking; t += kStep) Play(*game, kStep);
  Play(*game, 0.4f);  // the club at the top of its swing
  Shoot(*game, folder, "mobs-goblin-wind-up.png");
  Play(*game, 0.3f);
  Shoot(*game, folder, "mobs-goblin-blow.png");
  goblin->GetObject().Destroy();

  // The other hunters, each caught as its attack winds up: the thrower's spear raised, the wasp's sting drawn
  // back, the boar scraping the ground.
  struct Hunter {
    const char* type;
    const char* picture;
    float ahead;
    float windUp;  // seconds into the attack at which the picture is taken
  };
  const Hunter hunters[] = {{"Goblin Thrower", "mobs-thrower-wind-up.png", 14, 0.55f},
                            {"Wasp", "mobs-wasp-wind-up.png", 12, 0.5f},
                            {"Boar", "mobs-boar-wind-up.png", 14, 0.6f}};
  for (const Hunter& hunter : hunters) {
    // Alone with the castaway, and the castaway hale, so that each picture shows one hunter.
    for (Mob* other : engine::Runtime::Current().FindAll<Mob>()) other->GetObject().Destroy();
    if (auto* status = PlayerStatus::Instance.TryGet()) status->Heal(kHeal);
    Play(*game, kStep);
    Mob* mob = SpawnAhead(hunter.type, hunter.ahead, yaw);
    if (mob == nullptr) continue;
    Look(yaw + kAside, 8);
    Play(*game, 1.5f);
    for (float t = 0; t < kMostWait && !mob->attacking; t += kStep) Play(*game, kStep);
    Play(*game, hunter.windUp);
    Shoot(*game, folder, hunter.picture);
    mob->GetObject().Destroy();
    Play(*game, kStep);
  }

  // The shots in flight: each shooter stands off, its throw made ready at once rather than after its wait.
  struct Shooter {
    const char* type;
    const char* picture;
    float release;  // seconds from the start of the ranged clip to the shot, and a little flight
  };
  const Shooter shooters[] = {{"Goblin Thrower", "mobs-thrower-spear.png", 0.8f},
                              {"Wasp", "mobs-wasp-venom.png", 0.74f}};
  for (const Shooter& shooter : shooters) {
    for (Mob* other : engine::Runtime::Current().FindAll<Mob>()) other->GetObject().Destroy();
    if (auto* status = PlayerStatus::Instance.TryGet()) status->Heal(kHeal);
    Play(*game, kStep);
    Mob* mob = nullptr;
    for (float ahead = kShooterAhead; mob == nullptr && ahead > kGoblinAhead / 2; ahead -= 4) {
      mob = SpawnAhead(shooter.type, ahead, yaw);
    }
    if (mob == nullptr) continue;
    Look(yaw + kShooterAside, 8);
    Play(*game, kStep);
    if (auto* ai = mob->GetObject().Get<MobServerEnemyMeleeAndRanged>()) ai->GetReadyForRangedAttack();
    for (float t = 0; t < kMostWait && !mob->IsRangedAttacking(); t += kStep) Play(*game, kStep);
    Play(*game, shooter.release);
    Shoot(*game, folder, shooter.picture);
    mob->GetObject().Destroy();
    Play(*game, kStep);
  }
}

}  // namespace borl::content
