/*
 * Forwards a blow on a player avatar to the host and shows the answer from the amount dealt;
 * unlike the base class, Damage here takes that amount, not the new hit points, so nothing is
 * stored.
 */
#include "combat/hit/HitableActor.h"

#include "core/match/GameManager.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"

namespace borl {

void HitableActor::Hit(int32_t damage, float sharpness, HitEffect hitEffect, glm::vec3 pos, WeaponHitType) {
  if (actorType != ActorType::Player) return;
  if (GameManager::gameSettings.friendlyFire != GameSettings::FriendlyFire::On) return;
  ClientSend::PlayerHit(damage, id, sharpness, static_cast<int32_t>(hitEffect), pos);
}

int32_t HitableActor::Damage(int32_t damage, int32_t fromClient, int32_t hitEffect, glm::vec3 pos) {
  // The direction from the blow back to the attacker, which the particles fly along.
  glm::vec3 dir = glm::vec3(0, 1, 0);
  auto attacker = GameManager::players.find(fromClient);
  // An unknown attacker, or an entry that holds none, leaves the direction straight up.
  if (attacker != GameManager::players.end() && attacker->second) dir = attacker->second->transform().Position() - pos;
  HitEffect effect = HitEffectFromWire(hitEffect);
  SpawnParticles(pos, dir, effect);
  ShowNumber(pos, dir, damage, effect);
  return hp;
}

}  // namespace borl
