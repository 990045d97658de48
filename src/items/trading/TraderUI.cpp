/*
 * Runs the trade window from the moment a trader hands over its lists. SetTrades stores both
 * lists, fills the rows and then calls Show; the tab handlers flip `buying` and fill again. Show
 * and Hide send the same toggle to the inventory panel, and OnUpdate watches the bag so that the
 * window follows when the bag is closed elsewhere.
 */
#include "items/trading/TraderUI.h"

#include <utility>

#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "items/inventory/InventoryUI.h"
#include "items/trading/TradeUi.h"
#include "player/panel/OtherInput.h"

namespace borl {

void TraderUI::OnCreate() {
  Instance = *this;
}

void TraderUI::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance.TryGet() == this) Instance.Reset();
}

bool TraderUI::IsShown() const {
  return root && root->ActiveSelf();
}

void TraderUI::SetTrades(std::vector<WoodmanTrades::Trade> buyList, std::vector<WoodmanTrades::Trade> sellList,
                         WoodmanBehaviour::WoodmanType type) {
  if (IsShown()) return;
  buy = std::move(buyList);
  sell = std::move(sellList);
  const auto& names = WoodmanBehaviour::WoodmanName();
  auto found = names.find(type);
  // A type without a name blanks the title, so the previous trader's name does not stay.
  if (title) title->text = found != names.end() ? found->second : std::string();
  buying = true;
  FillTrades();
  Show();
}

void TraderUI::Show() {
  // Toggled before the bag is asked, so that withBag_ records the state the toggle leaves behind.
  if (auto* panels = OtherInput::Instance.TryGet()) panels->ToggleInventory(OtherInput::CraftingState::Inventory);
  // The window takes the place of the crafting window beside the bag.
  auto* bag = InventoryUI::Instance.TryGet();
  withBag_ = bag != nullptr && bag->IsOpen();
  // Relies on IsOpen staying true after HideView; otherwise OnUpdate would close the window on its
  // next run.
  if (withBag_) bag->HideView();
  if (root) root->SetActive(true);
}

void TraderUI::OnUpdate() {
  if (!withBag_ || !IsShown()) return;
  auto* bag = InventoryUI::Instance.TryGet();
  if (bag != nullptr && bag->IsOpen()) return;
  // Hide is not used here: it would toggle the panel again although the bag is already closed.
  withBag_ = false;
  root->SetActive(false);
}

void TraderUI::Hide() {
  withBag_ = false;
  if (root) root->SetActive(false);
  if (auto* panels = OtherInput::Instance.TryGet()) panels->ToggleInventory(OtherInput::CraftingState::Inventory);
}

void TraderUI::OpenBuy() {
  buying = true;
  FillTrades();
}

void TraderUI::OpenSell() {
  buying = false;
  FillTrades();
}

void TraderUI::FillTrades() {
  if (buyTab && buyTab->IsOn() != buying) buyTab->SetIsOnWithoutNotify(buying);
  // Equal values mean the sell tab is wrong, since it must show the opposite of `buying`.
  if (sellTab && sellTab->IsOn() == buying) sellTab->SetIsOnWithoutNotify(!buying);
  if (!listParent) return;
  // Three rows are visited as 2, 1, 0; the test comes before the decrement, so the body never sees
  // a wrapped index.
  for (size_t i = listParent->ChildCount(); i-- > 0;) {
    engine::Object& row = listParent->Child(i);
    // Out of the layout at once; gone at the end of the frame, as a press on a tab may still be running.
    row.SetActive(false);
    row.Destroy();
  }
  if (!tradePrefab) return;
  for (const WoodmanTrades::Trade& trade : buying ? buy : sell) {
    engine::Object& row =
        engine::Object::Instantiate(tradePrefab, glm::vec3(0), engine::kIdentity, listParent.TryGet());
    if (auto* ui = row.Get<TradeUi>()) ui->SetTrade(trade, buying);
  }
}

}  // namespace borl
