#include "combat/projectiles/Arrow.h"

#include "combat/hit/Hitable.h"
#include "combat/melee/MeleeRules.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobType.h"
#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Object.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/registry/InventoryItem.h"

namespace borl {
namespace {

// Below this speed, in units a second, the arrow keeps the heading it has.
constexpr float kMinTurnSpeed = 0.5f;
// An arrow's hit always counts as sharp.
constexpr float kArrowSharpness = 1;

bool OnLayer(const engine::Object& object, const char* name) {
  return object.Layer() == engine::Layers::NameToLayer(name);
}

}  // namespace

void Arrow::OnCreate() {
  if (auto* body = GetObject().Get<engine::Rigidbody>()) rb = *body;
}

void Arrow::OnUpdate() {
  auto* body = rb.TryGet();
  if (done || body == nullptr || body->IsKinematic()) return;
  glm::vec3 velocity = body->Velocity();
  if (glm::length(velocity) < kMinTurnSpeed) return;
  transform().SetRotation(engine::LookRotation(glm::normalize(velocity)));
}

void Arrow::OnCollisionEnter(const engine::Collision& collision) {
  engine::Collider* other = collision.collider.TryGet();
  if (done || other == nullptr) return;
  done = true;
  const engine::Object& struck = other->GetObject();
  if (!otherPlayersArrow && (OnLayer(struck, "Player") || OnLayer(struck, "Enemy"))) {
    // Nothing to hurt on it: the arrow falls on as a plain body and never hits again.
    if (!HitTarget(*other, other->ClosestPoint(transform().Position()))) return;
  }
  StopArrow(*other);
}

bool Arrow::HitTarget(engine::Collider& other, glm::vec3 point) {
  Hitable* target = other.GetObject().Root().GetInChildren<Hitable>();
  if (target == nullptr || item == nullptr) return false;
  if (auto* match = GameManager::instance.TryGet()) match->onlyRock = false;
  auto roll = PowerupCalculations::GetDamageMultiplier(fallingWhileShooting, speedWhileShooting);
  // A mob's weaknesses double the damage for each one the arrow strikes.
  const std::vector<Weakness>* weaknesses = nullptr;
  if (auto* mob = dynamic_cast<const HitableMob*>(target); mob != nullptr && mob->mob && mob->mob->mobType) {
    weaknesses = &mob->mob->mobType->weaknesses;
  }
  MeleeOutcome out = ResolveArrow(*item, damage, roll, weaknesses);
  target->Hit(out.damage, kArrowSharpness, out.effect, point, out.type);
  AfterTarget(roll, out.damage, roll.crit || out.weakness);
  AfterStrike(roll, point, out.damage);
  return true;
}

void Arrow::StopArrow(engine::Collider& /*other*/) {
  done = true;
  // The heading of the flight, kept before the body stops.
  glm::vec3 flight = transform().Forward();
  if (auto* body = rb.TryGet()) body->SetKinematic(true);
  if (auto* line = trail.TryGet()) line->emitting = false;
  if (hitFx) engine::Object::Instantiate(hitFx, transform().Position(), engine::LookRotation(-flight));
  GetObject().Destroy();
}

}  // namespace borl
