/*
 * Runs the local bag by editing the stacks inside cells and then telling whatever mirrors them.
 * Adding, counting and taking walk the list gathered at start from two parent objects. Taking goes
 * through Consume, which changes the cells, and then AfterConsume, which lets the hotbar catch up;
 * a cost of several items is checked in full before the first is taken. The cursor stack is kept
 * apart from the cells: crafting adds to it, dropping takes from it, and UpdateMouseSprite has to
 * follow each change so that icon, amount and side window agree.
 */
#include "items/inventory/InventoryUI.h"
#include "core/achievements/AchievementManager.h"

#include <algorithm>

#include "core/boat/Boat.h"
#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryExtensions.h"
#include "items/inventory/InventoryStats.h"
#include "items/inventory/ItemInfo.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemNames.h"
#include "items/unlocks/UiEvents.h"
#include "net/client/ClientSend.h"
#include "net/client/NetStatus.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/audio/UiSfx.h"
#include "ui/hub/UIManager.h"
#include "ui/toast/ToastType.h"

namespace borl {
namespace {

constexpr const char* kCoin = item_names::kCoin;
constexpr const char* kMissingMaterials = "制作材料不足！";
constexpr float kToastSeconds = 3;
// The pickup hold lasts this many round trips: the host's answer to the last request is then in.
constexpr float kCooldownPings = 2;
// Empty cells counted at most by the almost-full test.
constexpr int kEmptyCellsCounted = 3;

// The measured round trip in ms; a host asks itself, which takes none.
float MeasuredPingMs() {
  return static_cast<float>(NetStatus::GetPing());
}

// Looks at direct children only, in child order; a child without a cell component is passed over.
void Collect(engine::Object* parent, std::vector<engine::Ref<InventoryCell>>& out) {
  if (parent == nullptr) return;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    if (auto* cell = parent->Child(i).Get<InventoryCell>()) out.emplace_back(*cell);
  }
}

}  // namespace

void InventoryUI::OnCreate() {
  Instance = *this;
}

void InventoryUI::OnDestroy(engine::DestroyReason /*reason*/) {
  // Only the registered bag clears the reference, so the end of an older one leaves a newer one
  // registered.
  if (Instance == this) Instance = {};
}

void InventoryUI::OnStart() {
  CollectCells();
  // The cells of a closed window have not started yet: what they are authored to hold goes in now, so the
  // hotbar shows it from the first frame.
  for (auto* list : {&allCells, &cells}) {
    for (auto& cell : *list) {
      if (!cell) continue;
      cell->SpawnItem();
      cell->UpdateCell();
    }
  }
  UpdateMouseSprite();
  if (backDrop) backDrop->SetActive(false);
}

void InventoryUI::OnUpdate() {
  // A stack left on the cursor after a release follows the mouse, so it is plain what the next press puts down.
  engine::Vec2 mouse = engine::Input::Get().MousePosition();
  if (mouse != lastMouse_ && HoldingItem()) UpdateMouseItemSprite(mouse);
  lastMouse_ = mouse;
}

void InventoryUI::CollectCells() {
  // Cleared first so that a repeated call lists no cell twice. The order of the two calls below
  // decides which stacks are topped up and drained first: the bag's before the hotkeys'.
  cells.clear();
  Collect(inventoryParent.TryGet(), cells);
  Collect(hotkeysTransform.TryGet(), cells);
}

// --- adding ---

