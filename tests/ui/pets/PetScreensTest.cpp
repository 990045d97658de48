// The pet screens as the game builds them: the lobby screen's first page, locked and top-level pets, equipping
// and feeding; the HUD panel's level text, notes and stepping through owned pets; and the food clock.
#include <gtest/gtest.h>

#include "content/screens/pets/PetScreens.h"
#include "engine/scene/Object.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/UIMenuPet.h"
#include "ui/pets/UIPetFood.h"
#include "ui/pets/UISwitchPet.h"

namespace borl {
namespace {

// These tests prepare the key-value store first, with owned pets, levels, food and the selection,
// and only then build a screen, because a screen takes its first state from there. They press the
// screen's own methods and check the store as well as the visible texts, since both must change
// together. The lobby screen has to be activated before it is stepped, while the match panel and
// the food clock only need the step. All of them hang under the one canvas made in SetUp.
class PetScreensTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ui = &engine::Object::Create("UI");
    ui->Add<engine::ui::Canvas>();
  }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
  // The unlock key is built from the pet's unlockIndex and not from its id, so the two numbers
  // must not be swapped. Ownership and level are separate entries, and the id must belong to a
  // real pet.
  void Own(int32_t id, int level) {
    const PetKind& pet = *PetKinds::ById(id);
    Store().SetInt(PetKinds::UnlockKey(pet.unlockIndex), 1);
    Store().SetInt(pet.levelKey, level);
  }
  int Level(int32_t id) { return Store().GetInt(PetKinds::ById(id)->levelKey); }
  int Food() { return Store().GetInt(PetKinds::kFoodKey); }

  UIMenuPet& OpenLobbyScreen() {
    UIMenuPet& menu = content::BuildPetScreen(*ui, {});
    menu.GetObject().SetActive(true);
    Step();
    return menu;
  }
  UISwitchPet& StartPanel() {
    UISwitchPet& panel = content::BuildPetPanel(*ui);
    Step();
    return panel;
  }
  static int ShownPage(const std::vector<engine::Ref<engine::Object>>& pages) {
    // Gives -1 when no page is active. If several were, the last would win, so this does not prove
    // that the others are hidden.
    int shown = -1;
    for (size_t p = 0; p < pages.size(); ++p) {
      if (pages[p]->ActiveSelf()) shown = static_cast<int>(p);
    }
    return shown;
  }
  static std::string State(UIMenuPet& menu) { return menu.PetText->GetInChildren<engine::ui::Text>(true)->text; }
  /// The note, once it has floated for a moment.
  std::string NoteAfterAFrame(UISwitchPet& panel) {
    // A note becomes visible only in the frame after the press that raised it. A hidden one reads
    // as empty, whatever text it still holds.
    Step();
    return panel.FoodText->GetObject().ActiveSelf() ? panel.FoodTextText->text : "";
  }

  engine::Object* ui = nullptr;
};

TEST_F(PetScreensTest, TheLobbyScreenOpensOnTheEquippedPetOrTheOneJustGranted) {
  struct Case {
    int selected;  // -1: absent
    int request;   // "FristPet"
    int page;
  };
  // A waiting request n opens page n - 1 and outranks the selection: with the Wolf selected,
  // request 1 still opens page 0. Once marked as taken it no longer counts, and the Wolf's page 3
  // returns. Without a selected pet the screen also opens on page 3.
  const Case cases[] = {{-1, 0, 3},
                        {PetKinds::kDave, 0, 1},
                        {PetKinds::kNoPet, 0, 3},
                        {PetKinds::kWolf, 1, 0},
                        {PetKinds::kWolf, PetKinds::kRequestTaken, 3}};
  for (const Case& c : cases) {
    Store().DeleteAll();
    // The -1 row leaves the key absent, which is a different state from storing that no pet is
    // wanted.
    if (c.selected >= 0) Store().SetInt(PetKinds::kSelectedKey, c.selected);
    Store().SetInt(PetKinds::kRequestKey, c.request);
    UIMenuPet& menu = OpenLobbyScreen();
    EXPECT_EQ(ShownPage(menu.PetSelect), c.page) << c.selected << " " << c.request;
    menu.GetObject().DestroyImmediate();
  }
}

