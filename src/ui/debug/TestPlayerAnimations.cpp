/*
 * Drives an avatar without a player behind it. A timer gives the agent new destinations, the fixed
 * step passes the agent's speed to the animator, and the frame update derives fall speed and
 * ground contact from the object's own position. References are looked up on use, so a missing
 * agent, animator or body part skips the work that needs it.
 */
#include "ui/debug/TestPlayerAnimations.h"

#include <glm/glm.hpp>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/system/Log.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"

namespace borl {
namespace {

constexpr const char* kHeld = "Held";

}  // namespace

void TestPlayerAnimations::OnStart() {
  // Without this the first frame would measure its fall from height 0.
  lastHeight_ = transform().Position().y;
  InvokeRepeating(&TestPlayerAnimations::Wander, kFirstWalk, kWalkEvery);
}

void TestPlayerAnimations::Wander() {
  auto* walker = agent.TryGet();
  if (walker == nullptr) return;
  auto& random = engine::Random::Global();
  // The probe starts 20 units above the avatar and reaches 50 below it, so it finds higher and
  // lower ground; a miss sets no new destination.
  const glm::vec3 from = transform().Position() + glm::vec3(random.Range(-kWanderRange, kWanderRange), kProbeHeight,
                                                            random.Range(-kWanderRange, kWanderRange));
  auto hit = engine::PhysicsWorld::Get().Raycast(from, glm::vec3(0, -1, 0), kProbeLength, whatIsGround);
  if (hit) walker->SetDestination(hit->point);
}

void TestPlayerAnimations::OnFixedUpdate() {
  auto* body = animator.TryGet();
  auto* walker = agent.TryGet();
  if (body != nullptr && walker != nullptr) body->SetFloat("Speed", glm::length(walker->Velocity()));
}

void TestPlayerAnimations::OnUpdate() {
  const float dt = engine::Time::DeltaTime();
  const float height = transform().Position().y;
  // A paused frame moves nothing and has no speed to show.
  if (dt > 0) fallSpeed = (height - lastHeight_) / dt;
  // Stored on paused frames too, so a move made during a pause does not show up afterwards as a
  // burst of speed.
  lastHeight_ = height;
  grounded = engine::PhysicsWorld::Get()
                 .Raycast(transform().Position(), glm::vec3(0, -1, 0), kGroundRay, whatIsGround)
                 .has_value();
  if (auto* body = animator.TryGet()) {
    body->SetBool("Grounded", grounded);
    body->SetFloat("FallSpeed", fallSpeed);
  }
  if (auto* torso = upperBody.TryGet()) {
    glm::vec3 angles = engine::EulerAngles(torso->transform().LocalRotation());
    // Only the pitch is eased: at the default rate a 0.02 s frame covers 0.26 of what is left.
    const float pitch = engine::LerpAngle(angles.x, kLeanDegrees, engine::Clamp01(dt * rotationSpeed));
    torso->transform().SetLocalRotation(engine::Euler(pitch, angles.y, angles.z));
  }
}

void TestPlayerAnimations::OnLateUpdate() {
  engine::log::Debug("fallspeed: {}", fallSpeed);
}

void TestPlayerAnimations::AttackAnimation() {
  if (auto* body = animator.TryGet()) body->Play("Attack");
}

// With no item found, the hand is emptied and the animator keeps its last attack speed.
void TestPlayerAnimations::UpdateWeapon(int32_t id) {
  const InventoryItem* item = nullptr;
  if (id != kNoItem && ItemManager::Instance) item = ItemManager::Instance->GetItem(id);
  auto* hand = weapon.TryGet();
  if (hand == nullptr) return;
  engine::Object* held = hand->FindChild(kHeld);
  if (held == nullptr) held = &hand->AddChild(kHeld);
  // Counts down because a child destroyed at once leaves the list, which would shift later ones
  // past a rising index.
  for (size_t i = held->ChildCount(); i-- > 0;) held->Child(i).DestroyImmediate();
  if (item == nullptr) return;
  if (!item->model.empty()) {
    engine::Object& model = held->AddChild(item->name);
    engine::assets::AssetLibrary::Get().GetModel(item->model)->Build(model);
    // Follows Build, so the parts it adds get the hand's layer too.
    model.SetLayerRecursively(hand->Layer());
  }
  if (auto* body = animator.TryGet()) body->SetFloat("AnimationSpeed", item->attackSpeed);
}

}  // namespace borl
