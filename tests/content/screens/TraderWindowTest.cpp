// The trade window of the match played with the mouse: talking to a trader opens it with the bag, a buy row
// with exactly its price in coins buys and then dims, a full bag refuses a buy and keeps the coins, a sale pays
// and coins that find no room fall into the world, the sell tab, and that opening it while the bag is open
// toggles the bag shut.
#include <gtest/gtest.h>

#include <string>

#include "content/screens/inventory/InventoryWindow.h"
#include "content/screens/trader/TraderWindow.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFixture.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "items/trading/TradeUi.h"
#include "items/trading/TraderInteract.h"
#include "items/trading/TraderUI.h"
#include "player/panel/OtherInput.h"

namespace borl {
namespace {

using Trade = WoodmanTrades::Trade;

const InventoryItem& Item(const char* name) {
  return ItemTable::Get().Named(name);
}

class TraderWindow : public test::UiTest {
 protected:
  InventoryUI* bag = nullptr;
  OtherInput* panels = nullptr;
  TraderInteract* trader = nullptr;

  void SetUp() override {
    UiTest::SetUp();
    engine::Object::Create("ItemManager").Add<ItemManager>();
    auto& canvas = MakeCanvas();
    // Built inside a template, as the match builds it: the hidden window's hooks wait for its activation.
    engine::Object::Instantiate(
        [this](engine::Object& windows) {
          engine::ui::RectTransform::Of(windows).Fill();
          bag = &content::BuildInventoryWindow(windows);
        },
        engine::Vec3(0), engine::kIdentity, &canvas.GetObject());
    panels = &engine::Object::Create("Panels").Add<OtherInput>();
    panels->inventoryUi = bag->backDrop;
    trader = &engine::Object::Create("Trader").Add<TraderInteract>();
    trader->type = WoodmanBehaviour::WoodmanType::Archer;
    trader->buy = {{&Item("Wood Bow"), 24, 1}, {&Item("Flint Arrow"), 8, 10}};
    trader->sell = {{&Item("Wood"), 6, 10}};
    Step();
  }

  TraderUI& Window() { return *TraderUI::Instance; }
  std::vector<TradeUi*> Rows() {
    std::vector<TradeUi*> rows;
    for (auto* row : Window().listParent->GetAllInChildren<TradeUi>()) rows.push_back(row);
    return rows;
  }
  void Press(TradeUi& row) { Click(engine::ui::RectTransform::Of(*row.button).ScreenCenter()); }
  void Fill(int cells, const char* name, int amount) {
    for (int i = 0; i < cells; ++i) bag->cells.at(static_cast<size_t>(i))->SetStack(NewStack(Item(name), amount));
  }
  int32_t Count(const char* name) {
    int32_t n = 0;
    for (auto& cell : bag->cells) {
      if (cell->currentItem && cell->currentItem->name == name) n += cell->currentItem->amount;
    }
    return n;
  }
};

TEST_F(TraderWindow, TalkingOpensItWithTheBagAndExactlyThePriceBuysOnce) {
  bag->AddGoldsItem(24);
  trader->Interact();
  Step(2);
  ASSERT_TRUE(Window().IsShown());
  EXPECT_TRUE(bag->IsOpen());
  EXPECT_TRUE(panels->OtherUiActive()) << "the window holds the player's input";
  ASSERT_TRUE(Window().title);
  EXPECT_EQ(Window().title->text, "弓箭商人");
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(rows[0]->Name && rows[0]->price && rows[0]->buyText);
  EXPECT_EQ(rows[0]->Name->text, Item("Wood Bow").showName + " (x1)");
  EXPECT_EQ(rows[0]->price->text, "24");
  EXPECT_EQ(rows[0]->buyText->text, "购买");
  EXPECT_FALSE(rows[0]->overlay->ActiveSelf());
  EXPECT_FALSE(rows[1]->overlay->ActiveSelf());

  Press(*rows[0]);
  EXPECT_EQ(Count("Wood Bow"), 1);
  EXPECT_EQ(bag->GetMoney(), 0);
  EXPECT_TRUE(rows[0]->overlay->ActiveSelf()) << "the used row dims once the coins are gone";
  EXPECT_FALSE(rows[1]->overlay->ActiveSelf()) << "other rows are not refreshed";
  Press(*rows[0]);
  EXPECT_EQ(Count("Wood Bow"), 1) << "no coins, no bow";

  // Talking again while it is shown changes nothing.
  trader->buy = {{&Item("Rope"), 5, 2}};
  trader->Interact();
  Step();
  EXPECT_EQ(Rows().size(), 2u);
}

TEST_F(TraderWindow, AFullBagRefusesABuyAndKeepsItsCoins) {
  Fill(static_cast<int>(bag->cells.size()) - 1, "Wood Sword", 1);
  bag->AddGoldsItem(100);
  trader->Interact();
  Step(2);
  Press(*Rows()[0]);
  EXPECT_EQ(Count("Wood Bow"), 0);
  EXPECT_EQ(bag->GetMoney(), 100);
}

TEST_F(TraderWindow, ASalePaysAndCoinsWithoutRoomFallIntoTheWorld) {
  Fill(static_cast<int>(bag->cells.size()) - 1, "Wood Sword", 1);
  bag->cells.back()->SetStack(NewStack(Item("Wood"), 25));
  trader->Interact();
  Step(2);
  Click(engine::ui::RectTransform::Of(Window().sellTab->GetObject()).ScreenCenter());
  Step();  // the new rows are laid out
  EXPECT_FALSE(Window().buying);
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->buyText->text, "卖出");
  EXPECT_EQ(rows[0]->price->text, "6");

  Press(*rows[0]);
  EXPECT_EQ(Count("Wood"), 15);
  EXPECT_EQ(bag->GetMoney(), 0) << "no cell was free for the coins";
  bool dropped = false;
  for (const auto& line : LogLines()) dropped = dropped || line.find("dropping Coin x6") != std::string::npos;
  EXPECT_TRUE(dropped) << "the coins were asked to fall into the world";
  EXPECT_FALSE(rows[0]->overlay->ActiveSelf()) << "ten more wood are still there to sell";
  Press(*rows[0]);
  EXPECT_TRUE(rows[0]->overlay->ActiveSelf());
}

TEST_F(TraderWindow, TheWindowGoesWhenSomethingElseClosesTheBagBesideIt) {
  trader->Interact();
  Step(2);
  ASSERT_TRUE(Window().IsShown());
  panels->ToggleInventory(OtherInput::CraftingState::Inventory);  // as a death closes the bag
  Step();
  EXPECT_FALSE(bag->IsOpen());
  EXPECT_FALSE(Window().IsShown());
  EXPECT_FALSE(panels->OtherUiActive()) << "the keys are free again";
}

TEST_F(TraderWindow, OpeningItWhileTheBagIsOpenTogglesTheBagAndClosingTogglesItBack) {
  panels->ToggleInventory(OtherInput::CraftingState::Inventory);
  ASSERT_TRUE(bag->IsOpen());
  trader->Interact();
  Step(2);
  EXPECT_TRUE(Window().IsShown());
  EXPECT_FALSE(bag->IsOpen());
  Step(3);
  EXPECT_TRUE(Window().IsShown()) << "it stays while its own toggle closed the bag";
  Window().Hide();
  Step();
  EXPECT_FALSE(Window().IsShown());
  EXPECT_TRUE(bag->IsOpen());
}

}  // namespace
}  // namespace borl
