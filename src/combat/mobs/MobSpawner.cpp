/*
 * Turns a row of the match's type table into a live, registered mob on this peer. The table is
 * copied and numbered when the component is created; a spawn finds its row there, runs the row's
 * template on a new object, registers the body under the caller's mob id and then sets the
 * per-spawn values. The host's entry point wraps the same path and announces the mob only if one
 * was made.
 */
#include "combat/mobs/MobSpawner.h"

#include "combat/bosses/Guardian.h"
#include "combat/mobs/MobManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/server/ServerSend.h"

namespace borl {

void MobSpawner::OnCreate() {
  Instance = *this;
  FillList();
}

void MobSpawner::OnDestroy(engine::DestroyReason) {
  // Another spawner may have taken the reference over by now, and its entry must survive this
  // one's teardown.
  if (Instance.TryGet() == this) Instance.Reset();
}

void MobSpawner::FillList() {
  allMobs = mobsInspector;
  // Ids in the authored list are overwritten by position. Spawned mobs hold pointers into this
  // vector, so it must not be refilled or grown while any of them live.
  for (size_t i = 0; i < allMobs.size(); ++i) allMobs[i].id = static_cast<int32_t>(i);
}

const MobType* MobSpawner::TypeOf(int32_t mobType) const {
  if (mobType < 0 || static_cast<size_t>(mobType) >= allMobs.size()) return nullptr;
  return &allMobs[static_cast<size_t>(mobType)];
}

Mob* MobSpawner::SpawnMob(glm::vec3 pos, int32_t mobType, int32_t mobId, float multiplier, float bossMultiplier,
                          Mob::BossType bossType, int32_t guardianType) {
  const MobType* type = TypeOf(mobType);
  auto* registry = MobManager::Instance.TryGet();
  if (type == nullptr || !type->mobPrefab || registry == nullptr) {
    engine::log::Warn("no mob of type {} can be spawned", mobType);
    return nullptr;
  }
  if (registry->Contains(mobId)) {
    engine::log::Error("mob id {} is registered already; spawn ignored", mobId);
    return nullptr;
  }
  // The template's body points at this table's row, so the type a mob carries is the one its id names.
  const ObjectTemplate& prefab = type->mobPrefab;
  engine::Object& object = engine::Object::Instantiate(
      [&](engine::Object& root) {
        prefab(root);
        // Set after the template has run, because the template is what adds the body.
        if (auto* body = root.Get<Mob>()) body->mobType = type;
      },
      pos);
  Mob* mob = object.Get<Mob>();
  if (mob == nullptr) {
    engine::log::Error("the template of mob type {} has no body", type->name);
    // The id is not registered yet at this point, so destroying the object leaves no entry behind
    // in the registry.
    object.Destroy();
    return nullptr;
  }
  registry->AddMob(*mob, mobId);
  mob->multiplier = multiplier;
  mob->bossMultiplier = bossMultiplier;
  // A shrine boss template stays a shrine boss unless the spawner says otherwise.
  if (!(bossType == Mob::BossType::None && mob->bossType == Mob::BossType::BossShrine)) mob->bossType = bossType;
  // A colour that names no guardian kind leaves the template's own.
  if (guardianType != -1 && Guardian::IsType(guardianType)) {
    if (auto* guardian = object.Get<Guardian>()) guardian->type = static_cast<Guardian::GuardianType>(guardianType);
  }
  engine::log::Info("spawned new mob with id: {}", mobId);
  return mob;
}

Mob* MobSpawner::ServerSpawnNewMob(int32_t mobId, int32_t mobType, glm::vec3 pos, float multiplier,
                                   float bossMultiplier, Mob::BossType bossType, int32_t guardianType) {
  Mob* mob = SpawnMob(pos, mobType, mobId, multiplier, bossMultiplier, bossType, guardianType);
  if (mob != nullptr) ServerSend::MobSpawn(pos, mobType, mobId, multiplier, bossMultiplier, guardianType);
  return mob;
}

}  // namespace borl
