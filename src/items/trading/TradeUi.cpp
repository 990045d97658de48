/*
 * Shows one offer and carries it out against the local bag. SetTrade stores the offer that the
 * other methods read, and CanTrade is the one test behind both the dimming and BuySell, so the two
 * follow the same rule.
 */
#include "items/trading/TradeUi.h"

#include <string>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemManager.h"

namespace borl {
namespace {

constexpr const char* kBuyLabel = "购买";
constexpr const char* kSellLabel = "卖出";
constexpr const char* kCoinName = "Coin";

}  // namespace

void TradeUi::SetTrade(const WoodmanTrades::Trade& t, bool buyRow) {
  trade = t;
  buy = buyRow;
  std::string shown = trade.item != nullptr ? trade.item->showName : std::string();
  if (Name) Name->text = fmt::format("{0} (x{1})", shown, trade.amount);
  if (price) price->text = std::to_string(trade.price);
  if (buyText) buyText->text = buy ? kBuyLabel : kSellLabel;
  if (itemIcon && trade.item != nullptr) itemIcon->sprite = ItemIcons::Current().Of(*trade.item);
  UpdateOverlay();
}

bool TradeUi::CanTrade() const {
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag == nullptr || trade.item == nullptr) return false;
  // The price covers the whole amount: five items at a price of 20 cost 20, not 100.
  return buy ? bag->GetMoney() >= trade.price : bag->HasItem(trade.item->id, trade.amount);
}

void TradeUi::UpdateOverlay() {
  if (overlay) overlay->SetActive(!CanTrade());
}

void TradeUi::BuySell() {
  auto* bag = InventoryUI::Instance.TryGet();
  // The bag may have changed since the row was last drawn, so the test is made again here.
  if (bag == nullptr || trade.item == nullptr || !CanTrade()) return;
  if (buy) {
    InventoryItem goods = InventoryItem::Of(*trade.item, trade.amount);
    // Room is checked before paying, so a full bag costs no coins.
    if (!bag->CanPickup(&goods)) return;
    bag->UseMoney(trade.price);
    bag->AddItemToInventory(goods);
  } else {
    const InventoryItem* coin = ItemManager::Instance ? ItemManager::Instance->GetItemByName(kCoinName) : nullptr;
    // The coin is looked up before the goods are taken; otherwise they could leave the bag unpaid.
    if (coin == nullptr) return;
    bag->RemoveItem(trade.item->id, trade.amount);
    // Coins that find no room in the bag fall into the world at the player's feet.
    bag->AddItemToInventory(InventoryItem::Of(*coin, trade.price));
  }
  UpdateOverlay();
}

}  // namespace borl
