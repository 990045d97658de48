/*
 * Files chests by id and applies openings, cell changes, removal and saved contents to them. A
 * cell edited on this peer is locked by SendChestUpdate and unlocked when UpdateChest writes its
 * new contents. The chests map holds references that can outlive their objects, so lookups go
 * through FindChest, which gives null for unknown and dead entries alike. A second map, users,
 * ties a chest id to the slot of the player holding it.
 */
#include "items/chests/ChestManager.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/save/PlayerData.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestUI.h"
#include "items/inventory/ItemData.h"
#include "items/loot/LootExtra.h"
#include "items/registry/ItemManager.h"
#include "net/client/LocalClient.h"
#include "net/server/ServerSend.h"
#include "player/panel/OtherInput.h"
#include "world/registry/IdOffsets.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void ChestManager::OnCreate() {
  Instance = this;
  chestId = static_cast<int32_t>(IdOffsets::chestIdRange.x);
}

void ChestManager::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

void ChestManager::AddChest(Chest& c, int32_t id) {
  // An id may be reused once its chest is gone; only a live one makes this throw. The count test
  // comes first because chests[id] would insert an entry for an unknown id.
  if (chests.count(id) != 0 && chests[id]) throw std::logic_error(fmt::format("chest {} is filed twice", id));
  c.id = id;
  // Cells and locks must exist before the chest can be found by id, since ValidCell rejects every
  // cell of an empty list.
  c.EnsureCells();
  chests[id] = c;
}

int32_t ChestManager::GetNextId() {
  // Hands out the current value and then advances, so the first id is the start of the range set
  // in OnCreate.
  return chestId++;
}

Chest* ChestManager::FindChest(int32_t id) const {
  auto found = chests.find(id);
  return found == chests.end() ? nullptr : found->second.TryGet();
}

void ChestManager::UseChest(int32_t id, bool inUse) {
  if (Chest* chest = FindChest(id)) chest->Use(inUse);
}

bool ChestManager::IsChestOpen(int32_t id) const {
  Chest* chest = FindChest(id);
  return chest != nullptr && chest->IsUsed();
}

// Only marks the cell as pending; nothing is sent from here.
void ChestManager::SendChestUpdate(int32_t id, int32_t cellId) {
  Chest* chest = FindChest(id);
  if (chest == nullptr || !chest->ValidCell(cellId)) return;
  chest->locked[static_cast<size_t>(cellId)] = true;
}

// Checks without throwing what UpdateChest would throw on, and the amount besides: an empty cell
// must come with amount 0, a known item with more than 0.
bool ChestManager::IsValidUpdate(int32_t id, int32_t cellId, int32_t itemId, int32_t amount) const {
  Chest* chest = FindChest(id);
  if (chest == nullptr || !chest->ValidCell(cellId)) return false;
  if (itemId == ItemData::kNoItem) return amount == 0;
  return amount > 0 && ItemManager::Instance && ItemManager::Instance->GetItem(itemId) != nullptr;
}

void ChestManager::UpdateChest(int32_t id, int32_t cellId, int32_t itemId, int32_t amount) {
  Chest* chest = FindChest(id);
  if (chest == nullptr || !chest->ValidCell(cellId)) {
    throw std::out_of_range(fmt::format("no cell {} in chest {}", cellId, id));
  }
  auto cell = static_cast<size_t>(cellId);
  if (itemId == ItemData::kNoItem) {
    chest->cells[cell].reset();
  } else {
    const InventoryItem* definition = ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : nullptr;
    if (definition == nullptr) throw std::out_of_range(fmt::format("no item {} for chest {}", itemId, id));
    // The cell is overwritten, not added to: amount is the new total.
    chest->cells[cell] = InventoryItem::Of(*definition, amount);
  }
  chest->locked[cell] = false;
  // Runs after the cell is written, so a station judges the new contents; the window is refreshed
  // last and also shows what the station changed.
  chest->UpdateCraftables();
  RefreshChestWindow(*chest);
}

