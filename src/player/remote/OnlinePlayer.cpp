/*
 * Moves, turns and animates another player's body toward target values kept in its fields. Physics
 * steps ease the position to desiredPos; each frame tests the ground, feeds the animator, counts
 * footsteps and eases the facing and the hp bar, and the late update tilts the torso. The
 * animator's speeds come from the rigidbody's velocity, not from the targets. UpdateWeapon,
 * NewAnimation and SetArmor stand outside this cycle and act at once on the hand, the animator or
 * an armor slot.
 */
#include "player/remote/OnlinePlayer.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/WorldOverlay.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/Dressing.h"
#include "player/movement/PlayerMovement.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

// The ground ray reaches this far below the body's origin, which stands 2 above the feet.
constexpr float kGroundRay = 2.4f;
// The animator's speed is the body's speed times this, clamped to 0..1, eased at this rate per second.
constexpr float kAnimatorSpeedScale = 0.1f;
constexpr float kAnimatorEase = 10;
// The hp bar eases at this rate per second.
constexpr float kHpBarEase = 10;
// Footsteps: the body's speed (capped) times the frame time times the scale fills the accumulator; a puff
// at every full step.
constexpr float kStepSpeedCap = 20;
constexpr float kStepScale = 50;
constexpr float kStepDistance = 300;
// The upper-body layer of the body's machine, where a put-away meal fades back to idle.
constexpr int kActionLayer = 1;
constexpr float kPutAwayFade = 0.1f;
constexpr const char* kHeld = "Held";

}  // namespace

void OnlinePlayer::OnStart() {
  grounded = true;
  // Starting from its own position keeps the body still until a new target is set; OnFixedUpdate
  // would otherwise pull it toward whatever the field held before.
  desiredPos = transform().Position();
  if (!rb) rb = GetObject().Get<engine::Rigidbody>();
  // Builds the model for a weapon id that was set before the start.
  UpdateWeapon(currentWeaponId);
}

glm::vec3 OnlinePlayer::Velocity() const {
  auto* body = rb.TryGet();
  return body != nullptr ? body->Velocity() : glm::vec3(0);
}

void OnlinePlayer::OnFixedUpdate() {
  float t = engine::Time::FixedDeltaTime() * moveSpeed;
  // Covers a share of the remaining way each step, so the body slows as it nears the target: a t
  // of 0.2 on 5 units moves it 1, then 0.8.
  glm::vec3 next = engine::Lerp(transform().Position(), desiredPos, t);
  if (auto* body = rb.TryGet()) {
    body->MovePosition(next);
  } else {
    transform().SetPosition(next);
  }
}

void OnlinePlayer::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  grounded = engine::PhysicsWorld::Get()
                 .Raycast(transform().Position(), glm::vec3(0, -1, 0), kGroundRay, whatIsGround)
                 .has_value();
  Animate();
  Footsteps();
  glm::quat facing = engine::Euler(0, orientationY, 0);
  transform().SetRotation(engine::Slerp(transform().Rotation(), facing, dt * rotationSpeed));
  hpBarFill = engine::Lerp(hpBarFill, hpRatio, dt * kHpBarEase);
  if (auto* bar = hpBar.TryGet()) bar->fill = hpBarFill;
}

void OnlinePlayer::OnLateUpdate() {
  currentTorsoRotation = engine::Lerp(currentTorsoRotation, orientationX, engine::Time::DeltaTime() * rotationSpeed);
  if (auto* torso = upperBody.TryGet()) {
    glm::vec3 angles = engine::EulerAngles(torso->transform().LocalRotation());
    // Only the tilt is replaced; the other two angles keep the pose the torso already has.
    torso->transform().SetLocalRotation(engine::Euler(currentTorsoRotation, angles.y, angles.z));
  }
  // Stored after Animate has run, so the animator gets the fall speed of the previous frame.
  fallSpeed = Velocity().y;
}

void OnlinePlayer::Animate() {
  // A speed of 5 gives 0.5, and 10 or more gives 1.
  float target = engine::Clamp01(glm::length(Velocity()) * kAnimatorSpeedScale);
  speed = engine::Lerp(speed, target, engine::Time::DeltaTime() * kAnimatorEase);
  auto* body = animator.TryGet();
  if (body == nullptr) return;
  body->SetBool("Grounded", grounded);
  body->SetFloat("FallSpeed", fallSpeed);
  body->SetFloat("Speed", speed);
  if (body->HasParameter("Swimming")) body->SetBool("Swimming", UnderWater());
}

