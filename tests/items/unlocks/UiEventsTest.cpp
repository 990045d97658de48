// Discovery of recipes from what the player has owned and the stations it has, with the shipped item and recipe
// tables; the pop-up queue's spacing; the notice rows; and the "new" marker of crafting cells.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryCell.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "items/unlocks/UiEvents.h"
#include "items/unlocks/UnlockNotices.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::Object;

// Drives UiEvents with the shipped items and follows what it unlocks and what it shows. Owning an
// item hard-unlocks it, and each newly owned item or station can soft-unlock recipes whose
// requirements are now met. Pick-ups also add a notice row, and unlocks put pop-ups in a queue
// that is worked off over time, so the tests move the clock with Step and Advance. The restore
// path changes the same unlock state but must leave rows and pop-ups empty.
int32_t Id(const char* name) {
  return ItemTable::Get().Named(name).id;
}

// Stands in for the notice prefab. The left padding of 12 is the resting place that a row slides
// to, and the slide test checks for this number, so change both together.
void Row(Object& o) {
  o.Add<engine::ui::RowLayout>().padding.left = 12;
  auto& notice = o.Add<ItemPickedupUI>();
  notice.icon = o.AddChild("Icon").Add<engine::ui::Image>();
  notice.item = o.AddChild("Text").Add<engine::ui::Text>();
}

void Popup(Object& o) {
  o.Add<engine::ui::RowLayout>().padding.top = 6;
  auto& popup = o.Add<ItemUnlcokedUI>();
  popup.item = o.AddChild("Text").Add<engine::ui::Text>();
}

class UiEventsTest : public test::EngineTest {
 protected:
  UiEvents* events = nullptr;
  Object* rows = nullptr;
  Object* popups = nullptr;

  // The ItemManager is created before UiEvents, and both prefabs and both parents are set before
  // the first Step, so the first frame already finds everything in place.
  void SetUp() override {
    EngineTest::SetUp();
    Object::Create("ItemManager").Add<ItemManager>();
    Object& root = Object::Create("Notices");
    rows = &root.AddChild("Rows");
    popups = &root.AddChild("Popups");
    events = &root.Add<UiEvents>();
    events->pickupPrefab = Row;
    events->pickupParent = *rows;
    events->unlockPrefab = Popup;
    events->unlockParent = *popups;
    Step();
  }

  /// The texts of the pop-ups shown so far, the newest first.
  std::vector<std::string> PopupTexts() const {
    std::vector<std::string> out;
    for (size_t i = 0; i < popups->ChildCount(); ++i) {
      if (auto* ui = popups->Child(i).Get<ItemUnlcokedUI>()) out.push_back(ui->item->text);
    }
    return out;
  }
  // Takes the route of a real pick-up, which also creates a notice row and pop-ups. Tests that
  // need silence call CheckProcessedItem instead.
  void Own(const char* name) { events->AddPickup(InventoryItem::Of(ItemTable::Get().Named(name), 1)); }
};

// Soft unlocked means the recipe is discovered, hard unlocked means the item has been owned. Wood
// becomes both at once, while the workbench is only discovered when wood and rock have both been
// owned.
TEST_F(UiEventsTest, OwningItemsRevealsTheRecipesTheyMakeAtTheirStation) {
  EXPECT_FALSE(events->IsSoftUnlocked(Id("Workbench")));
  Own("Wood");
  EXPECT_TRUE(events->IsHardUnlocked(Id("Wood")));
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Wood")));
  EXPECT_FALSE(events->IsSoftUnlocked(Id("Workbench"))) << "it needs rock too";
  Own("Rock");
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Workbench")));
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Campfire")));
  EXPECT_FALSE(events->IsHardUnlocked(Id("Workbench"))) << "discovered is not owned";

  // Wood alone makes floors, but only once a workbench is there.
  EXPECT_FALSE(events->IsSoftUnlocked(Id("Wood Floor")));
  // A new station must re-examine the items already owned: nothing is picked up between the check
  // above and the ones below, yet floor and furnace appear.
  events->StationUnlock(Id("Workbench"), false);
  EXPECT_TRUE(events->IsStationUnlocked(Id("Workbench")));
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Wood Floor")));
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Furnace")));
  EXPECT_FALSE(events->IsSoftUnlocked(Id("Wood Axe"))) << "flint is not owned";
}

TEST_F(UiEventsTest, AFirstRequirementAloneRevealsTheRecipesThatAskOnlyForIt) {
  // The workbench is registered first, so that its absence cannot be what keeps a recipe hidden in
  // the checks below.
  events->StationUnlock(Id("Workbench"), false);
  events->PlaceInInventory(InventoryItem::Of(ItemTable::Get().Named("Wolfskin"), 1));
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Wolf Helmet")));
  EXPECT_FALSE(events->IsSoftUnlocked(Id("Rope"))) << "rope wants all its leather";

  std::vector<CraftRequirement> none;
  // An empty requirement list must give false. A plain loop over the requirements would find
  // nothing unmet and reveal the recipe.
  EXPECT_FALSE(events->CanUnlock(none, true));
}

