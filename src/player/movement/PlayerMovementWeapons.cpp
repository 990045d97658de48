// The third-person body's handling of the held item: the model in its hand, the worn armour pieces, and
// swinging, eating and drawing a bow with the body's own state machine. The first-person road is
// UseInventory's; this one follows the same rules on the body's use layer.
#include <string>

#include <fmt/format.h>

#include "combat/melee/HitBox.h"
#include "combat/weapons/HeldItemUse.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "player/Dressing.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "presentation/effects/RandomSfx.h"
#include "ui/hud/CooldownBar.h"

namespace borl {
namespace {

// The body's use layer, on which the shared states of use play.
constexpr int kUseLayer = 1;
// Animator float that UpdateWeapon sets to the held item's attackSpeed.
constexpr const char* kSpeedParameter = "AnimationSpeed";
constexpr float kPutAwayFade = 0.1f;
// Both the ray's length in HitPoint and the distance of the point it returns when nothing is hit.
constexpr float kAimDistance = 100;

// Passes the body's swing events, which reach only the animator's own object, on to the movement component.
class WeaponSwingEvents : public engine::Component {
 public:
  engine::Ref<PlayerMovement> movement;

 protected:
  // The two names are matched against the messages sent to this object, so they have to stay equal
  // to the event names the body's clips carry.
  void OnCreate() override {
    OnMessage("UseWeaponHitbox", &WeaponSwingEvents::Open);
    OnMessage("UnUseWeaponHitbox", &WeaponSwingEvents::Close);
  }

