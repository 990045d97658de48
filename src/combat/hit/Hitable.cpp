/*
 * Turns blows into hit points, effects and removal. On the attacker's side Hit only sends a
 * request for a damaging blow; the hit points change in Damage, which is given the new total,
 * shows the feedback and, at zero, runs the death effects and then OnKill. Resources add tinted
 * particles, a falling trunk and a squash, for which ExecuteHit sets a scale that OnUpdate eases
 * back over the following frames. Chests change only the way they are removed.
 */
#include "combat/hit/Hitable.h"

#include <cmath>
#include <optional>

#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "items/chests/ChestManager.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerHandle.h"
#include "player/movement/PlayerMovement.h"
#include "presentation/effects/FallOver.h"
#include "presentation/effects/HitNumber.h"
#include "presentation/effects/HitParticles.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

// The attacker's aim point stands this far above its body's origin.
constexpr float kAttackerHeight = 1.5f;
// A useless blow's "0" floats halfway between the hit point and the attacker's eyes.
constexpr float kZeroNumberShare = 0.5f;
// The squash springs back at these rates, per second.
constexpr float kScaleGoalRate = 10;
constexpr float kScaleRate = 15;
constexpr float kScaleSettled = 0.002f;
// A popping build starts at this share of its scale.
constexpr float kPopStart = 0.3f;

std::optional<glm::vec3> LocalCameraPosition() {
  auto* movement = PlayerMovement::Instance.TryGet();
  if (movement == nullptr || !movement->playerCam) return std::nullopt;
  return movement->playerCam->transform().Position();
}

glm::vec3 NormalisedOrUp(glm::vec3 v) {
  // Two points that coincide have no direction, and dividing by their zero distance would spoil
  // the vector, so up is used instead.
  float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0, 1, 0);
}

}  // namespace

void Hitable::OnCreate() {
  hp = maxHp;
  for (engine::Collider* collider : GetObject().GetAll<engine::Collider>()) {
    // Triggers are passed over, and with several solid colliders the last one found is kept.
    if (!collider->IsTrigger()) hitCollider = *collider;
  }
}

bool Hitable::NearLocalCamera() const {
  auto camera = LocalCameraPosition();
  // Without a local camera the answer is false, so feedback that depends on it is left out.
  return camera && glm::distance(*camera, transform().Position()) < kFeedbackDistance;
}

int32_t Hitable::Damage(int32_t newHp, int32_t fromClient, int32_t hitEffect, glm::vec3 pos) {
  if (fromClient == LocalClient::myId) localHit_ = true;
  // With no attacker among the players, the aim point one unit above the hit makes the direction
  // straight up.
  glm::vec3 from = pos + glm::vec3(0, 1, 0);
  auto attacker = GameManager::players.find(fromClient);
  if (attacker != GameManager::players.end() && attacker->second) {
    from = attacker->second->transform().Position() + glm::vec3(0, kAttackerHeight, 0);
  }
  glm::vec3 dir = NormalisedOrUp(from - pos);
  HitEffect effect = HitEffectFromWire(hitEffect);
  SpawnParticles(pos, dir, effect);
  // The number is the drop in hit points, so it has to be taken before hp is overwritten: from 100
  // to 70 shows 30. A total below zero still counts in full, so 20 to -5 shows 25.
  if (NearLocalCamera()) ShowNumber(pos, dir, hp - newHp, effect);
  hp = newHp;
  if (newHp <= 0) {
    hp = 0;
    // The death effects come before OnKill, because a resource's OnKill aims the falling trunk
    // that they create.
    SpawnDeathParticles();
    OnKill(dir);
  }
  // This runs after a killing blow too, so OnKill must leave the object usable until Damage
  // returns.
  ExecuteHit();
  return hp;
}

void Hitable::ShowNumber(glm::vec3 pos, glm::vec3 dir, int32_t number, HitEffect hitEffect) {
  if (!numberFx) return;
  engine::Object& fx = engine::Object::Instantiate(numberFx, pos);
  if (auto* text = fx.Get<HitNumber>()) text->SetTextAndDir(static_cast<float>(number), dir, hitEffect);
}

void Hitable::SpawnParticles(glm::vec3 pos, glm::vec3 dir, HitEffect hitEffect) {
  if (!hitFx || !NearLocalCamera()) return;
  engine::Object& fx = engine::Object::Instantiate(hitFx, pos, engine::LookRotation(dir));
  if (hitEffect == HitEffect::Normal) return;
  if (auto* particles = fx.GetInChildren<HitParticles>()) particles->SetEffect(hitEffect);
}

void Hitable::SpawnDeathParticles() {
  if (destroyFx) engine::Object::Instantiate(destroyFx, transform().Position());
}

void Hitable::KillObject(glm::vec3 dir) {
  SpawnDeathParticles();
  OnKill(dir);
}

// --- resources ---

bool HitableResource::AcceptsItem(const InventoryItem& item) const {
  using Type = InventoryItem::ItemType;
  // A compatible type of Item lets everything through, whatever its tier.
  if (compatibleItem == Type::Item) return true;
  return item.type == compatibleItem && item.tier >= minTier;
}

