/*
 * Holds the rules for using a held item that do not depend on which animator plays it: what a
 * press does, how fast, how far a bow is drawn, and what a meal or a shot leads to. A draw ends in
 * ShootVolley, which takes its charge from DrawCharge, uses up arrows from the bag's cell, spawns
 * them locally and sends each one to the peers. The functions keep no state of their own; they
 * look up the player, bag, hotbar and powerups through their instances on each call and mostly
 * fall back to a neutral value or do nothing when one is absent.
 */
#include "combat/weapons/HeldItemUse.h"

#include <algorithm>
#include <vector>

#include "combat/projectiles/Arrow.h"
#include "combat/projectiles/ProjectileController.h"
#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/BowComponent.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "net/client/ClientSend.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/CameraShaker.h"

namespace borl::held {
namespace {

// Arrows leave this far below the eye, so that they do not fill the view.
constexpr float kBelowEye = 0.5f;
// A full draw pushes with 100 x the bow's projectile speed for one physics step.
constexpr float kForcePerSpeed = 100;

std::vector<engine::Collider*> CollidersOf(Arrow& arrow) {
  return arrow.GetObject().GetAllInChildren<engine::Collider>();
}

}  // namespace

// The food tag is tested before the type, so an item that is both food and a bow is eaten.
UseKind KindOf(const InventoryItem& item) {
  if (item.tag == InventoryItem::ItemTag::Food) return UseKind::Eat;
  if (item.type == InventoryItem::ItemType::Bow) return UseKind::Draw;
  return UseKind::Swing;
}

float UseSpeed(const InventoryItem& item) {
  float boost = PowerupInventory::Instance ? PowerupInventory::Instance->GetAttackSpeedMultiplier() : 1;
  return item.attackSpeed * boost;
}

float RobinMultiplier() {
  return PowerupInventory::Instance ? PowerupInventory::Instance->GetRobinMultiplier() : 1;
}

void SendAnimation(PlayerAnimation animation, bool started) {
  ClientSend::AnimationUpdate(static_cast<int32_t>(animation), started);
}

// The upper clamp keeps time past the end of the clip from counting as more than a full draw. A
// layer the animator does not have reads as undrawn.
float DrawCharge(const engine::Animator& animator, int layer) {
  if (layer < 0 || layer >= animator.LayerCount()) return 0;
  const std::string& state = animator.CurrentStateName(layer);
  if (state == kChargeHold) return 1;
  if (state != kCharge) return 0;
  return std::clamp(animator.NormalizedTime(layer), 0.0f, 1.0f);
}

// `food` is read before the hotbar gives one up, so nothing here touches it after the stack has
// changed.
void FinishMeal(const InventoryItem& food) {
  if (auto* status = PlayerStatus::Instance.TryGet()) status->Eat(food);
  SendAnimation(PlayerAnimation::Eat, false);
  if (auto* hotbar = Hotbar::Instance.TryGet()) hotbar->UseItem(1);
}

// The cell still owns the item behind this pointer, so use it at once and do not keep it across a
// shot, which may empty the cell.
const InventoryItem* NextArrow() {
  auto* bag = InventoryUI::Instance.TryGet();
  InventoryCell* cell = bag != nullptr ? bag->arrows.TryGet() : nullptr;
  return cell != nullptr ? cell->currentItem.get() : nullptr;
}

int ShootVolley(const InventoryItem& bow, float charge, glm::quat rotation) {
  auto* bag = InventoryUI::Instance.TryGet();
  InventoryCell* cell = bag != nullptr ? bag->arrows.TryGet() : nullptr;
  auto* movement = PlayerMovement::Instance.TryGet();
  if (cell == nullptr || !cell->currentItem || movement == nullptr || !movement->playerCam) return 0;
  engine::Transform& cam = movement->playerCam->transform();
  // Even a bow set to 0 arrows looses one. An item without a bow component also looses one, but
  // with speed 0 and so without force.
  int32_t n = bow.bowComponent ? std::max(1, bow.bowComponent->nArrows) : 1;
  float delta = bow.bowComponent ? static_cast<float>(bow.bowComponent->angleDelta) : 0;
  float speed = bow.bowComponent ? bow.bowComponent->projectileSpeed : 0;
  float robin = RobinMultiplier();
  bool falling = !movement->grounded && movement->GetVelocity().y < 0;
  float shooterSpeed = glm::length(movement->GetVelocity());
  engine::Collider* body = movement->GetPlayerCollider();
  auto& physics = engine::PhysicsWorld::Get();

  std::vector<Arrow*> volley;
  int shot = 0;
  for (int32_t i = 0; i < n && cell->currentItem; ++i) {
    InventoryItem& stack = *cell->currentItem;
    // The arrow in flight points at the shared definition: the stack may be gone before it lands.
    const InventoryItem* arrow = ItemManager::Instance ? ItemManager::Instance->GetItem(stack.id) : nullptr;
    // Damage and id are copied out first, because RemoveItem below may end the stack that `stack`
    // refers to.
    int32_t arrowDamage = stack.attackDamage;
    int32_t arrowId = stack.id;
    stack.amount -= 1;
    if (stack.amount <= 0) cell->RemoveItem();
    ++shot;
    glm::vec3 pos = cam.Position() - glm::vec3(0, kBelowEye, 0);
    // Centres the fan on the view: 3 arrows at 10 degrees leave at -10, 0 and 10, and 2 arrows at
    // -5 and 5.
    float degrees = static_cast<float>(i) * delta - delta * static_cast<float>(n - 1) / 2;
    glm::vec3 dir = engine::AngleAxis(degrees, cam.Up()) * cam.Forward();
    // Half a draw with projectile speed 2 and no powerup gives 0.5 x 100 x 2 = 100.
    float force = charge * kForcePerSpeed * speed * robin;
    if (arrow != nullptr && ProjectileController::Instance) {
      if (Arrow* flying = ProjectileController::Instance->SpawnArrow(*arrow, pos, rotation)) {
        if (auto* rb = flying->rb.TryGet()) rb->AddForce(dir * force);
        // The arrow starts just below the camera, close to the shooter's own collider, and must
        // not strike it.
        if (body != nullptr) {
          for (engine::Collider* c : CollidersOf(*flying)) physics.IgnoreCollision(*c, *body);
        }
        // Bow and arrow damage multiply, and the fraction is cut off: bow 10, arrow 3 and charge
        // 0.25 give 7.5, stored as 7.
        flying->damage = static_cast<int32_t>(charge * static_cast<float>(bow.attackDamage * arrowDamage) * robin);
        flying->fallingWhileShooting = falling;
        flying->speedWhileShooting = shooterSpeed;
        volley.push_back(flying);
      }
    }
    ClientSend::ShootArrow(pos, dir, force, arrowId);
  }
  // The arrows of one shot fly side by side and must not knock each other off course.
  for (size_t a = 0; a < volley.size(); ++a) {
    // Starting at a + 1 visits each pair once: three arrows give 0-1, 0-2 and 1-2.
    for (size_t b = a + 1; b < volley.size(); ++b) {
      for (engine::Collider* ca : CollidersOf(*volley[a])) {
        for (engine::Collider* cb : CollidersOf(*volley[b])) physics.IgnoreCollision(*ca, *cb);
      }
    }
  }
  cell->UpdateCell();
  if (CameraShaker::Instance) CameraShaker::Instance->ChargeShake(charge);
  return shot;
}

}  // namespace borl::held
