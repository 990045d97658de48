#include "combat/weapons/UseInventory.h"

#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "combat/melee/HitBox.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/Hotbar.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/InventoryItem.h"
#include "net/client/ClientSend.h"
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
// The states the arms' machine offers; each is entered by the trigger of its name.
constexpr const char* kIdle = "Idle";
constexpr const char* kEquip = "Equip";
constexpr const char* kEat = "Eat";
constexpr const char* kCharge = "Charge";
constexpr const char* kChargeHold = "ChargeHold";
constexpr const char* kShoot = "Shoot";
constexpr const char* kAttack = "Attack";
constexpr const char* kSpeedParameter = "AnimationSpeed";
// Seconds, at speed 1, from the press to the swing's whoosh and the first bite's sound.
constexpr float kSwingSoundDelay = 0.15f;
constexpr float kEatSoundDelay = 0.3f;
// Shares of the eating time at which the food is eaten, and at which the crumbs start.
constexpr float kEatAt = 0.95f;
constexpr float kCrumbsAt = 0.25f;

float AttackSpeedMultiplier() {
  return PowerupInventory::Instance ? PowerupInventory::Instance->GetAttackSpeedMultiplier() : 1;
}

void SendAnimation(PlayerAnimation animation, bool started) {
  ClientSend::AnimationUpdate(static_cast<int32_t>(animation), started);
}

}  // namespace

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
  if (Instance.TryGet() == this) Instance = {};
}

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

void UseInventory::SetWeapon(const InventoryItem* item) {
  StopUse();
  currentItem = item;
  if (auto* box = hitBox.TryGet()) box->heldItem = item;
  ShowModel(item);
  if (item == nullptr) return;
  if (auto* arms = animator.TryGet()) arms->SetFloat(kSpeedParameter, item->attackSpeed);
  PlayState(kEquip);
  // TODO(AchievementManager): WieldedWeapon(item).
}

void UseInventory::ShowModel(const InventoryItem* item) {
  auto* holder = renderTransform.TryGet();
  if (holder == nullptr) return;
  for (size_t i = holder->ChildCount(); i-- > 0;) holder->Child(i).DestroyImmediate();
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

void UseInventory::StopUse() {
  if (IsAnimationPlaying(kEat)) {
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    StopEatingFx();
  }
  CancelInvoke();
  if (auto* arms = animator.TryGet()) {
    // A bow put away mid-draw, or a meal left half-eaten, ends on both this peer and the others.
    if (IsAnimationPlaying(kCharge)) SendAnimation(PlayerAnimation::Charge, false);
    if (IsAnimationPlaying(kEat)) SendAnimation(PlayerAnimation::Eat, false);
    arms->CrossFade(kIdle, 0.1f, kLayer);
  }
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
  StopEatingFx();
}

void UseInventory::Use() {
  if (currentItem == nullptr) return;
  if (OtherInput::Instance && OtherInput::Instance->IsAnyMenuOpen()) return;
  for (const char* busy : {kAttack, kEquip, kEat, kCharge, kChargeHold, kShoot}) {
    if (IsAnimationPlaying(busy)) return;
  }
  const InventoryItem& item = *currentItem;
  float speed = item.attackSpeed * AttackSpeedMultiplier();
  float time = 0;
  bool stayOnScreen = false;
  if (item.tag == InventoryItem::ItemTag::Food) {
    time = eatTime / speed;
    if (auto* sfx = eatSfx.TryGet()) {
      sfx->Stop();
      sfx->PlayDelayed(kEatSoundDelay / speed);
    }
    CancelInvoke(&UseInventory::FinishEating);
    SendAnimation(PlayerAnimation::Eat, true);
    Invoke(&UseInventory::FinishEating, time * kEatAt);
    Invoke(&UseInventory::StartParticles, time * kCrumbsAt);
    PlayState(kEat);
  } else if (item.type == InventoryItem::ItemType::Bow) {
    float robin = PowerupInventory::Instance ? PowerupInventory::Instance->GetRobinMultiplier() : 1;
    time = chargeTime / (speed * robin);
    SendAnimation(PlayerAnimation::Charge, true);
    if (auto* sfx = chargeSfx.TryGet()) {
      sfx->pitch = item.attackSpeed;
      sfx->Play();
    }
    PlayState(kCharge);
    stayOnScreen = true;
  } else {
    if (auto* sfx = swingSfx.TryGet()) sfx->Randomize(kSwingSoundDelay / speed);
    int n = engine::Random::Global().Range(1, kAttackStates + 1);
    SendAnimation(PlayerAnimation::Attack, true);
    time = attackTime / speed;
    PlayState(fmt::format("{}{}", kAttack, n));
  }
  if (auto* arms = animator.TryGet()) arms->SetFloat(kSpeedParameter, speed);
  if (CooldownBar::Instance) CooldownBar::Instance->ResetCooldownTime(time, stayOnScreen);
}

void UseInventory::StartParticles() {
  if (auto* crumbs = eatingParticles.TryGet()) crumbs->Play();
}

void UseInventory::OnUpdate() {
  auto* crumbs = eatingParticles.TryGet();
  if (crumbs == nullptr || !IsAnimationPlaying(kEat) || !PlayerMovement::Instance) return;
  // The crumbs move with the player.
  crumbs->velocityOverLife = PlayerMovement::Instance->GetVelocity();
}

void UseInventory::FinishEating() {
  engine::log::Info("FinishEating...........");
  if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
  StopEatingFx();
  // TODO(PlayerStatus): Eat(currentItem): hunger, health and stamina from the food.
  SendAnimation(PlayerAnimation::Eat, false);
  if (Hotbar::Instance) Hotbar::Instance->UseItem(1);
}

void UseInventory::UseButtonUp() {
  if (IsAnimationPlaying(kEat)) {
    if (auto* arms = animator.TryGet()) arms->CrossFade(kIdle, 0.1f, kLayer);
    StopEatingFx();
    if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    SendAnimation(PlayerAnimation::Eat, false);
    CancelInvoke();
    return;
  }
  if (IsAnimationPlaying(kCharge)) {
    if (auto* sfx = chargeSfx.TryGet()) sfx->Stop();
    SendAnimation(PlayerAnimation::Charge, false);
    ReleaseWeapon();
  }
}

void UseInventory::ReleaseWeapon() {
  auto* arms = animator.TryGet();
  if (arms == nullptr) return;
  // The draw's progress, 1 once it is held at full draw; a looping clip's passes never count past a full draw.
  float charge = IsAnimationPlaying(kChargeHold) ? 1 : std::clamp(arms->NormalizedTime(kLayer), 0.0f, 1.0f);
  engine::log::Info("charge: {}", charge);
  PlayState(kShoot);
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
  // TODO(ProjectileController): while InventoryUI::arrows holds arrows, one per BowComponent::nArrows is spent and shot
  // fanned by angleDelta, with force charge x 100 x projectileSpeed x the bow multiplier, each sent as
  // client packet 28 (ClientSend::ShootArrow), then the cell refreshed and CameraShaker::ChargeShake(charge).
}

}  // namespace borl