int32_t InventoryUI::AddItemToInventory(const InventoryItem& item) {
  // A private copy whose amount counts down to what is still unplaced; the caller's item stays as
  // it was.
  ItemStack c = NewStack(item, item.amount);
  int32_t wanted = c->amount;
  UiSfx::PlayPickup();
  if (auto* achievements = AchievementManager::Instance.TryGet())
    achievements->PickupItem(item.id, [this](int id) { return HasItem(id, 1); });
  InventoryCell* empty = nullptr;
  for (auto& ref : cells) {
    InventoryCell* cell = ref.TryGet();
    if (cell == nullptr || c->amount <= 0) continue;
    InventoryItem* stack = cell->currentItem.get();
    if (stack == nullptr) {
      // Only remembered, not filled yet: a later cell may still hold a stack of this item with
      // room.
      if (empty == nullptr) empty = cell;
      continue;
    }
    if (stack->id != c->id || !stack->stackable) continue;
    // With a max of 64, a stack of 60 and 10 coming in, 4 merge here and 6 go on to the next
    // cells.
    int32_t added = std::min(c->amount, RoomFor(*stack, *c));
    if (added <= 0) continue;
    stack->amount += added;
    c->amount -= added;
    cell->UpdateCell();
  }
  if (c->amount > 0 && empty != nullptr) {
    empty->SetStack(std::move(c));
    // The move left c null; a stack of 0 lets the count below read that nothing is left.
    c = NewStack(item, 0);
    engine::log::Debug("added to available cell");
  }
  int32_t left = c->amount;
  int32_t taken = wanted - left;
  if (taken > 0) {
    if (UiEvents::Instance) UiEvents::Instance->AddPickup(*NewStack(item, taken));
    engine::log::Debug("picked up {} x{}", item.name, taken);
  }
  if (hotbar) hotbar->UpdateHotbar(-1);
  // What the bag cannot hold goes back into the world rather than vanishing.
  if (left > 0) DropItemIntoWorld(*NewStack(item, left));
  // The boat's map may have come in.
  if (auto* boat = Boat::Instance.TryGet()) boat->CheckForMap();
  return left;
}

int32_t InventoryUI::AddItemToInventory(int32_t cellId, const InventoryItem& item) {
  InventoryCell* match = nullptr;
  // The walk does not stop at a match, so of several cells with the same id the last one is used.
  // The stack goes in whole, without merging or topping up others.
  for (auto& ref : allCells) {
    if (ref && ref->cellId == cellId) match = ref.TryGet();
  }
  // An unknown cell also returns 0, so the result does not tell whether the item was placed.
  if (match == nullptr) return 0;
  match->SetStack(NewStack(item, item.amount));
  if (UiEvents::Instance) UiEvents::Instance->CheckProcessedItem(item.id);
  if (hotbar) hotbar->UpdateHotbar(-1);
  return 0;
}

void InventoryUI::AddGoldsItem(int32_t n) {
  const InventoryItem* coin = ItemManager::Instance ? ItemManager::Instance->GetItemByName(kCoin) : nullptr;
  if (coin == nullptr) return;
  // A copy carries the amount: the definition stays as the table made it.
  AddItemToInventory(InventoryItem::Of(*coin, n));
}

int32_t InventoryUI::GetMoney() const {
  int32_t sum = 0;
  for (const auto& cell : cells) {
    // Coins are counted by name, while UseMoney takes them by the id of the definition found under
    // that name.
    if (cell && cell->currentItem && cell->currentItem->name == kCoin) sum += cell->currentItem->amount;
  }
  return sum;
}

void InventoryUI::UseMoney(int32_t amount) {
  const InventoryItem* coin = ItemManager::Instance ? ItemManager::Instance->GetItemByName(kCoin) : nullptr;
  if (coin == nullptr) return;
  Consume(coin->id, amount);
  AfterConsume();
}

// --- counting and taking ---

bool InventoryUI::HasItem(int32_t id, int32_t amount) const {
  int32_t sum = 0;
  for (const auto& cell : cells) {
    // Stops once enough is found. An amount of 0 or less is met even by an empty bag.
    if (sum >= amount) break;
    if (cell && cell->currentItem && cell->currentItem->id == id) sum += cell->currentItem->amount;
  }
  return sum >= amount;
}

bool InventoryUI::CanRepair(std::span<const CraftRequirement> requirements) const {
  return std::all_of(requirements.begin(), requirements.end(),
                     [this](const CraftRequirement& r) { return r.item != nullptr && HasItem(r.item->id, r.amount); });
}

bool InventoryUI::Repair(std::span<const CraftRequirement> requirements) {
  // A passed check also means that no r.item is null, which the loop below relies on. An empty
  // list passes and takes nothing.
  if (!CanRepair(requirements)) return false;
  for (const CraftRequirement& r : requirements) Consume(r.item->id, r.amount);
  AfterConsume();
  return true;
}

void InventoryUI::RemoveItem(int32_t id, int32_t amount) {
  Consume(id, amount);
  AfterConsume();
}

