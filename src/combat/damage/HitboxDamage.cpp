#include "combat/damage/HitboxDamage.h"

#include <algorithm>

#include "combat/damage/DamageTargets.h"
#include "combat/hit/Hitable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

/// `velocity` after a blow's push. Blows that land together (a fan of waves over the player) push no harder than
/// the strongest of them: along each axis the push never carries the player faster than the push itself, or than
/// it was already going that way; against the motion it adds in full, so a blow still breaks a fall.
glm::vec3 Pushed(glm::vec3 velocity, glm::vec3 push) {
  glm::vec3 pushed = velocity + push;
  for (int i = 0; i < 3; ++i) {
    if (push[i] > 0) pushed[i] = std::min(pushed[i], std::max(velocity[i], push[i]));
    if (push[i] < 0) pushed[i] = std::max(pushed[i], std::min(velocity[i], push[i]));
  }
  return pushed;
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
  Touch(other);
}

void HitboxDamage::OnTriggerStay(engine::Collider& other) {
  Touch(other);
}

void HitboxDamage::Touch(engine::Collider& other) {
  engine::Object& root = other.GetObject().Root();
  if (owner && &root == owner.TryGet()) return;
  if (damage_targets::Contains(alreadyHit, root)) return;
  if (damage_targets::OnPlayerLayer(other)) {
    // Only this peer's own body is judged here; the others judge theirs.
    if (playerHit || !damage_targets::IsLocalPlayer(root) || !damage_targets::LocalPlayerAlive()) return;
    alreadyHit.emplace_back(root);
    HurtLocalPlayer();
    return;
  }
  alreadyHit.emplace_back(root);
  if (LocalClient::serverOwner) HitObject(other, root);
}

void HitboxDamage::HurtLocalPlayer() {
  playerHit = true;
  auto damage = static_cast<int32_t>(multiplier * static_cast<float>(baseDamage));
  ClientSend::PlayerHit(damage, LocalClient::myId, 0, static_cast<int32_t>(HitEffect::Normal), transform().Position());
  if (auto* movement = PlayerMovement::Instance.TryGet()) {
    movement->grounded = false;
    // Released first: the parked body of a player who stands still takes no speed.
    movement->PushPlayer();
    if (auto* body = movement->GetRb()) body->SetVelocity(Pushed(body->Velocity(), pushPlayer));
  }
}

void HitboxDamage::HitObject(engine::Collider& other, engine::Object& root) {
  Hitable* target = root.GetInChildren<Hitable>(true);
  if (target == nullptr) return;
  float share = 1;
  if (damage_targets::IsBuild(other)) {
    multiplier *= kFalloff;
    share = kBuildShare;
  }
  auto damage = static_cast<int32_t>(multiplier * (share * static_cast<float>(baseDamage)));
  // A mob's blow: the host applies it itself, so it never passes for the host player's own.
  target->HitByMob(damage, HitEffect::Normal, transform().Position());
  multiplier *= kFalloff;
}

}  // namespace borl
