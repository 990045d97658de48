/*
 * Holds pointers to definitions that the item, powerup and loot tables own, and references to the
 * pickup objects in the world. OnCreate fills the lookups, and `dropItem` has to be set before a
 * pickup can be spawned. The drops of items and powerups resolve their definition first, so an
 * unknown id throws before an object exists. They then share SpawnPickup, which creates and
 * registers the object, and fill in its Item and place it. PickupItem undoes the registration.
 */
#include "items/registry/ItemManager.h"

#include <fmt/format.h>

#include <stdexcept>
#include <vector>

#include "core/match/GameManager.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/WorldOverlay.h"
#include "items/loot/LootDrop.h"
#include "items/pickups/Item.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemTable.h"
#include "net/client/LocalClient.h"

namespace borl {
namespace {

// A thrown stack leaves a little upwards.
constexpr float kThrowLift = 0.35f;
// The id label hangs this far above its pickup.
constexpr float kDebugLabelHeight = 1.25f;

}  // namespace

// Only the addresses are stored, so both tables must outlive this registry. OnCreate falls back to
// the process's tables only where a pointer is still null.
void ItemManager::UseTables(const ItemTable& items, const PowerupTable& powerups) {
  items_ = &items;
  powerups_ = &powerups;
}

void ItemManager::OnCreate() {
  Instance = this;
  if (items_ == nullptr) items_ = &ItemTable::Get();
  if (powerups_ == nullptr) powerups_ = &PowerupTable::Get();
  // Items, then powerups: ids are the tables' row order, which the tables fixed as they were read.
  allItems.clear();
  for (const auto& item : items_->Items()) allItems.emplace(item->id, item.get());
  allPowerups.clear();
  stringToPowerupId.clear();
  for (const auto& powerup : powerups_->All()) {
    allPowerups.emplace(powerup->id, powerup.get());
    // Should two powerups share a name, emplace keeps the first, so the name leads to the earlier
    // row.
    stringToPowerupId.emplace(powerup->name, powerup->id);
  }
  // The loot tables come last: their ids are their order in the loot file.
  dropTables.clear();
  for (const auto& table : LootTable::Get().All()) dropTables.push_back(table.get());
}

void ItemManager::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

int32_t ItemManager::GetNextId() {
  // With `currentId` at 7 the caller gets 7 and the next caller 8.
  return currentId++;
}

const InventoryItem* ItemManager::GetItemByName(std::string_view name) const {
  // Walks the whole map comparing strings, unlike the id lookups, which search by key.
  for (const auto& [id, item] : allItems) {
    if (item->name == name) return item;
  }
  return nullptr;
}

const InventoryItem* ItemManager::GetItem(int32_t id) const {
  auto found = allItems.find(id);
  return found == allItems.end() ? nullptr : found->second;
}

const Powerup* ItemManager::GetPowerup(int32_t id) const {
  auto found = allPowerups.find(id);
  return found == allPowerups.end() ? nullptr : found->second;
}

// Cuts the range from 0 to 1 into three spans in proportion to the weights. Weights of 6, 3 and 1
// total 10, so a draw below 0.6 gives tier 0, one from there to below 0.9 gives tier 1, and the
// rest give tier 2.
int ItemManager::PickTier(double r, float whiteWeight, float blueWeight, float orangeWeight) {
  float total = whiteWeight + blueWeight + orangeWeight;
  // The negated test also refuses a NaN total, which `total <= 0` would let through.
  if (!(total > 0)) throw std::invalid_argument("powerup weights add up to nothing");
  auto draw = static_cast<float>(r);
  if (whiteWeight / total > draw) return 0;
  if (draw < (whiteWeight + blueWeight) / total) return 1;
  return 2;
}

const Powerup& ItemManager::GetRandomPowerup(float whiteWeight, float blueWeight, float orangeWeight) {
  // The tier comes from this registry's own generator and the pick within the tier from the global
  // one, so each call advances `random` by one draw.
  int tier = PickTier(random.NextDouble(), whiteWeight, blueWeight, orangeWeight);
  std::vector<const Powerup*> choices;
  for (const auto& [id, powerup] : allPowerups) {
    if (static_cast<int>(powerup->tier) == tier) choices.push_back(powerup);
  }
  // The index draw below needs at least one choice.
  if (choices.empty()) throw std::invalid_argument(fmt::format("no powerup in tier {}", tier));
  int index = engine::Random::Global().Range(0, static_cast<int>(choices.size()));
  return *choices[static_cast<size_t>(index)];
}

}  // namespace borl