// Leaves the hotbar to AfterConsume, so a cost of several items refreshes it once, after the last
// one is taken.
void InventoryUI::Consume(int32_t id, int32_t amount) {
  int32_t rest = amount;
  for (auto& ref : cells) {
    if (rest <= 0) break;
    InventoryCell* cell = ref.TryGet();
    if (cell == nullptr || !cell->currentItem || cell->currentItem->id != id) continue;
    InventoryItem& stack = *cell->currentItem;
    // Taking 70 from stacks of 64 and 20 removes the first, leaving 6 to take, and cuts the second
    // to 14. A stack equal to the rest is removed, not kept with amount 0.
    if (stack.amount > rest) {
      stack.amount -= rest;
      rest = 0;
      cell->UpdateCell();
      if (stack.name == kCoin) engine::log::Debug("taking money");
    } else {
      rest -= stack.amount;
      if (stack.name == kCoin) engine::log::Debug("removing money");
      // Comes last because stack refers to the object this cell holds and may not outlive the
      // removal.
      cell->RemoveItem();
    }
  }
}

void InventoryUI::AfterConsume() {
  // The held stack may be gone or smaller: the hotbar and the hand follow.
  if (hotbar) hotbar->UpdateHotbar(-1);
}

bool InventoryUI::IsInventoryFull() const {
  // A null reference does not count as an empty cell, so a bag without any cells reads as full.
  return std::none_of(cells.begin(), cells.end(), [](const auto& cell) { return cell && !cell->currentItem; });
}

bool InventoryUI::CanPickup(const InventoryItem* item) const {
  if (item == nullptr) return false;
  if (!IsInventoryFull()) return true;
  int32_t rest = item->amount;
  for (const auto& cell : cells) {
    if (!cell || !cell->currentItem) continue;
    // With no empty cell, the whole amount must fit into started stacks: 10 against rooms of 4 and
    // 6 leaves 6, then 0, and fits.
    rest -= RoomFor(*cell->currentItem, *item);
    if (rest < 1) return true;
  }
  return false;
}

void InventoryUI::CheckInventoryAlmostFull() {
  int empty = 0;
  for (const auto& cell : cells) {
    if (cell && !cell->currentItem && ++empty >= kEmptyCellsCounted) break;
  }
  if (empty == 1) CooldownPickup();
}

void InventoryUI::CooldownPickup() {
  pickupCooldown = true;
  // Without this, the reset still pending from an earlier call would end the new hold too soon.
  CancelInvoke(&InventoryUI::ResetCooldown);
  // From milliseconds to seconds: a ping of 80 holds for 2 * 80 / 1000 = 0.16 s.
  Invoke(&InventoryUI::ResetCooldown, kCooldownPings * MeasuredPingMs() / 1000);
}

// --- crafting ---

bool InventoryUI::IsCraftable(const InventoryItem& item) const {
  // Has to come first, since requirements is dereferenced right after.
  if (!item.HasRecipe()) return false;
  return std::all_of(item.requirements->begin(), item.requirements->end(),
                     [this](const CraftRequirement& r) { return r.item != nullptr && HasItem(r.item->id, r.amount); });
}

void InventoryUI::CraftItem(const InventoryItem& item) {
  // An empty cursor takes any batch; otherwise it must hold the same item with room for all of it.
  // At 60 of max 64, a batch of 4 fits and one of 5 does not.
  bool cursorTakes = !currentMouseItem || (currentMouseItem->id == item.id &&
                                           currentMouseItem->max >= currentMouseItem->amount + item.craftAmount);
  // Both conditions are settled before anything is consumed, so a refused craft costs no
  // materials.
  if (!IsCraftable(item) || !cursorTakes) {
    if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, kMissingMaterials, kToastSeconds);
    return;
  }
  for (const CraftRequirement& r : *item.requirements) Consume(r.item->id, r.amount);
  AfterConsume();
  if (CraftingUi) CraftingUi->UpdateCraftables();
  if (currentMouseItem) {
    currentMouseItem->amount += item.craftAmount;
  } else {
    currentMouseItem = NewStack(item, item.craftAmount);
  }
  if (UiEvents::Instance) UiEvents::Instance->CheckNewUnlocks(item.id, true);
  UpdateMouseSprite();
  if (auto* achievements = AchievementManager::Instance.TryGet())
    achievements->ItemCrafted(item.name, item.craftAmount);
  engine::log::Debug("crafted {} x{}", item.name, item.craftAmount);
}

// --- the cursor ---

void InventoryUI::PickupItem(ItemStack stack) {
  if (hotbar) hotbar->UpdateHotbar(-1);
  currentMouseItem = std::move(stack);
  UpdateMouseSprite();
}