void ChestManager::RemoveChest(int32_t id) {
  Chest* chest = FindChest(id);
  // Both entries go before the null check, so that an id whose chest is already dead is cleaned up
  // too.
  chests.erase(id);
  users.erase(id);
  if (chest == nullptr) return;
  engine::Object& object = chest->GetObject().Parent() != nullptr ? *chest->GetObject().Parent() : chest->GetObject();
  auto* panel = OtherInput::Instance.TryGet();
  if (panel != nullptr && panel->currentChest.TryGet() == chest) {
    // The open window lets go of the chest before its object is destroyed below.
    panel->currentChest.Reset();
    panel->ToggleInventory(OtherInput::CraftingState::Inventory);
  }
  // Only the host drops the contents, or each peer would spawn its own copy. The chest's position
  // is needed, so this precedes the destruction.
  if (LocalClient::serverOwner) DropChest(*chest);
  // A destroyed chest leaves the world-object registry too, whatever id it is filed under there: a build is
  // forgotten, a generated chest joins the saved game's removed objects.
  if (auto* world = ResourceManager::Instance.TryGet()) {
    // Keys are collected first so that the registry's list is not changed while it is being
    // walked.
    std::vector<int32_t> filed;
    for (const auto& [key, ref] : world->list) {
      engine::Object* o = ref.TryGet();
      if (o == &object || o == &chest->GetObject()) filed.push_back(key);
    }
    for (int32_t key : filed) world->RemoveItem(key, false);
  }
  object.Destroy();
}

void ChestManager::DropChest(Chest& chest) {
  std::vector<InventoryItem> items;
  for (const Chest::Cell& cell : chest.cells) {
    if (cell && cell->amount > 0) items.push_back(*cell);
  }
  LootExtra::DropStacked(chest.GetObject().transform().Position(), items);
}

void ChestManager::ReleaseChestsOf(int32_t slot) {
  // Gathered beforehand, because erasing from users inside a loop over it would invalidate the
  // iterator.
  std::vector<int32_t> held;
  for (const auto& [id, user] : users) {
    if (user == slot) held.push_back(id);
  }
  for (int32_t id : held) {
    engine::log::Info("releasing chest{} of player{}", id, slot);
    users.erase(id);
    UseChest(id, false);
    ServerSend::OpenChest(slot, id, false);
  }
}

void ChestManager::SaveChest(PlayerData& playerData) const {
  std::vector<ChestData> list;
  for (const auto& [id, ref] : chests) {
    Chest* chest = ref.TryGet();
    if (chest == nullptr) continue;
    ChestData data;
    data.id = id;
    // Set even for an empty chest, which is thus saved as an empty list rather than as no list.
    data.cells.emplace();
    for (size_t i = 0; i < chest->cells.size(); ++i) {
      // Empty cells are left out and the index goes into the record: items in cells 0 and 5 make
      // two records and return to the same cells.
      if (chest->cells[i]) data.cells->push_back(ItemData::Of(static_cast<int32_t>(i), *chest->cells[i]));
    }
    list.push_back(std::move(data));
  }
  playerData.chestList = std::move(list);
}

// Fills chests that are already filed and skips unknown ids, so storage builds have to be
// recreated before this runs.
void ChestManager::ReadChest(const PlayerData& playerData) {
  if (!playerData.chestList || !ItemManager::Instance) return;
  for (const ChestData& data : *playerData.chestList) {
    Chest* chest = FindChest(data.id);
    if (chest == nullptr) continue;
    chest->EnsureCells();
    // Clears everything first, so that loot rolled from the seed does not mix with the saved
    // contents.
    for (auto& cell : chest->cells) cell.reset();
    if (!data.cells) continue;
    for (const ItemData& saved : *data.cells) {
      const InventoryItem* definition = ItemManager::Instance->GetItem(saved.id);
      if (definition == nullptr || !chest->ValidCell(saved.cellId) || saved.num <= 0) {
        engine::log::Warn("saved cell {} of chest {} names item {} x{}; left empty", saved.cellId, data.id, saved.id,
                          saved.num);
        continue;
      }
      chest->cells[static_cast<size_t>(saved.cellId)] = InventoryItem::Of(*definition, saved.num);
    }
    // Once per chest, after its last cell, so a station does not react to a half-restored set.
    chest->UpdateCraftables();
  }
}

}  // namespace borl