bool OnlinePlayer::UnderWater() const {
  if (!World::Instance || !World::Instance->water) return false;
  return transform().Position().y < World::Instance->water->transform().Position().y;
}

void OnlinePlayer::Footsteps() {
  if (!grounded || DistToPlayer() > kEffectDistance) return;
  // At a speed of 10 the sum grows by 500 a second, so a puff comes about every 0.6 seconds; at
  // the cap of 20 or above it is every 0.3.
  distance += std::min(glm::length(Velocity()), kStepSpeedCap) * engine::Time::DeltaTime() * kStepScale;
  if (distance <= kStepDistance) return;
  distance = 0;
  if (footstepFx) engine::Object::Instantiate(footstepFx, transform().Position());
}

float OnlinePlayer::DistToPlayer() const {
  auto* local = PlayerMovement::Instance.TryGet();
  if (local == nullptr) return kNoLocalPlayer;
  return glm::distance(local->transform().Position(), transform().Position());
}

void OnlinePlayer::SpawnSmoke() {
  if (!smokeFx || !jumpSmokeFxPos || DistToPlayer() > kEffectDistance) return;
  engine::Object::Instantiate(smokeFx, jumpSmokeFxPos->transform().Position(),
                              engine::LookRotation(glm::vec3(0, 1, 0), glm::vec3(0, 0, 1)));
}

void OnlinePlayer::UpdateWeapon(int32_t objectID) {
  const InventoryItem* item = nullptr;
  if (objectID != kNoItem && ItemManager::Instance) item = ItemManager::Instance->GetItem(objectID);
  // An id the registry does not know is stored as kNoItem and leaves the hand empty.
  currentWeaponId = item != nullptr ? objectID : kNoItem;
  auto* hand = weapon.TryGet();
  if (hand == nullptr) return;
  engine::Object* held = hand->FindChild(kHeld);
  if (held == nullptr) held = &hand->AddChild(kHeld);
  // Runs from the last child down because each destruction shortens the list; testing before the
  // decrement also ends the unsigned loop at zero.
  for (size_t i = held->ChildCount(); i-- > 0;) held->Child(i).DestroyImmediate();
  if (item == nullptr) return;
  if (!item->model.empty()) {
    engine::Object& model = held->AddChild(item->name);
    engine::assets::AssetLibrary::Get().GetModel(item->model)->Build(model);
    // The layer is set after Build, so the parts it created are covered too.
    model.SetLayerRecursively(hand->Layer());
  }
  if (auto* body = animator.TryGet()) body->SetFloat("AnimationSpeed", item->attackSpeed);
}

void OnlinePlayer::NewAnimation(int32_t animation, bool b) {
  auto* body = animator.TryGet();
  if (body == nullptr) return;
  switch (static_cast<SharedAnimation>(animation)) {
    case SharedAnimation::Attack:
      body->SetTrigger("Attack");
      return;
    case SharedAnimation::Eat:
      // A false `b` ends the meal by fading the action layer to idle, which is skipped for a
      // machine without that layer.
      if (b) {
        body->SetTrigger("Eat");
      } else if (body->LayerCount() > kActionLayer) {
        body->CrossFade("Idle", kPutAwayFade, kActionLayer);
      }
      return;
    case SharedAnimation::Charge:
      body->SetTrigger(b ? "Charge" : "Shoot");
      return;
  }
}

void OnlinePlayer::SetArmor(int32_t armorSlot, int32_t itemId) {
  if (armorSlot < 0 || armorSlot >= kArmorSlots) return;
  auto* anchor = armor[static_cast<size_t>(armorSlot)].TryGet();
  if (anchor == nullptr) return;
  Dress(*anchor, itemId);
  // The id is recorded from what the anchor shows after Dress: an inactive anchor is stored as
  // kNoItem, whatever id was asked for.
  armorIds[static_cast<size_t>(armorSlot)] = anchor->ActiveSelf() ? itemId : kNoItem;
}

bool OnlinePlayer::ShowsArmor(int32_t armorSlot) const {
  if (armorSlot < 0 || armorSlot >= kArmorSlots) return false;
  auto* anchor = armor[static_cast<size_t>(armorSlot)].TryGet();
  return anchor != nullptr && anchor->ActiveSelf();
}

}  // namespace borl