namespace borl {

// --- world pickups ---

engine::Object& ItemManager::SpawnPickup(int32_t objectID) {
  if (!dropItem) throw std::logic_error("the item registry has no pickup template");
  engine::Object& pickup = engine::Object::Instantiate(dropItem);
  if (attatchDebug && debug) {
    engine::Object& label = engine::Object::Instantiate(debug, engine::Vec3(0), engine::Quat(1, 0, 0, 0), &pickup);
    label.transform().SetLocalPosition(engine::Vec3(0, kDebugLabelHeight, 0));
    if (auto* text = label.GetInChildren<engine::ui::WorldLabel>(true)) text->text = std::to_string(objectID);
  }
  // This check is what lets the callers dereference the pickup's Item without testing it again.
  auto* item = pickup.Get<Item>();
  if (item == nullptr) throw std::logic_error("the pickup template has no Item");
  item->objectID = objectID;
  // A spawn under an id already in use takes over its entry, so lookups then find the new object.
  list[objectID] = pickup;
  return pickup;
}

engine::Object& ItemManager::DropItem(int32_t fromClient, int32_t itemId, int32_t amount, int32_t objectID) {
  const InventoryItem* definition = GetItem(itemId);
  if (definition == nullptr) throw std::out_of_range(fmt::format("no item {} to drop", itemId));
  engine::Vec3 position(0);
  engine::Vec3 direction(0, 0, 1);
  // An unknown thrower is no error: the pickup then starts at the origin and flies along +Z with
  // the usual lift.
  auto thrower = GameManager::players.find(fromClient);
  if (thrower != GameManager::players.end() && thrower->second) {
    engine::Object& body = thrower->second.Get();
    position = body.transform().Position();
    // The own body faces where it walks; its first child (the view) faces where the player looks.
    bool own = fromClient == LocalClient::myId && body.ChildCount() > 0;
    direction = own ? body.Child(0).transform().Forward() : body.transform().Forward();
  }
  // The lift is added before normalising, so the push is equally strong whichever way the player
  // looks. A level (0, 0, 1) becomes (0, 0.35, 1), about 1.06 long, and scales to about (0, 0.33,
  // 0.94). A sum of zero length cannot be normalised, so it is replaced by straight up.
  direction = glm::length(direction + engine::Vec3(0, kThrowLift, 0)) > 0
                  ? glm::normalize(direction + engine::Vec3(0, kThrowLift, 0))
                  : engine::Vec3(0, 1, 0);
  engine::Object& pickup = SpawnPickup(objectID);
  auto& item = *pickup.Get<Item>();
  item.item = InventoryItem::Of(*definition, amount);
  item.UpdateMesh();
  pickup.transform().SetPosition(position);
  // The body gets the position as well as the transform, and gets it before the force, so the
  // throw starts at the thrower.
  if (auto* body = pickup.Get<engine::Rigidbody>()) {
    body->SetPosition(position);
    body->AddForce(direction * kThrowForce);
  }
  return pickup;
}

engine::Object& ItemManager::DropItemAtPosition(int32_t itemId, int32_t amount, engine::Vec3 position,
                                                int32_t objectID) {
  const InventoryItem* definition = GetItem(itemId);
  if (definition == nullptr) throw std::out_of_range(fmt::format("no item {} to drop", itemId));
  engine::Object& pickup = SpawnPickup(objectID);
  auto& item = *pickup.Get<Item>();
  // The stack is assigned before UpdateMesh, so the mesh is refreshed from an Item that is already
  // filled.
  item.item = InventoryItem::Of(*definition, amount);
  item.UpdateMesh();
  pickup.transform().SetPosition(position);
  if (auto* body = pickup.Get<engine::Rigidbody>()) body->SetPosition(position);
  return pickup;
}

engine::Object& ItemManager::DropPowerupAtPosition(int32_t powerupId, engine::Vec3 position, int32_t objectID) {
  const Powerup* definition = GetPowerup(powerupId);
  if (definition == nullptr) throw std::out_of_range(fmt::format("no powerup {} to drop", powerupId));
  engine::Object& pickup = SpawnPickup(objectID);
  pickup.transform().SetPosition(position);
  auto& item = *pickup.Get<Item>();
  // The pickup points at the shared definition itself, where an item pickup holds its own stack.
  item.powerup = definition;
  item.UpdateMesh();
  return pickup;
}

// Only the pickup id has an effect here; the stack is a default InventoryItem with amount 0.
void ItemManager::DropResource(int32_t /*fromClient*/, int32_t /*dropTableId*/, int32_t droppedObjectID) {
  engine::Object& pickup = SpawnPickup(droppedObjectID);
  pickup.Get<Item>()->item = InventoryItem();
}

// Returns true in every case, and an unknown id changes nothing, so a repeated removal can be sent
// without a check.
bool ItemManager::PickupItem(int32_t objectID) {
  auto found = list.find(objectID);
  if (found == list.end()) return true;
  // An entry can hold an empty reference, so it is tested before Destroy; the entry is erased
  // either way.
  if (found->second) found->second->Destroy();
  list.erase(found);
  return true;
}

engine::Object* ItemManager::FindPickup(int32_t objectID) const {
  auto found = list.find(objectID);
  return found == list.end() ? nullptr : found->second.TryGet();
}

}  // namespace borl
