/*
 * Scales a mob's hit points once at the start, then passes on blows by origin: a player's goes out
 * as a client request, another mob's straight to the server code, both through the same cap.
 * Neither path lowers hp here. ExecuteHit and OnKill only react, with the flinch, the word to the
 * AI, the removal and the achievement.
 */
#include "combat/mobs/HitableMob.h"

#include <cmath>

#include "combat/hit/TestRagdoll.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobType.h"
#include "core/achievements/AchievementManager.h"
#include "core/match/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerHandle.h"

namespace borl {
namespace {

constexpr const char* kHitTrigger = "Hit";

}  // namespace

void HitableMob::OnStart() {
  mob = GetObject().Get<Mob>();
  mobServer = GetObject().Get<MobServer>();
  float curve = GameManager::instance ? GameManager::instance->MobHpMultiplier() : 1;
  float multiplier = mob ? mob->multiplier * mob->bossMultiplier : 1;
  // The authored maxHp is the base and is overwritten, so a second run would scale it again. A
  // base of 100 with a curve of 1.5 and multipliers of 1.25 and 1 gives 187, the fraction dropped.
  maxHp = static_cast<int32_t>(curve * static_cast<float>(maxHp) * multiplier);
  hp = maxHp;
}

int32_t HitableMob::CappedDamage(int32_t damage) const {
  if (maxFractionHit <= 0) return damage;
  // With a share of 0.25 and maxHp 150 the cap is 37, so a blow of 60 becomes 37 and one of 30
  // passes unchanged.
  auto cap = static_cast<int32_t>(maxFractionHit * static_cast<float>(maxHp));
  if (damage <= cap) return damage;
  engine::log::Error("reducing damage from: {}, to: {}", damage, cap);
  return cap;
}

void HitableMob::Hit(int32_t damage, float sharpness, HitEffect hitEffect, glm::vec3 pos, WeaponHitType type) {
  ClientSend::PlayerDamageMob(id, CappedDamage(damage), sharpness, static_cast<int32_t>(hitEffect), pos,
                              static_cast<int32_t>(type));
}

void HitableMob::HitByMob(int32_t damage, HitEffect hitEffect, glm::vec3 pos) {
  // On any other peer the call does nothing, so one blow is not applied once per peer.
  if (!LocalClient::serverOwner) return;
  ServerHandle::ApplyMobHit(ServerHandle::kNoAttacker, id, CappedDamage(damage), 0, static_cast<int32_t>(hitEffect),
                            pos, static_cast<int32_t>(WeaponHitType::Undefined));
}

void HitableMob::OnKill(glm::vec3 dir) {
  // A mob model that falls apart on death leaves its limbs behind, thrown away from the blow.
  if (auto* ragdoll = GetObject().Get<TestRagdoll>()) ragdoll->MakeRagdoll(dir);
  // The id leaves the registry before the object is destroyed, so lookups by id stop finding this
  // mob at once.
  if (auto* registry = MobManager::Instance.TryGet()) registry->RemoveMob(id);
  GetObject().Destroy();
  // A boss falls to the whole party: each peer that dealt it a blow counts it.
  if (mob && mob->mobType != nullptr && mob->mobType->boss && LocalHit()) {
    if (auto* achievements = AchievementManager::Instance.TryGet()) {
      achievements->AddKill(static_cast<int>(WeaponHitType::Melee), mob->countedKill, mob->IsBuff(),
                            mob->mobType->name);
    }
  }
}

void HitableMob::ExecuteHit() {
  // A mob at 0 does not flinch, nor does one whose animator lacks the trigger. The AI below is
  // told of the blow in either case.
  if (hp > 0 && mob && mob->animator && mob->animator->HasParameter(kHitTrigger))
    mob->animator->SetTrigger(kHitTrigger);
  if (LocalClient::serverOwner && mobServer) mobServer->TookDamage();
}

}  // namespace borl
