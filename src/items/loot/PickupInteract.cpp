/*
 * Carries out the use of loose pickups and paid containers. Interact runs on the user's peer and
 * only sends a request with the object's id; the effects sit in the Execute methods: LocalExecute
 * for the user's own reward, ServerExecute for the host's drop, AllExecute for removing or opening
 * the object. Each class blocks repeated requests with its own flag. A container's price is
 * refreshed by GetName and then charged by Interact.
 */
#include "items/loot/PickupInteract.h"
#include "core/achievements/AchievementManager.h"

#include <fmt/format.h>

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/VectorMath.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "items/pickups/LocalBag.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"
#include "net/client/ClientSend.h"
#include "net/server/ServerSend.h"
#include "world/registry/ResourceManager.h"

namespace borl {

// --- PickupInteract ---

void PickupInteract::OnCreate() {
  defaultScale = GetObject().transform().LocalScale();
  desiredScale = defaultScale;
}

void PickupInteract::OnStart() {
  // The scatter scales its things after making them; the scale they show with is the one to keep.
  defaultScale = GetObject().transform().LocalScale();
  desiredScale = defaultScale;
}

void PickupInteract::OnUpdate() {
  engine::Transform& t = GetObject().transform();
  // Pulls any other scale back to defaultScale, closing 15 x dt of the gap each frame: a quarter
  // at 60 frames per second.
  t.SetLocalScale(engine::Lerp(t.LocalScale(), defaultScale, kScaleEase * engine::Time::DeltaTime()));
}

void PickupInteract::Interact() {
  // One request per press until the host answers: the echo removes the object.
  if (requested_) return;
  requested_ = true;
  ClientSend::PickupInteract(id);
}

void PickupInteract::LocalExecute() {
  if (item != nullptr) LocalBag::Give(InventoryItem::Of(*item, amount));
}

void PickupInteract::RemoveObject() {
  GetObject().Destroy();
  // Takes the id out of the registry too, so that it no longer leads to the destroyed object.
  if (ResourceManager::Instance) ResourceManager::Instance->RemoveInteractItem(id);
}

std::string PickupInteract::GetName() {
  return (item != nullptr ? item->showName : std::string()) + kTakeText;
}

// --- LootContainerInteract ---

void LootContainerInteract::OnStart() {
  if (testPowerup) {
    // A test container draws its own id from the class's counter and registers under it, since
    // Interact sends that id.
    id = totalId++;
    if (ResourceManager::Instance) ResourceManager::Instance->AddObject(id, GetObject());
  }
  ready = true;
  // Kept before GetName first overwrites price; a later copy would take a scaled price for the
  // base.
  basePrice = price;
}

void LootContainerInteract::OnEnable() {
  // Catches up on an opening that came while the object was inactive, when OpenContainer could
  // only set the flag.
  if (opened) OpenContainer();
}

std::string LootContainerInteract::GetName() {
  // The price climbs with the match's day; outside a match a container costs its base price.
  auto* hub = GameManager::instance.TryGet();
  float multiplier = hub != nullptr ? hub->ChestPriceMultiplier() : 1;
  // Scaled from basePrice, not from price, or each call would compound: 25 at 1.2 stays 30 instead
  // of going on to 36. Interact charges the value left here.
  price = static_cast<int32_t>(static_cast<float>(basePrice) * multiplier);
  if (price <= 0) return kFreeText;
  return fmt::format(kPriceText, price);
}

void LootContainerInteract::Interact() {
  // The money is checked and taken on this peer before the request goes out; ready stays false
  // until GetReady, so a second press costs nothing.
  if (!ready || LocalBag::GetMoney() < price) return;
  ready = false;
  if (price > 0) LocalBag::UseMoney(price);
  ClientSend::PickupInteract(id);
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenBox);
}

void LootContainerInteract::ServerExecute(int32_t /*fromClient*/) {
  if (!ItemManager::Instance) return;
  // A test container drops its set powerup, or nothing if none is set; others draw by their three
  // tier weights.
  const Powerup* powerup = testPowerup ? powerupToTest : &ItemManager::Instance->GetRandomPowerup(white, blue, gold);
  if (powerup == nullptr) return;
  int32_t objectId = ItemManager::GetNextId();
  engine::Vec3 at = GetObject().transform().Position();
  ItemManager::Instance->DropPowerupAtPosition(powerup->id, at, objectId);
  ServerSend::DropPowerupAtPosition(powerup->id, objectId, at);
}

void LootContainerInteract::LocalExecute() {
  if (auto* achievements = AchievementManager::Instance.TryGet()) achievements->OpenChest();
}

void LootContainerInteract::OpenContainer() {
  // Set before the active check, so that OnEnable can finish the opening later.
  opened = true;
  if (!GetObject().ActiveInHierarchy()) return;
  if (animator) animator->Play(kOpenState);
  // Removes only this component: the opened chest stays in the world but can no longer be used.
  Destroy();
}

void LootContainerInteract::TestSpawn() {
  ServerExecute(0);
}

}  // namespace borl
