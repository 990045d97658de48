#include "items/pickups/FallIfNotGrounded.h"

#include <algorithm>

#include "combat/hit/Hitable.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"

namespace borl {
namespace {

constexpr const char* kPickupLayer = "Pickup";
// The look starts this far above the object's foot, so that ground it stands right on is met; its own colliders
// are passed over.
constexpr float kProbeLift = 0.25f;

bool IsPartOf(const engine::Object& object, const engine::Object& root) {
  for (const engine::Object* o = &object; o != nullptr; o = o->Parent()) {
    if (o == &root) return true;
  }
  return false;
}

}  // namespace

void FallIfNotGrounded::OnStart() {
  InvokeRepeating(&FallIfNotGrounded::CheckFalling, kCheckEvery, kCheckEvery);
}

void FallIfNotGrounded::CheckFalling() {
  if (falling) return;
  engine::Vec3 from = GetObject().transform().Position() + engine::Vec3(0, kProbeLift, 0);
  auto hits = engine::PhysicsWorld::Get().RaycastAll(from, engine::Vec3(0, -1, 0), kProbeLength + kProbeLift,
                                                     whatIsLandable, engine::QueryTriggers::Ignore);
  int pickupLayer = engine::Layers::NameToLayer(kPickupLayer);
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.collider) continue;
    const engine::Object& object = hit.GetObject();
    if (IsPartOf(object, GetObject())) continue;
    if (object.Layer() != pickupLayer) return;
  }
  StartFalling();
}

void FallIfNotGrounded::StartFalling() {
  // One blow of all it has: whatever lost its ground breaks.
  if (auto* hitable = GetObject().Get<Hitable>()) {
    hitable->Hit(std::max(hitable->maxHp, hitable->hp), 0, HitEffect::Normal, GetObject().transform().Position(),
                 PlayerStatus::WeaponHitType::Undefined);
  }
  falling = true;
  auto* body = GetObject().Get<engine::Rigidbody>();
  if (body == nullptr) body = &GetObject().Add<engine::Rigidbody>();
  body->SetKinematic(false);
  // Straight down, without a turn.
  body->SetConstraints(engine::Freeze::PositionX | engine::Freeze::PositionZ | engine::Freeze::Rotation);
  rb = *body;
}

void FallIfNotGrounded::Land() {
  if (auto* body = rb.TryGet()) body->Destroy();
  rb.Reset();
  falling = false;
}

}  // namespace borl