TEST_F(PetScreensTest, LockedPetsHideTheirButtonsAndTopLevelPetsCannotBeFed) {
  Own(PetKinds::kWolf, PetKinds::kMaxLevel);
  // There is food in store, so the top level alone must be what disables the button.
  Store().SetInt(PetKinds::kFoodKey, 3);
  UIMenuPet& menu = OpenLobbyScreen();  // the Wolf page
  EXPECT_FALSE(menu.PetFoodButton->interactable);
  EXPECT_EQ(menu.PetFoodConsumeText->GetInChildren<engine::ui::Text>(true)->text, UIMenuPet::kTopLevel);
  EXPECT_EQ(menu.PetAbility->text,
            "附加属性:\n<color=#555555><size=20>速度</size></color><color=#FF7300><size=20> +20</size></color>");
  EXPECT_EQ(menu.PetNameLv->text, "狼<color=#FF7300>      LV.10</color>");
  EXPECT_FALSE(menu.IsHavePetText->ActiveSelf());

  // One step left goes from page 3 to page 2.
  menu.LeftButton();  // the Guardian, not owned
  EXPECT_TRUE(menu.IsHavePetText->ActiveSelf());
  EXPECT_FALSE(menu.PetFoodButton->GetObject().ActiveSelf());
  EXPECT_EQ(State(menu), UIMenuPet::kNotOwned);
  EXPECT_EQ(menu.PetAbility->text, " ");
  menu.RightButton();
  menu.RightButton();  // round to the Wyvern
  // The two steps right go from page 2 to 3 and then wrap round to 0.
  EXPECT_EQ(ShownPage(menu.PetSelect), 0);
}

TEST_F(PetScreensTest, EquippingAndFeedingInTheLobby) {
  // One level below the top, so a single feed reaches the limit and the next one meets it.
  Own(PetKinds::kWolf, 9);
  UIMenuPet& menu = OpenLobbyScreen();
  menu.EquipButton();
  EXPECT_EQ(PetKinds::Selected(), PetKinds::kWolf);
  EXPECT_EQ(menu.EquipPetText->text, UIMenuPet::kTakeOff);
  EXPECT_EQ(State(menu), UIMenuPet::kEquipped);

  menu.FeedButton();  // no food: only the note
  EXPECT_EQ(Level(PetKinds::kWolf), 9);
  EXPECT_TRUE(menu.isFoodUI);
  Step();
  EXPECT_TRUE(menu.FoodTextUI->GetObject().ActiveSelf());

  // The argument is not the amount: passing 1 raises the food from 0 to 5.
  menu.SetPetFood(1);
  EXPECT_EQ(Food(), 5);
  EXPECT_EQ(menu.PetFood->text, "宠物口粮 ×5");
  menu.FeedButton();
  menu.FeedButton();  // level 10 by now: the second changes nothing
  EXPECT_EQ(Level(PetKinds::kWolf), 10);
  // Two presses cost one portion, 5 to 4, because a feed refused at the top level must not consume
  // any.
  EXPECT_EQ(Food(), 4);

  menu.EquipButton();
  EXPECT_EQ(PetKinds::Selected(), PetKinds::kNoPet);
  EXPECT_EQ(menu.EquipPetText->text, UIMenuPet::kEquip);
}

TEST_F(PetScreensTest, EquippingByHandReplacesAPetWaitingFromTheSignIn) {
  Own(PetKinds::kWolf, 1);
  Store().SetInt(PetKinds::kRequestKey, 4);  // the Wolf, granted by the calendar
  UIMenuPet& menu = OpenLobbyScreen();
  menu.EquipButton();
  // The same button takes off the pet that it has just put on.
  menu.EquipButton();                // taken off again
  PetKinds::TakeOverEquipRequest();  // what the next match does
  // Equipping by hand has to clear the waiting request. If it were still there, taking it over
  // would select the Wolf again and undo the player's choice.
  EXPECT_EQ(PetKinds::Selected(), PetKinds::kNoPet);
}

TEST_F(PetScreensTest, FeedingInTheMatchRaisesTheLevelAndSaysWhyItCannot) {
  Own(PetKinds::kWyvern, 9);
  Store().SetInt(PetKinds::kSelectedKey, PetKinds::kWyvern);
  Store().SetInt(PetKinds::kFoodKey, 1);
  UISwitchPet& panel = StartPanel();
  // The match panel orders its pages differently from the lobby: the Wyvern is page 1 here and
  // page 0 there.
  EXPECT_EQ(ShownPage(panel.Selected), 1);
  panel.FeedButton(0);
  EXPECT_EQ(Level(PetKinds::kWyvern), 10);
  EXPECT_EQ(Food(), 0);
  EXPECT_EQ(panel.PetPropertyText->text,
            "等级                      LV 10\n力量                      +80\n攻击速度              +10");
  EXPECT_EQ(panel.PetFood->text, "宠物口粮×0");
  // This feed used the last portion and also reached level 10, so both reasons against another
  // feed now hold. The note names the level.
  EXPECT_EQ(NoteAfterAFrame(panel), UISwitchPet::kTopLevelNote);
}

