/*
 * Builds projectiles from item definitions by looking up the item's prefab name in the template
 * map. SpawnArrow only builds and leaves the push to its caller, while SpawnMobProjectile and
 * SpawnProjectileFromPlayer build, push and then exclude collisions with the shooter, all within
 * one call. TemplateMass serves callers that must turn a speed into a force before anything is
 * spawned.
 */
#include "combat/projectiles/ProjectileController.h"

#include "combat/damage/HitboxDamage.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/projectiles/Arrow.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "core/match/GameManager.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "player/PlayerManager.h"

namespace borl {

void ProjectileController::OnCreate() {
  Instance = *this;
}

void ProjectileController::OnDestroy(engine::DestroyReason /*reason*/) {
  // A newer controller may already have taken the slot, and clearing it without this test would
  // wipe that one out.
  if (Instance.TryGet() == this) Instance = {};
}

Arrow* ProjectileController::SpawnArrow(const InventoryItem& arrow, glm::vec3 position, glm::quat rotation) {
  auto found = prefabs.find(arrow.prefab);
  if (found == prefabs.end() || !found->second) {
    engine::log::Warn("no projectile template \"{}\" for {}", arrow.prefab, arrow.name);
    return nullptr;
  }
  engine::Object& object = engine::Object::Instantiate(found->second, position, rotation);
  Arrow* shot = object.Get<Arrow>();
  if (shot == nullptr) {
    object.Destroy();
    return nullptr;
  }
  // Only the address is kept, so the item definition has to outlive the shot.
  shot->item = &arrow;
  // The template leaves the look to the item: its model goes into the child made for it.
  if (engine::Object* model = object.FindChild("Model"); model != nullptr && !arrow.model.empty()) {
    engine::assets::AssetLibrary::Get().GetModel(arrow.model)->Build(*model);
  }
  return shot;
}

float ProjectileController::TemplateMass(const InventoryItem& item) {
  if (auto known = masses_.find(item.prefab); known != masses_.end()) return known->second;
  auto found = prefabs.find(item.prefab);
  // This fallback is not cached, so a template added later under the same name is still measured.
  if (found == prefabs.end() || !found->second) return 1;
  // Built once, never shown: the template alone knows how heavy its body is.
  const ObjectTemplate& prefab = found->second;
  // The switch to inactive sits inside the builder, after the template has run, so the probe is
  // already inactive when Instantiate returns.
  engine::Object& probe = engine::Object::Instantiate([&](engine::Object& root) {
    prefab(root);
    root.SetActive(false);
  });
  auto* body = probe.Get<engine::Rigidbody>();
  float mass = body != nullptr ? body->Mass() : 1;
  // Removed at once rather than at the end of the frame. The mass has to be read before this, as
  // the body goes with the probe.
  probe.DestroyImmediate();
  masses_.emplace(item.prefab, mass);
  return mass;
}

EnemyProjectile* ProjectileController::SpawnMobProjectile(glm::vec3 spawnPos, glm::vec3 direction, float force,
                                                          int32_t itemId, int32_t mobObjectId) {
  // The match's registry holds the table's own definitions under the same ids.
  const InventoryItem* item =
      ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : ItemTable::Get().ById(itemId);
  if (item == nullptr || !item->bowComponent) return nullptr;
  auto found = prefabs.find(item->prefab);
  if (found == prefabs.end() || !found->second) {
    engine::log::Warn("no projectile template \"{}\" for {}", item->prefab, item->name);
    return nullptr;
  }
  // A zero direction cannot be normalised; warning shots pass one, and they get the identity
  // rotation.
  glm::quat facing =
      glm::length(direction) > 0 ? engine::LookRotation(glm::normalize(direction)) : glm::quat(1, 0, 0, 0);
  engine::Object& object = engine::Object::Instantiate(found->second, spawnPos, facing);
  if (auto* body = object.Get<engine::Rigidbody>()) {
    // The direction is not normalised here, so its length scales the push: length 1, force 1000
    // and projectile speed 2 give 2000, and force 0 gives none.
    body->AddForce(direction * force * item->bowComponent->projectileSpeed);
    body->SetAngularVelocity(item->rotationOffset);
  }
  Mob* mob = MobManager::Instance ? MobManager::Instance->Find(mobObjectId) : nullptr;
  engine::log::Info("mob id: {}, in mob manager: {}", mobObjectId, mob != nullptr);
  auto* own = object.GetInChildren<engine::Collider>();
  if (mob != nullptr && own != nullptr) {
    for (auto* part : mob->GetObject().Root().GetAllInChildren<engine::Collider>(true)) {
      engine::PhysicsWorld::Get().IgnoreCollision(*own, *part);
    }
  }
  auto* shot = object.Get<EnemyProjectile>();
  // A template without an EnemyProjectile has already been built and pushed, so null here does not
  // mean that nothing was spawned.
  if (shot == nullptr) return nullptr;
  shot->DisableCollider(item->bowComponent->colliderDisabledTime);
  if (mob != nullptr) {
    // Neither the shot itself (a rolling boulder, a sword wave) nor its impact hurts the mob that shot it.
    shot->owner = mob->GetObject().Root();
    for (auto* volume : object.GetAllInChildren<HitboxDamage>(true)) volume->owner = shot->owner;
  }
  float strength = mob != nullptr ? mob->multiplier : 1;
  // Attack damage 15 at strength 1.5 is 22.5; the cast stores 22, while the log line below shows
  // the value with its fraction.
  shot->damage = static_cast<int32_t>(strength * static_cast<float>(item->attackDamage));
  engine::log::Info("setting damage to: {}", strength * static_cast<float>(item->attackDamage));
  return shot;
}

void ProjectileController::SpawnProjectileFromPlayer(glm::vec3 spawnPos, glm::vec3 direction, float force,
                                                     int32_t arrowId, int32_t fromPlayer) {
  if (auto* bag = InventoryUI::Instance.TryGet()) {
    if (auto* cell = bag->arrows.TryGet()) cell->UpdateCell();
  }
  const InventoryItem* arrow = ItemManager::Instance ? ItemManager::Instance->GetItem(arrowId) : nullptr;
  if (arrow == nullptr) return;
  glm::vec3 heading = glm::length(direction) > 0 ? glm::normalize(direction) : glm::vec3(0, 0, 1);
  Arrow* shot = SpawnArrow(*arrow, spawnPos, engine::LookRotation(heading));
  if (shot == nullptr) return;
  // Makes the arrow's collision handler skip HitTarget, so the copy only stops at what it meets.
  shot->otherPlayersArrow = true;
  auto* body = shot->rb.TryGet();
  if (body != nullptr) body->AddForce(direction * force);
  auto player = GameManager::players.find(fromPlayer);
  auto* own = shot->GetObject().GetInChildren<engine::Collider>();
  // By now the arrow is in flight; when the shooter or the arrow's collider is not found, only the
  // collision exclusion is left out.
  if (player == GameManager::players.end() || own == nullptr) return;
  if (auto* shooter = player->second.TryGet()) {
    auto* record = shooter->Get<PlayerManager>();
    if (auto* collider = record != nullptr ? record->GetCollider() : nullptr) {
      engine::PhysicsWorld::Get().IgnoreCollision(*own, *collider);
    }
  }
}

}  // namespace borl