void InventoryUI::PlaceItem(ItemStack stack) {
  if (hotbar) hotbar->UpdateHotbar(-1);
  currentMouseItem = std::move(stack);
  UpdateMouseSprite();
  // Unlike PickupItem, this also has the boat look for its map, which may be the stack just put
  // down.
  if (auto* boat = Boat::Instance.TryGet()) boat->CheckForMap();
}

void InventoryUI::UpdateMouseSprite() {
  if (mouseItemSprite) {
    if (currentMouseItem) {
      mouseItemSprite->sprite = ItemIcons::Current().Of(*currentMouseItem);
      mouseItemSprite->color = engine::ui::Color(1);
    } else {
      mouseItemSprite->sprite = {};
      // With nothing held the icon is hidden through alpha 0; its object stays active.
      mouseItemSprite->color = engine::ui::Color(1, 1, 1, 0);
    }
  }
  if (mouseItemText) mouseItemText->text = currentMouseItem ? currentMouseItem->GetAmount() : std::string();
  // Moving stacks by cursor changes what the bag holds, and so what the side window can offer.
  if (CraftingUi) CraftingUi->UpdateCraftables();
}

void InventoryUI::UpdateMouseItemSprite(engine::Vec2 pixels) {
  if (!mouseItemSprite) return;
  auto& rect = engine::ui::RectTransform::Of(mouseItemSprite->GetObject());
  // The anchored position is relative to the parent, so the pixel is converted into the parent's
  // space first.
  if (auto* parent = rect.ParentRect()) rect.anchoredPosition = parent->ScreenToLocal(pixels);
}

void InventoryUI::DropItem(const engine::ui::PointerEventData* e) {
  if (!currentMouseItem) return;
  if (hotbar) hotbar->UpdateHotbar(-1);
  ItemStack dropped;
  if (e != nullptr) {
    // Right-clicking with 12 held throws 1 and keeps 11; other buttons throw all 12. With nothing
    // left the cursor becomes null, which HoldingItem tests for.
    int32_t n = e->pointerId == engine::kMouseRight ? 1 : currentMouseItem->amount;
    dropped = NewStack(*currentMouseItem, n);
    int32_t rest = currentMouseItem->amount - n;
    currentMouseItem = rest > 0 ? NewStack(*currentMouseItem, rest) : nullptr;
  } else {
    dropped = std::move(currentMouseItem);
    currentMouseItem.reset();
  }
  DropItemIntoWorld(*dropped);
  UpdateMouseSprite();
}

void InventoryUI::DropItemIntoWorld(const InventoryItem& item) {
  if (item.amount <= 0) return;
  engine::log::Debug("dropping {} x{}", item.name, item.amount);
  // The host spawns the pickup and echoes it to every peer.
  ClientSend::DropItem(item.id, item.amount);
}

// --- the window ---

bool InventoryUI::IsOpen() const {
  return backDrop && backDrop->ActiveSelf();
}

void InventoryUI::ToggleInventory() {
  if (!backDrop) return;
  backDrop->SetActive(!backDrop->ActiveSelf());
  // Read after the switch, so this branch is the bag that has just opened.
  if (IsOpen()) {
    InventoryStats::Refresh();
    return;
  }
  if (HoldingItem()) DropItem(nullptr);
}

void InventoryUI::ShowView(int view) {
  HideView();
  // HideView has already run, so a view outside 0 to 6, or one with no panel, ends with no window
  // shown.
  if (view < 0 || view >= kViews || !craftingPanels[static_cast<size_t>(view)]) return;
  CraftingUi = craftingPanels[static_cast<size_t>(view)];
  CraftingUi->GetObject().SetActive(true);
  // While hidden, the window got none of the updates sent through CraftingUi, so its cells may be
  // out of date.
  CraftingUi->UpdateCraftables();
}

void InventoryUI::HideView() {
  if (CraftingUi) CraftingUi->GetObject().SetActive(false);
  CraftingUi = {};
  // The tooltip may still describe a cell of the window just hidden.
  if (ItemInfo::Instance) ItemInfo::Instance->SetText("", engine::Vec2(0), false);
}

void InventoryUI::RefreshArmor() {
  if (!PlayerStatus::Instance) return;
  for (auto& cell : armorCells) {
    // Empty cells are skipped: this puts pieces on but takes none off.
    if (cell && cell->currentItem) PlayerStatus::Instance->UpdateArmor(cell->curIndex, cell->currentItem->id);
  }
}

}  // namespace borl
