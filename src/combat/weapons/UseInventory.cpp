/*
 * Runs the local player's use of the held item as a set of reactions to the clip that is playing.
 * SetWeapon aborts the old use and swaps the model, Use starts a swing, meal or draw when no such
 * clip plays, and UseButtonUp cancels the meal or looses the bow. A meal is completed by a delayed
 * call, so whatever interrupts it must cancel that call, while a draw is completed by the button's
 * release. Each update also keeps the arrow on the string in step with the draw.
 */
#include "combat/weapons/UseInventory.h"
#include "core/achievements/AchievementManager.h"

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include <fmt/format.h>

#include "combat/melee/HitBox.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/Hotbar.h"
#include "items/registry/InventoryItem.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "presentation/effects/RandomSfx.h"
#include "ui/hud/CooldownBar.h"

namespace borl {
namespace {

constexpr int kLayer = 0;
// The clips whose lengths time the swing, the meal and the draw.
constexpr const char* kAttackClip = "Attack_d2";
constexpr const char* kEatClip = "Eat_d1";
constexpr const char* kChargeClip = "Charge_d1";
// The arms' own state beside the shared ones of use: drawing the item.
constexpr const char* kEquip = "Equip";
// SetWeapon sets this parameter to the item's plain attack speed, and Use to the speed with
// powerups.
constexpr const char* kSpeedParameter = "AttackSpeed";
// Share of the eating time at which the crumbs start.
constexpr float kCrumbsAt = 0.25f;
constexpr float kPutAwayFade = 0.1f;
// The bow models share one layout: the grip at kBowGrip, the string kStringBehindGrip behind it, and the arrow's
// line through both tilted by kNockAngle degrees about z. An arrow model lies along (1, 1, 0) from its tail, and
// a full draw pulls its tail kFullDraw back from the string.
constexpr glm::vec3 kBowGrip{0, 0.6f, 0};
constexpr float kNockAngle = -40;
constexpr float kArrowModelAngle = 45;
constexpr float kStringBehindGrip = 0.24f;
constexpr float kFullDraw = 0.3f;

using held::SendAnimation;

}  // namespace

// A clip length replaces the default only when a clip name ends as expected, so an animator
// without that clip keeps the authored time. Ending with an empty hand brings the model, trail and
// hit box into a known state.
void UseInventory::OnCreate() {
  Instance = *this;
  if (auto* arms = animator.TryGet()) {
    for (const auto& clip : arms->Clips()) {
      auto ends = [&](const char* name) { return clip->name.ends_with(name); };
      if (ends(kAttackClip)) attackTime = clip->length;
      if (ends(kEatClip)) eatTime = clip->length;
      if (ends(kChargeClip)) chargeTime = clip->length;
    }
  }
  StopEatingFx();
  SetWeapon(nullptr);
}

void UseInventory::OnDestroy(engine::DestroyReason /*reason*/) {
  // Clears the instance only while it is still this one, so that a successor that has already
  // registered stays in place.
  if (Instance.TryGet() == this) Instance = {};
}

// Because the match is on part of the name, a clip named for "ChargeHold" also answers to
// "Charge", and any numbered attack clip answers to "Attack".
bool UseInventory::IsAnimationPlaying(std::string_view animationName) const {
  auto* arms = animator.TryGet();
  if (arms == nullptr) return false;
  const std::string& clip = arms->CurrentClipName(kLayer);
  if (clip.empty()) return false;
  // A clip is named after its folder and file ("arms/Attack_d1"): the state's name is a part of it.
  return clip.find(animationName) != std::string::npos;
}

void UseInventory::PlayState(std::string_view state) {
  if (auto* arms = animator.TryGet()) arms->SetTrigger(state);
}

// StopUse runs first, while the clip of the old item still tells what has to be ended. The pointer
// is kept as it is, so the item must outlive its time in the hand or be replaced through another
// call.
void UseInventory::SetWeapon(const InventoryItem* item) {
  StopUse();
  currentItem = item;
  if (auto* box = hitBox.TryGet()) box->heldItem = item;
  ShowModel(item);
  if (auto* trail = swingTrail.TryGet()) {
    trail->emitting = item != nullptr && item->swingFx;
    // Without this the streak of the previous item could linger behind the new one.
    trail->Clear();
  }
  if (item == nullptr) return;
  if (auto* arms = animator.TryGet()) arms->SetFloat(kSpeedParameter, item->attackSpeed);
  PlayState(kEquip);
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->WieldedWeapon(item->name);
}

void UseInventory::ShowModel(const InventoryItem* item) {
  auto* holder = renderTransform.TryGet();
  if (holder == nullptr) return;
  // Walks from the last child down, since each removal shortens the list.
  for (size_t i = holder->ChildCount(); i-- > 0;) holder->Child(i).DestroyImmediate();
  // The arrow on the string is a child of the same holder and went with the loop above. Resetting
  // the id to -1 makes ShowNockedArrow build it anew.
  nockedArrow = {};
  nockedArrowId = -1;
  if (item == nullptr || item->model.empty()) return;
  engine::Transform& grip = holder->transform();
  grip.SetLocalEulerAngles(item->rotationOffset);
  grip.SetLocalScale(glm::vec3(item->scale));
  grip.SetLocalPosition(item->positionOffset);
  engine::Object& model = holder->AddChild(item->name);
  engine::assets::AssetLibrary::Get().GetModel(item->model)->Build(model);
  model.SetLayerRecursively(holder->Layer());
}

void UseInventory::StopEatingFx() {
  if (auto* crumbs = eatingParticles.TryGet()) crumbs->Stop();
}

// What has to be ended is read from the playing clip, so these checks come before the fade to
// idle. CancelInvoke drops a pending FinishEating, which is why an aborted meal uses up no food.
void UseInventory::StopUse() {
  if (IsAnimationPlaying(held::kEat)) {
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    StopEatingFx();
  }
  CancelInvoke();
  if (auto* arms = animator.TryGet()) {
    // A bow put away mid-draw, or a meal left half-eaten, ends on both this peer and the others.
    if (IsAnimationPlaying(held::kCharge)) SendAnimation(PlayerAnimation::Charge, false);
    if (IsAnimationPlaying(held::kEat)) SendAnimation(PlayerAnimation::Eat, false);
    arms->CrossFade(held::kIdle, kPutAwayFade, kLayer);
  }
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
  StopEatingFx();
}

void UseInventory::Use() {
  if (currentItem == nullptr) return;
  if (OtherInput::Instance && OtherInput::Instance->IsAnyMenuOpen()) return;
  // A press during one of these is dropped, not queued. Equip is among them, so a freshly drawn
  // item cannot be used until its clip is over.
  for (const char* busy : {held::kAttack, kEquip, held::kEat, held::kCharge, held::kChargeHold, held::kShoot}) {
    if (IsAnimationPlaying(busy)) return;
  }
  const InventoryItem& item = *currentItem;
  float speed = held::UseSpeed(item);
  float time = 0;
  bool stayOnScreen = false;
  held::UseKind kind = held::KindOf(item);
  if (kind == held::UseKind::Eat) {
    // With an eating clip of 1.2 s and speed 2 the meal lasts 0.6 s: crumbs start at 0.15 s and
    // the food is eaten at 0.57 s.
    time = eatTime / speed;
    if (auto* sfx = eatSfx.TryGet()) {
      sfx->Stop();
      sfx->PlayDelayed(held::kEatSoundDelay / speed);
    }
    CancelInvoke(&UseInventory::FinishEating);
    SendAnimation(PlayerAnimation::Eat, true);
    Invoke(&UseInventory::FinishEating, time * held::kEatAt);
    Invoke(&UseInventory::StartParticles, time * kCrumbsAt);
    PlayState(held::kEat);
  } else if (kind == held::UseKind::Draw) {
    time = chargeTime / (speed * held::RobinMultiplier());
    SendAnimation(PlayerAnimation::Charge, true);
    if (auto* sfx = chargeSfx.TryGet()) {
      sfx->pitch = item.attackSpeed;
      sfx->Play();
    }
    PlayState(held::kCharge);
    // A full draw can be held for as long as the button is down, so the bar is left for
    // ReleaseWeapon or StopUse to hide.
    stayOnScreen = true;
  } else {
    if (auto* sfx = swingSfx.TryGet()) sfx->Randomize(held::kSwingSoundDelay / speed);
    int n = engine::Random::Global().Range(1, kAttackStates + 1);
    SendAnimation(PlayerAnimation::Attack, true);
    time = attackTime / speed;
    // Yields one of the state names Attack1 to Attack3.
    PlayState(fmt::format("{}{}", held::kAttack, n));
  }
  if (auto* arms = animator.TryGet()) arms->SetFloat(kSpeedParameter, speed);
  if (CooldownBar::Instance) CooldownBar::Instance->ResetCooldownTime(time, stayOnScreen);
}

void UseInventory::StartParticles() {
  if (auto* crumbs = eatingParticles.TryGet()) crumbs->Play();
}

// Runs on every update but rebuilds the model only when the wanted id changes. Outside a draw,
// with no arrows left or with an arrow that has no model, the id is -1, which removes the old
// shaft.
void UseInventory::ShowNockedArrow() {
  auto* holder = renderTransform.TryGet();
  if (holder == nullptr) return;
  auto* arms = animator.TryGet();
  bool drawing = currentItem != nullptr && held::KindOf(*currentItem) == held::UseKind::Draw &&
                 (IsAnimationPlaying(held::kCharge) || IsAnimationPlaying(held::kChargeHold));
  const InventoryItem* arrow = drawing ? held::NextArrow() : nullptr;
  int id = arrow != nullptr && !arrow->model.empty() ? arrow->id : -1;
  if (id != nockedArrowId) {
    if (auto* old = nockedArrow.TryGet()) old->DestroyImmediate();
    nockedArrow = {};
    nockedArrowId = id;
    if (id >= 0) {
      engine::Object& shaft = holder->AddChild("NockedArrow");
      engine::assets::AssetLibrary::Get().GetModel(arrow->model)->Build(shaft);
      shaft.SetLayerRecursively(holder->Layer());
      // The model lies at 45 degrees, so turning it by -40 - 45 = -85 brings it to the bow's line
      // at -40.
      shaft.transform().SetLocalEulerAngles(glm::vec3(0, 0, kNockAngle - kArrowModelAngle));
      nockedArrow = shaft;
    }
  }
  auto* shaft = nockedArrow.TryGet();
  if (shaft == nullptr || arms == nullptr) return;
  float radians = glm::radians(kNockAngle);
  glm::vec3 along(std::cos(radians), std::sin(radians), 0);
  // The tail sits 0.24 behind the grip when undrawn, 0.39 at half draw and 0.54 at full draw.
  float pulled = kStringBehindGrip + kFullDraw * held::DrawCharge(*arms, kLayer);
  shaft->transform().SetLocalPosition(kBowGrip - along * pulled);
}

void UseInventory::OnUpdate() {
  ShowNockedArrow();
  auto* crumbs = eatingParticles.TryGet();
  if (crumbs == nullptr || !IsAnimationPlaying(held::kEat) || !PlayerMovement::Instance) return;
  // The crumbs move with the player.
  crumbs->velocityOverLife = PlayerMovement::Instance->GetVelocity();
}

// Reached only through the delayed call from Use; letting go or switching items earlier cancels
// it.
void UseInventory::FinishEating() {
  engine::log::Info("FinishEating...........");
  if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
  StopEatingFx();
  if (currentItem != nullptr) held::FinishMeal(*currentItem);
}

void UseInventory::UseButtonUp() {
  if (IsAnimationPlaying(held::kEat)) {
    if (auto* arms = animator.TryGet()) arms->CrossFade(held::kIdle, kPutAwayFade, kLayer);
    StopEatingFx();
    if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    SendAnimation(PlayerAnimation::Eat, false);
    // Drops the pending FinishEating and StartParticles, so the food stays in the stack and no
    // crumbs start later.
    CancelInvoke();
    return;
  }
  // Also true while the full draw is held, as that clip's name contains "Charge". Releasing during
  // a swing does nothing.
  if (IsAnimationPlaying(held::kCharge)) {
    if (auto* sfx = chargeSfx.TryGet()) sfx->Stop();
    SendAnimation(PlayerAnimation::Charge, false);
    ReleaseWeapon();
  }
}

void UseInventory::ReleaseWeapon() {
  auto* arms = animator.TryGet();
  if (arms == nullptr) return;
  // Must be read before the Shoot trigger, because DrawCharge gives 0 in any state other than the
  // two of drawing.
  float charge = held::DrawCharge(*arms, kLayer);
  engine::log::Info("charge: {}", charge);
  PlayState(held::kShoot);
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
  // With no arrows ShootVolley returns 0 and changes nothing, though the Shoot state has been
  // triggered by then.
  if (currentItem != nullptr) held::ShootVolley(*currentItem, charge, transform().Rotation());
}

}  // namespace borl