void HitableResource::Hit(int32_t damage, float /*sharpness*/, HitEffect hitEffect, glm::vec3 pos, WeaponHitType type) {
  if (damage > 0) {
    ClientSend::PlayerHitObject(damage, id, static_cast<int32_t>(hitEffect), pos, static_cast<int32_t>(type));
    return;
  }
  // A useless blow is the attacker's own feedback: nothing is sent, and the object keeps its hit points.
  glm::vec3 from = pos + glm::vec3(0, 1, 0);
  if (auto* movement = PlayerMovement::Instance.TryGet()) {
    from = movement->transform().Position() + glm::vec3(0, kAttackerHeight, 0);
  }
  glm::vec3 dir = NormalisedOrUp(from - pos);
  // The effects sit on the collider's nearest point to the attacker where there is a collider, and
  // otherwise on the reported hit point. If that point is 4 units from the eyes, the zero floats 2
  // units out from it.
  glm::vec3 p = hitCollider ? hitCollider->ClosestPoint(from) : pos;
  SpawnParticles(p, dir, hitEffect);
  ShowNumber(p + dir * (glm::distance(p, from) * kZeroNumberShare), dir, 0, hitEffect);
}

void HitableResource::HitByMob(int32_t damage, HitEffect hitEffect, glm::vec3 pos) {
  // Mob blows take effect on the host alone; on other peers the call does nothing.
  if (!LocalClient::serverOwner) return;
  ServerHandle::ApplyObjectHit(ServerHandle::kNoAttacker, id, damage, static_cast<int32_t>(hitEffect), pos,
                               static_cast<int32_t>(WeaponHitType::Undefined));
}

// Unlike the base version, this one has no camera distance test. The material tint goes on first,
// and a special kind of hit is applied after it.
void HitableResource::SpawnParticles(glm::vec3 pos, glm::vec3 dir, HitEffect hitEffect) {
  if (!hitFx) return;
  engine::Object& fx = engine::Object::Instantiate(hitFx, pos, engine::LookRotation(dir));
  for (auto* particles : fx.GetAllInChildren<HitParticles>()) {
    particles->Tint(materialColor);
    if (hitEffect != HitEffect::Normal) particles->SetEffect(hitEffect);
  }
}

void HitableResource::SpawnDeathParticles() {
  if (!destroyFx) return;
  engine::Object& fx = engine::Object::Instantiate(destroyFx, transform().Position());
  for (auto* particles : fx.GetAllInChildren<HitParticles>()) particles->Tint(materialColor);
  // A falling trunk takes the pose and size of what it replaces.
  if (auto* fall = fx.Get<FallOver>()) {
    fall->Copy(transform());
    // Kept so that OnKill, which knows the direction of the blow, can aim the fall.
    lastFall_ = *fall;
  }
}

void HitableResource::OnKill(glm::vec3 dir) {
  if (auto* fall = lastFall_.TryGet()) fall->SetAwayFrom(dir);
  if (ResourceManager::Instance) {
    ResourceManager::Instance->RemoveItem(id, false);
  } else {
    GetObject().Destroy();
  }
}

void HitableResource::ExecuteHit() {
  engine::log::Debug("changing scale lol");
  // Only the goal scale jumps. The visible scale is left to OnUpdate, so the object shrinks and
  // recovers smoothly.
  currentScale = defaultScale * kSquash;
}

void HitableResource::SetDefaultScale(glm::vec3 scale) {
  defaultScale = scale;
  desiredScale = scale;
  hasDefaultScale_ = true;
}

void HitableResource::PopIn() {
  // Both the goal and the visible scale start small while desiredScale keeps the full size, so
  // OnUpdate does the growing. OnEnable takes its goal from the visible scale, so it has to run
  // before this and not after.
  currentScale = defaultScale * kPopStart;
  transform().SetLocalScale(currentScale);
}

void HitableResource::OnEnable() {
  glm::vec3 scale = transform().LocalScale();
  desiredScale = scale;
  currentScale = scale;
  // Without a scale given by its maker, the squash springs back to the scale the object has.
  if (!hasDefaultScale_) defaultScale = scale;
}

void HitableResource::OnUpdate() {
  glm::vec3 scale = transform().LocalScale();
  // Both gaps must be closed before the work stops: just after a hit the visible scale still
  // equals the desired one, and only currentScale shows that a squash is due. Only x is compared,
  // so it stands for all three axes.
  if (std::abs(scale.x - desiredScale.x) < kScaleSettled && std::abs(desiredScale.x - currentScale.x) < kScaleSettled) {
    return;
  }
  float dt = engine::Time::DeltaTime();
  // Two eased steps in a row: the goal moves towards the full size, and the visible scale follows
  // the goal. After PopIn at full size 1 and a frame of 0.02 seconds, the goal goes from 0.3 to
  // 0.44 and the visible scale from 0.3 to 0.342.
  currentScale = engine::Lerp(currentScale, desiredScale, dt * kScaleGoalRate);
  transform().SetLocalScale(engine::Lerp(scale, currentScale, dt * kScaleRate));
}

void HitableChest::OnKill(glm::vec3 dir) {
  // The chest table lets it go: the chest leaves both registries, a window open on it closes, and the host drops
  // what it held.
  auto* chests = ChestManager::Instance.TryGet();
  if (chests != nullptr && chests->FindChest(id) != nullptr) {
    chests->RemoveChest(id);
    return;
  }
  // A chest that the table does not know, or one without a table, is removed like an ordinary
  // resource.
  HitableResource::OnKill(dir);
}

}  // namespace borl