TEST_F(PetScreensTest, TheMatchNoteNamesTheMissingFood) {
  // Dave is at the top level but not equipped. The note must follow the equipped Wyvern at level
  // 4, whose only obstacle is the missing food.
  Own(PetKinds::kDave, 10);
  Own(PetKinds::kWyvern, 4);
  Store().SetInt(PetKinds::kSelectedKey, PetKinds::kWyvern);
  UISwitchPet& panel = StartPanel();
  panel.FeedButton(0);
  EXPECT_EQ(Level(PetKinds::kWyvern), 4);
  EXPECT_EQ(NoteAfterAFrame(panel), UISwitchPet::kNoFoodNote);
}

TEST_F(PetScreensTest, WithOnlyTheWolfTheSwitchAlternatesWithNoPet) {
  Own(PetKinds::kWolf, 1);
  UISwitchPet& panel = StartPanel();
  EXPECT_EQ(ShownPage(panel.Selected), 0);
  // Entry 4 is the page for no pet and stays in the list beside the owned ones, which gives the
  // switch something to alternate with.
  EXPECT_EQ(panel.isUnLockPets, (std::vector<int>{0, 4}));
  // The Wolf's page is already showing at the start although nothing is selected, so the first
  // press selects the Wolf instead of moving past it.
  for (int32_t expected : {PetKinds::kWolf, PetKinds::kNoPet, PetKinds::kWolf}) {
    panel.SwitchPet();
    EXPECT_EQ(PetKinds::Selected(), expected);
    // On this panel a pet's page is its id minus one, and that holds for the no-pet id too.
    EXPECT_EQ(ShownPage(panel.Selected), expected - 1);
  }
}

TEST_F(PetScreensTest, WithNoPetOwnedTheFirstFeedPressSaysSo) {
  // Food is available, so the refusal can only come from having no pet, and the amount must stay
  // at 2.
  Store().SetInt(PetKinds::kFoodKey, 2);
  UISwitchPet& panel = StartPanel();
  EXPECT_FALSE(panel.FoodText->GetObject().ActiveSelf());  // the start floats no note
  EXPECT_EQ(panel.Selected[0]->GetInChildren<engine::ui::Text>(true)->text, UISwitchPet::kNoneOwnedPage);
  panel.FeedButton(0);
  EXPECT_EQ(Food(), 2);
  EXPECT_EQ(NoteAfterAFrame(panel), UISwitchPet::kNotEquippedNote);
}

TEST_F(PetScreensTest, TheFoodClockGrantsWhenItRunsOutAndStartsAgain) {
  // The clock resumes from the stored remainder instead of starting a full period. The first check
  // allows for the step that has already run.
  Store().SetFloat(UIPetFood::kTimeKey, 2.5f);
  UIPetFood& clock = content::BuildPetFoodNote(*ui);
  Step();
  EXPECT_NEAR(clock.FoodTime, 2.5f, 0.05f);
  // About 1.5 seconds remain: the note is already rising, but the food is not granted yet.
  Advance(1.0f);
  EXPECT_TRUE(clock.PetFoodText->ActiveSelf());  // floating up
  EXPECT_EQ(Food(), 0);
  // Four seconds in all have passed the 2.5, so one portion is granted and the note is gone. The
  // new period is only about 1.5 seconds old, hence more than 590 left.
  Advance(3.0f);
  EXPECT_EQ(Food(), 1);
  EXPECT_FALSE(clock.PetFoodText->ActiveSelf());
  EXPECT_GT(clock.FoodTime, 590.0f);
  Advance(11.0f);
  EXPECT_EQ(Food(), 1);
  // The remainder is not required to be saved every frame, so the stored value may lag behind the
  // running clock by up to 11 seconds. Being below 600 shows that it was saved after the new
  // period had begun to run down.
  EXPECT_NEAR(Store().GetFloat(UIPetFood::kTimeKey), clock.FoodTime, 11.0f);
  EXPECT_LT(Store().GetFloat(UIPetFood::kTimeKey), 600.0f);
}

}  // namespace
}  // namespace borl
