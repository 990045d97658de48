// The third-person body's handling of the held item: the model in its hand, the worn armour pieces, and
// swinging, eating and drawing a bow with the body's own state machine. The first-person road is
// UseInventory's; this one follows the same rules on the body's use layer.
#include <algorithm>
#include <string>

#include <fmt/format.h>

#include "combat/melee/HitBox.h"
#include "combat/weapons/UseInventory.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/Hotbar.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "net/client/ClientSend.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "presentation/effects/RandomSfx.h"
#include "ui/hud/CooldownBar.h"

namespace borl {
namespace {

// The body's use layer and its states; a trigger of the same name enters each.
constexpr int kUseLayer = 1;
constexpr const char* kAttack = "Attack";
constexpr const char* kEat = "Eat";
constexpr const char* kCharge = "Charge";
constexpr const char* kChargeHold = "ChargeHold";
constexpr const char* kShoot = "Shoot";
constexpr const char* kIdle = "Idle";
constexpr const char* kSpeedParameter = "AnimationSpeed";
constexpr float kPutAwayFade = 0.1f;
// Seconds at speed 1 from the press to the whoosh and the first bite, and the share of the meal that eats it.
constexpr float kSwingSoundDelay = 0.15f;
constexpr float kEatSoundDelay = 0.3f;
constexpr float kEatAt = 0.95f;
constexpr float kAimDistance = 100;

// Passes the body's swing events, which reach only the animator's own object, on to the movement component.
class WeaponSwingEvents : public engine::Component {
 public:
  engine::Ref<PlayerMovement> movement;

 protected:
  void OnCreate() override {
    OnMessage("UseWeaponHitbox", &WeaponSwingEvents::Open);
    OnMessage("UnUseWeaponHitbox", &WeaponSwingEvents::Close);
  }