 private:
  void Open() {
    // The reference is looked up on each event, so a swing event that arrives after the movement
    // component is gone does nothing.
    if (auto* m = movement.TryGet()) m->UseWeaponHitbox();
  }
  void Close() {
    if (auto* m = movement.TryGet()) m->UnUseWeaponHitbox();
  }
};

using held::SendAnimation;

}  // namespace

// Looks up the hit box before UpdateWeapon(-1), so that the empty-handed reset also clears the
// item on the box. The reset comes before the animator check, so a body without an animator still
// starts empty-handed; it keeps the default clip lengths and gets no swing events.
void PlayerMovement::CreateWeapon() {
  grounded = true;
  if (Weapon) weaponHitbox = Weapon->GetInChildren<WeaponHitBox>(true);
  UpdateWeapon(-1);
  auto* body = animator.TryGet();
  if (body == nullptr) return;
  for (const auto& clip : body->Clips()) {
    // The added slash makes the whole last part of the clip's path match: for a name "Foo",
    // "Body/Foo" passes, while "Body/BigFoo" and a bare "Foo" do not.
    auto ends = [&](const char* name) { return clip->name.ends_with(std::string("/") + name); };
    if (ends(held::kAttack)) attackTime = clip->length;
    if (ends(held::kEat)) eatTime = clip->length;
    if (ends(held::kCharge)) chargeTime = clip->length;
  }
  // The relay has to sit on the animator's own object, because the swing events arrive there and
  // not on this component's object.
  body->GetObject().Add<WeaponSwingEvents>().movement = *this;
}

// A substring test on the clip now playing, so a name also matches any longer clip name that
// contains it. False without an animator, without a use layer or while that layer has no clip.
bool PlayerMovement::IsAnimationPlaying(std::string_view animationName) const {
  auto* body = animator.TryGet();
  if (body == nullptr || body->LayerCount() <= kUseLayer) return false;
  const std::string& clip = body->CurrentClipName(kUseLayer);
  return !clip.empty() && clip.find(animationName) != std::string::npos;
}

// Changes this body's animator only; callers tell the other peers separately through
// SendAnimation. An attack ignores `b`, as it is started by a trigger and has no early end here.
void PlayerMovement::SetAnimation(int32_t anim, bool b) {
  auto* body = animator.TryGet();
  if (body == nullptr) return;
  switch (static_cast<PlayerAnimation>(anim)) {
    case PlayerAnimation::Attack:
      body->SetTrigger(held::kAttack);
      return;
    case PlayerAnimation::Eat:
      if (b) {
        body->SetTrigger(held::kEat);
      } else {
        body->CrossFade(held::kIdle, kPutAwayFade, kUseLayer);
      }
      return;
    case PlayerAnimation::Charge:
      if (b) {
        body->SetTrigger(held::kCharge);
      } else {
        body->CrossFade(held::kIdle, kPutAwayFade, kUseLayer);
      }
      return;
  }
}

// Ends whatever use is in progress. The clip checks come before the fade to idle, because they
// read the use layer to learn what has to be ended on the other peers.
void PlayerMovement::StopUse() {
  if (IsAnimationPlaying(held::kEat)) {
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    // A meal left half-eaten ends on the other peers too.
    SendAnimation(PlayerAnimation::Eat, false);
  }
  if (IsAnimationPlaying(held::kCharge)) SendAnimation(PlayerAnimation::Charge, false);
  // Only the meal's timer is cancelled: the jump cooldown and the knock-back's end keep theirs.
  CancelInvoke(&PlayerMovement::FinishEating);
  if (auto* body = animator.TryGet(); body != nullptr && body->LayerCount() > kUseLayer) {
    body->CrossFade(held::kIdle, kPutAwayFade, kUseLayer);
  }
  // A swing cut short may never reach its closing event, so the hit box is closed here.
  if (auto* box = weaponHitbox.TryGet()) box->SetCheckHitbox(false);
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
}

void PlayerMovement::UpdateWeapon(int32_t objectID) {
  // Runs while currentItem is still the old item, so that a meal's timer cannot fire later and
  // consume the new one.
  StopUse();
  currentWeaponId = objectID;
  const InventoryItem* item = nullptr;
  // currentWeaponId keeps the requested id even when no item manager exists; the item is then null
  // and the hand is shown empty.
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
  // Counts down because each destroyed child shortens the list: three children go as 2, 1, 0, and
  // an empty list skips the loop.
  for (size_t i = held->ChildCount(); i-- > 0;) held->Child(i).DestroyImmediate();
  if (item == nullptr || item->model.empty()) return;
  engine::Object& model = held->AddChild(item->name);
  engine::assets::AssetLibrary::Get().GetModel(item->model)->Build(model);
  // Set after Build, so the parts the model has just created get the hand's layer too.
  model.SetLayerRecursively(hand->Layer());
}

void PlayerMovement::UseInventory() {
  if (currentItem == nullptr) return;
  if (OtherInput::Instance && OtherInput::Instance->IsAnyMenuOpen()) return;
  // One use at a time: a press during a swing, a meal or a draw is dropped, not queued.
  for (const char* busy : {held::kAttack, held::kEat, held::kCharge, held::kChargeHold}) {
    if (IsAnimationPlaying(busy)) return;
  }
  const InventoryItem& item = *currentItem;
  // Divides the use times below: with an eatTime of 1.2 and a speed of 2, the meal takes 0.6 s.
  float s = held::UseSpeed(item);
  held::UseKind kind = held::KindOf(item);
  if (kind == held::UseKind::Eat) {
    float t = eatTime / s;
    engine::log::Info("UseInventory Eat time:{}", t);
    if (auto* sfx = eatSfx.TryGet()) {
      sfx->Stop();
      sfx->PlayDelayed(held::kEatSoundDelay / s);
    }
    // Leaves at most one pending FinishEating, so one meal cannot be finished twice.
    CancelInvoke(&PlayerMovement::FinishEating);
    SendAnimation(PlayerAnimation::Eat, true);
    // The meal takes effect at the fraction kEatAt of its scaled length, while the cooldown bar
    // runs over the full length t.
    Invoke(&PlayerMovement::FinishEating, t * held::kEatAt);
    SetAnimation(static_cast<int32_t>(PlayerAnimation::Eat), true);
    if (CooldownBar::Instance) CooldownBar::Instance->ResetCooldownTime(t, false);
    return;
  }
  if (kind == held::UseKind::Draw) {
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
  if (auto* sfx = swingSfx.TryGet()) sfx->Randomize(held::kSwingSoundDelay / s);
  SendAnimation(PlayerAnimation::Attack, true);
  SetAnimation(static_cast<int32_t>(PlayerAnimation::Attack), true);
}

void PlayerMovement::UseInventoryCancel() {
  if (IsAnimationPlaying(held::kEat)) {
    engine::log::Info("UseInventoryCancel  Eat...........");
    SetAnimation(static_cast<int32_t>(PlayerAnimation::Eat), false);
    if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
    if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
    SendAnimation(PlayerAnimation::Eat, false);
    // Without this the timer would still finish the meal after the button was let go.
    CancelInvoke(&PlayerMovement::FinishEating);
  }
  if (IsAnimationPlaying(held::kCharge)) {
    engine::log::Info("UseInventoryCancel  Charge...........");
    if (auto* sfx = chargeSfx.TryGet()) sfx->Stop();
    ReleaseWeapon();
  }
}

// Reads the charge before the shoot trigger, since the trigger moves the use layer out of the draw
// state that the charge is measured from. Without an animator the volley is still shot, with a
// charge of 0.
void PlayerMovement::ReleaseWeapon() {
  auto* body = animator.TryGet();
  // The draw state's own progress on the use layer, never the walk cycle of the base layer.
  float c = body != nullptr ? held::DrawCharge(*body, kUseLayer) : 0;
  engine::log::Info("charge: {}", c);
  SendAnimation(PlayerAnimation::Charge, false);
  if (CooldownBar::Instance) CooldownBar::Instance->HideBar();
  if (body != nullptr) body->SetTrigger(held::kShoot);
  if (currentItem != nullptr) held::ShootVolley(*currentItem, c, transform().Rotation());
}

// Called by the timer that UseInventory starts. Fades the body back to idle, then applies the meal
// to the item in hand.
void PlayerMovement::FinishEating() {
  engine::log::Info("FinishEating...........");
  SetAnimation(static_cast<int32_t>(PlayerAnimation::Eat), false);
  if (auto* sfx = eatSfx.TryGet()) sfx->Stop();
  if (currentItem != nullptr) held::FinishMeal(*currentItem);
}

void PlayerMovement::SetArmor(int armorSlot, int32_t itemId) {
  engine::log::Info("armor slot: {}, item id: {}", armorSlot, itemId);
  // Slots outside the anchor list are ignored: with four anchors, 0 to 3 are accepted.
  if (armorSlot < 0 || static_cast<size_t>(armorSlot) >= armor.size()) return;
  auto* anchor = armor[static_cast<size_t>(armorSlot)].TryGet();
  if (anchor == nullptr) return;
  Dress(*anchor, itemId);
}

void PlayerMovement::UseWeaponHitbox() {
  if (auto* box = weaponHitbox.TryGet()) box->SetCheckHitbox(true);
}

void PlayerMovement::UnUseWeaponHitbox() {
  if (auto* box = weaponHitbox.TryGet()) box->SetCheckHitbox(false);
}

// Without a camera rig this is the body's own position.
glm::vec3 PlayerMovement::HitPoint() const {
  if (!playerCam) return transform().Position();
  engine::Transform& cam = playerCam->transform();
  auto hits = engine::PhysicsWorld::Get().RaycastAll(cam.Position(), cam.Forward(), kAimDistance, whatIsHittable);
  if (hits.empty()) return cam.Position() + cam.Forward() * kAimDistance;
  // Takes the first hit, in the order the ray query returns them, that lies on one of the three
  // layers, passing over hits on others.
  for (const auto& hit : hits) {
    const std::string& layer = engine::Layers::LayerToName(hit.GetObject().Layer());
    if (layer == "Enemy" || layer == "Object" || layer == "Ground") return hit.point;
  }
  // Something was hit, but on none of those layers: the first hit's point is used, not the point
  // 100 ahead.
  return hits.front().point;
}

}  // namespace borl