TEST_F(UiEventsTest, PopUpsComeOneAtATimeTwoSecondsApart) {
  auto shown = [](const char* name) { return "解锁 " + ItemTable::Get().Named(name).showName; };
  Own("Wood");
  EXPECT_EQ(PopupTexts(), (std::vector<std::string>{shown("Wood")}));
  // Rock shows at once, as nothing waits; the two recipes it completes wait their turns.
  Own("Rock");
  EXPECT_EQ(PopupTexts(), (std::vector<std::string>{shown("Rock"), shown("Wood")}));
  // Workbench and Campfire wait here in the order in which they will be shown.
  EXPECT_EQ(events->idsToUnlock.size(), 2u);
  // The two advances bracket the moment of release: at 0.1 s before the spacing is over both ids
  // still wait, and at 0.1 s after it exactly one has left.
  Advance(UiEvents::kUnlockSpacing - 0.1f);
  EXPECT_EQ(events->idsToUnlock.size(), 2u);
  Advance(0.2f);
  ASSERT_EQ(events->idsToUnlock.size(), 1u);
  EXPECT_EQ(PopupTexts().front(), shown("Workbench"));
  Advance(UiEvents::kUnlockSpacing);
  EXPECT_TRUE(events->idsToUnlock.empty());
  EXPECT_EQ(PopupTexts().front(), shown("Campfire"));
  // The Campfire pop-up came during the previous advance, so this one also shows that a pop-up is
  // gone about one spacing after it appears.
  Advance(UiEvents::kUnlockSpacing);
  EXPECT_TRUE(PopupTexts().empty()) << "every pop-up fades away";
}

TEST_F(UiEventsTest, RestoredItemsAndAStationFromASaveUnlockSilently) {
  events->CheckProcessedItem(Id("Wood"));
  events->CheckProcessedItem(Id("Rock"));
  events->StationUnlock(Id("Workbench"), false);
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Workbench")));
  EXPECT_TRUE(events->IsSoftUnlocked(Id("Wood Floor")));
  EXPECT_TRUE(events->idsToUnlock.empty());
  // One frame passes before the counts are read, so that a row or pop-up made with a delay would
  // be caught as well.
  Step();
  EXPECT_EQ(popups->ChildCount(), 0u);
  EXPECT_EQ(rows->ChildCount(), 0u);
}

TEST_F(UiEventsTest, NoticeRowsSayWhatCameInAndSlideFromTheLeft) {
  Own("Wood");
  // An amount of 0 stands for a pick-up that found no room, and its row shows the bag-full text
  // instead of "0x" and a name.
  events->AddPickup(InventoryItem::Of(ItemTable::Get().Named("Rock"), 0));
  ASSERT_EQ(rows->ChildCount(), 2u);
  auto* newest = rows->Child(0).Get<ItemPickedupUI>();
  auto* older = rows->Child(1).Get<ItemPickedupUI>();
  EXPECT_EQ(newest->item->text, ItemPickedupUI::kBagFullText);
  EXPECT_EQ(older->item->text, "1x " + ItemTable::Get().Named("Wood").showName);
  // Read before any time passes, while the row is still at its starting padding. One second later
  // it must be within 1 of the resting 12.
  EXPECT_FLOAT_EQ(newest->layout->padding.left, ItemPickedupUI::kStartPad);
  Advance(1);
  EXPECT_NEAR(newest->layout->padding.left, 12, 1);

  const Powerup& jetpack = *PowerupTable::Get().Find("Jetpack");
  events->AddPowerup(jetpack);
  EXPECT_EQ(rows->Child(0).Get<ItemPickedupUI>()->item->text,
            jetpack.showName + "\n<size=22>" + jetpack.description + "</size>");
  // The wait is one full row lifetime counted from the powerup row, the youngest, so the older
  // rows are gone by then too. The fade times are read from newest before the rows disappear; the
  // pointer must not be used afterwards.
  Advance(newest->fadeStart + newest->fadeTime + 0.1f);
  EXPECT_EQ(rows->ChildCount(), 0u);
}

TEST_F(UiEventsTest, TheNewMarkerStaysAwayOncePassedOver) {
  auto marked = [this](const char* name) {
    Object& cellObject = Object::Create(std::string("Cell ") + name);
    auto& cell = cellObject.Add<InventoryCell>();
    cell.currentItem = NewStack(ItemTable::Get().Named(name), 1);
    Object& marker = cellObject.AddChild("Marker");
    marker.Add<UnlockedAlert>().cell = cell;
    // The Ref is taken before the Step because a marker for a cleared item is destroyed during it.
    // The Ref then tests false, where a plain pointer would dangle.
    engine::Ref<Object> ref(marker);
    Step();
    return ref;
  };
  auto first = marked("Workbench");
  ASSERT_TRUE(first);
  float s = first->transform().LocalScale().x;
  EXPECT_GE(s, UnlockedAlert::kMinScale - 0.01f);
  EXPECT_LE(s, UnlockedAlert::kMinScale + UnlockedAlert::kPulse + 0.01f);
  engine::ui::PointerEventData e;
  first->Get<UnlockedAlert>()->OnPointerEnter(e);
  Step();
  EXPECT_FALSE(first);
  EXPECT_TRUE(events->IsAlertCleared(Id("Workbench")));
  auto again = marked("Workbench");
  EXPECT_FALSE(again) << "a cleared item shows no marker in a new list";
  // The counterpart to the check above: clearing is kept per item id, so another item still gets
  // its marker.
  EXPECT_TRUE(marked("Campfire"));
}

}  // namespace
}  // namespace borl