 private:
  void Open() {
    if (auto* m = movement.TryGet()) m->UseWeaponHitbox();
  }
  void Close() {
    if (auto* m = movement.TryGet()) m->UnUseWeaponHitbox();
  }
};

float AttackSpeedMultiplier() {
  return PowerupInventory::Instance ? PowerupInventory::Instance->GetAttackSpeedMultiplier() : 1;
}

void SendAnimation(PlayerAnimation animation, bool started) {
  ClientSend::AnimationUpdate(static_cast<int32_t>(animation), started);
}

}  // namespace

void PlayerMovement::CreateWeapon() {
  grounded = true;
  if (Weapon) weaponHitbox = Weapon->GetInChildren<WeaponHitBox>(true);
  UpdateWeapon(-1);
  auto* body = animator.TryGet();
  if (body == nullptr) return;
  for (const auto& clip : body->Clips()) {
    auto ends = [&](const char* name) { return clip->name.ends_with(std::string("/") + name); };
    if (ends(kAttack)) attackTime = clip->length;
    if (ends(kEat)) eatTime = clip->length;
    if (ends(kCharge)) chargeTime = clip->length;
  }
  body->GetObject().Add<WeaponSwingEvents>().movement = *this;
}

bool PlayerMovement::IsAnimationPlaying(std::string_view animationName) const {
  auto* body = animator.TryGet();
  if (body == nullptr || body->LayerCount() <= kUseLayer) return false;
  const std::string& clip = body->CurrentClipName(kUseLayer);
  return !clip.empty() && clip.find(animationName) != std::string::npos;
}

void PlayerMovement::SetAnimation(int32_t anim, bool b) {
  auto* body = animator.TryGet();
  if (body == nullptr) return;
  switch (static_cast<PlayerAnimation>(anim)) {
    case PlayerAnimation::Attack:
      body->SetTrigger(kAttack);
      return;
    case PlayerAnimation::Eat:
      if (b) {
        body->SetTrigger(kEat);
      } else {
        body->CrossFade(kIdle, kPutAwayFade, kUseLayer);
      }
      return;
    case PlayerAnimation::Charge:
      if (b) {
        body->SetTrigger(kCharge);
      } else {
        body->CrossFade(kIdle, kPutAwayFade, kUseLayer);
      }
      return;
  }
}

void PlayerMovement::StopUse() {
  if (IsAnimationPlaying(kEat)) {
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    // A meal left half-eaten ends on the other peers too.
    SendAnimation(PlayerAnimation::Eat, false);
  }
  if (IsAnimationPlaying(kCharge)) SendAnimation(PlayerAnimation::Charge, false);
  // Only the meal's timer is cancelled: the jump cooldown and the knock-back's end keep theirs.
  CancelInvoke(&PlayerMovement::FinishEating);
  if (auto* body = animator.TryGet(); body != nullptr && body->LayerCount() > kUseLayer) {
    body->CrossFade(kIdle, kPutAwayFade, kUseLayer);
  }
  if (auto* box = weaponHitbox.TryGet()) box->SetCheckHitbox(false);
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
}

void PlayerMovement::UpdateWeapon(int32_t objectID) {
  StopUse();
  currentWeaponId = objectID;
  const InventoryItem* item = nullptr;
  if (objectID >= 0 && ItemManager::Instance) item = ItemManager::Instance->GetItem(objectID);
  currentItem = item;
  if (auto* box = weaponHitbox.TryGet()) box->heldItem = item;
  ShowHeldModel(item);
  if (item == nullptr) return;
  if (auto* body = animator.TryGet()) body->SetFloat(kSpeedParameter, item->attackSpeed);
}

void PlayerMovement::ShowHeldModel(const InventoryItem* item) {
  auto* hand = Weapon.TryGet();
  if (hand == nullptr) return;
  engine::Object* held = hand->FindChild("Held");
  if (held == nullptr) held = &hand->AddChild("Held");
  for (size_t i = held->ChildCount(); i-- > 0;) held->Child(i).DestroyImmediate();
  if (item == nullptr || item->model.empty()) return;
  engine::Object& model = held->AddChild(item->name);
  engine::assets::AssetLibrary::Get().GetModel(item->model)->Build(model);
  model.SetLayerRecursively(hand->Layer());
}

void PlayerMovement::UseInventory() {
  if (currentItem == nullptr) return;
  if (OtherInput::Instance && OtherInput::Instance->IsAnyMenuOpen()) return;
  for (const char* busy : {kAttack, kEat, kCharge, kChargeHold}) {
    if (IsAnimationPlaying(busy)) return;
  }
  const InventoryItem& item = *currentItem;
  float s = item.attackSpeed * AttackSpeedMultiplier();
  if (item.tag == InventoryItem::ItemTag::Food) {
    float t = eatTime / s;
    engine::log::Info("UseInventory Eat time:{}", t);
    if (auto* sfx = eatSfx.TryGet()) {
      sfx->Stop();
      sfx->PlayDelayed(kEatSoundDelay / s);
    }
    CancelInvoke(&PlayerMovement::FinishEating);
    SendAnimation(PlayerAnimation::Eat, true);
    Invoke(&PlayerMovement::FinishEating, t * kEatAt);
    SetAnimation(static_cast<int32_t>(PlayerAnimation::Eat), true);
    if (CooldownBar::Instance) CooldownBar::Instance->ResetCooldownTime(t, false);
    return;
  }
  if (item.type == InventoryItem::ItemType::Bow) {
    engine::log::Info("UseInventory Bow time:{}", attackTime / s);
    SendAnimation(PlayerAnimation::Charge, true);
    if (auto* sfx = chargeSfx.TryGet()) {
      sfx->pitch = item.attackSpeed;
      sfx->Play();
    }
    SetAnimation(static_cast<int32_t>(PlayerAnimation::Charge), true);
    return;
  }
  engine::log::Info("UseInventory weapon time:{}", attackTime / s);
  if (auto* sfx = swingSfx.TryGet()) sfx->Randomize(kSwingSoundDelay / s);
  SendAnimation(PlayerAnimation::Attack, true);
  SetAnimation(static_cast<int32_t>(PlayerAnimation::Attack), true);
}

void PlayerMovement::UseInventoryCancel() {
  if (IsAnimationPlaying(kEat)) {
    engine::log::Info("UseInventoryCancel  Eat...........");
    SetAnimation(static_cast<int32_t>(PlayerAnimation::Eat), false);
    if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    SendAnimation(PlayerAnimation::Eat, false);
    CancelInvoke(&PlayerMovement::FinishEating);
  }
  if (IsAnimationPlaying(kCharge)) {
    engine::log::Info("UseInventoryCancel  Charge...........");
    if (auto* sfx = chargeSfx.TryGet()) sfx->Stop();
    ReleaseWeapon();
  }
}

void PlayerMovement::ReleaseWeapon() {
  auto* body = animator.TryGet();
  // The draw's own progress on the use layer, never past a full draw.
  float c = IsAnimationPlaying(kChargeHold) ? 1
            : body != nullptr               ? std::clamp(body->NormalizedTime(kUseLayer), 0.0f, 1.0f)
                                            : 0;
  engine::log::Info("charge: {}", c);
  SendAnimation(PlayerAnimation::Charge, false);
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
  if (body != nullptr) body->SetTrigger(kShoot);
  // TODO(ProjectileController): while InventoryUI::arrows holds arrows the bow shoots as the first-person view
  // does, with the body's rotation (ClientSend::ShootArrow, client packet 28, per arrow).
}

void PlayerMovement::FinishEating() {
  engine::log::Info("FinishEating...........");
  SetAnimation(static_cast<int32_t>(PlayerAnimation::Eat), false);
  if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
  // TODO(PlayerStatus): Eat(currentItem).
  SendAnimation(PlayerAnimation::Eat, false);
  if (Hotbar::Instance) Hotbar::Instance->UseItem(1);
}

void PlayerMovement::SetArmor(int armorSlot, int32_t itemId) {
  engine::log::Info("armor slot: {}, item id: {}", armorSlot, itemId);
  if (armorSlot < 0 || static_cast<size_t>(armorSlot) >= armor.size()) return;
  auto* anchor = armor[static_cast<size_t>(armorSlot)].TryGet();
  if (anchor == nullptr) return;
  for (size_t i = anchor->ChildCount(); i-- > 0;) anchor->Child(i).DestroyImmediate();
  const InventoryItem* piece = itemId >= 0 && ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : nullptr;
  anchor->SetActive(piece != nullptr);
  if (piece == nullptr || piece->model.empty()) return;
  engine::Object& model = anchor->AddChild(piece->name);
  engine::assets::AssetLibrary::Get().GetModel(piece->model)->Build(model);
  model.SetLayerRecursively(anchor->Layer());
}

void PlayerMovement::UseWeaponHitbox() {
  if (auto* box = weaponHitbox.TryGet()) box->SetCheckHitbox(true);
}

void PlayerMovement::UnUseWeaponHitbox() {
  if (auto* box = weaponHitbox.TryGet()) box->SetCheckHitbox(false);
}

glm::vec3 PlayerMovement::HitPoint() const {
  if (!playerCam) return transform().Position();
  engine::Transform& cam = playerCam->transform();
  auto hits = engine::PhysicsWorld::Get().RaycastAll(cam.Position(), cam.Forward(), kAimDistance, whatIsHittable);
  if (hits.empty()) return cam.Position() + cam.Forward() * kAimDistance;
  for (const auto& hit : hits) {
    const std::string& layer = engine::Layers::LayerToName(hit.GetObject().Layer());
    if (layer == "Enemy" || layer == "Object" || layer == "Ground") return hit.point;
  }
  return hits.front().point;
}

}  // namespace borl
