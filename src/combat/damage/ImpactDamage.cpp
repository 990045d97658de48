#include "combat/damage/ImpactDamage.h"

#include <algorithm>

#include "combat/damage/DamageTargets.h"
#include "combat/hit/Hitable.h"
#include "engine/math/Scalar.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"

namespace borl {
namespace {

// Within this many metres of the centre a blast does its full damage.
constexpr float kFullDamageDistance = 1;

}  // namespace

int32_t ImpactDamage::DamageAt(float distance) const {
  if (hitPlayer) distance = 0;
  if (distance > radius || radius <= 0) return 0;
  float k = engine::Clamp((radius - engine::Clamp(distance - kFullDamageDistance, 0.0f, radius)) / radius, 0.0f, 1.0f);
  return static_cast<int32_t>((decreaseWithDistance ? k : 1.0f) * static_cast<float>(baseDamage));
}

void ImpactDamage::OnStart() {
  Race();
  engine::Object* body = damage_targets::LocalPlayerBody();
  if (body == nullptr || !damage_targets::LocalPlayerAlive()) return;
  float distance = glm::distance(body->transform().Position(), transform().Position());
  if (!hitPlayer && distance > radius) return;
  ClientSend::PlayerHit(DamageAt(distance), LocalClient::myId, 0, static_cast<int32_t>(HitEffect::Normal),
                        transform().Position());
}

void ImpactDamage::Race() {
  if (!race) {
    race = true;
    return;
  }
  GetObject().Destroy();
}

void ImpactDamage::OnTriggerEnter(engine::Collider& other) {
  engine::Object& root = other.GetObject().Root();
  if (damage_targets::Contains(alreadyHit, root)) return;
  alreadyHit.emplace_back(root);
  Race();
  if (!LocalClient::serverOwner) return;
  // Players were judged by their own peers when the blast appeared; the host's copy must not hurt them twice.
  if (damage_targets::OnPlayerLayer(other)) return;
  if (owner && &root == owner.TryGet()) return;
  Hitable* target = root.GetInChildren<Hitable>(true);
  if (target == nullptr) return;
  float share = 1;
  if (damage_targets::IsBuild(other)) {
    multiplier *= kBuildShare;
    share = kBuildShare;
  }
  auto damage = static_cast<int32_t>(multiplier * (share * static_cast<float>(baseDamage)));
  // A mob's blow: the host applies it itself, so it never passes for the host player's own.
  target->HitByMob(damage, HitEffect::Normal, transform().Position());
}

}  // namespace borl
