/*
 * Builds a reward screen or panel on the canvas it is given and writes sample contents straight
 * into its widgets. Each page disables the screen's component before making anything visible, so
 * the texts, sprites and visibility set here are what the picture shows. The owned and the locked
 * pet page share one helper and differ only in pet, level and ownership. Nothing is kept between
 * pages: the canvas is the only thing that links a call to its result.
 */
#include "content/gallery/RewardPages.h"

#include <array>
#include <string>

#include "content/screens/lottery/LotteryScreen.h"
#include "content/screens/pets/PetScreens.h"
#include "content/screens/signin/SignInScreen.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/powerups/PowerupData.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemTable.h"
#include "ui/lottery/UILotteryItem.h"
#include "ui/lottery/UIMenuLottery.h"
#include "ui/menu/DailyAttendance.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/UIMenuPet.h"
#include "ui/pets/UISwitchPet.h"

namespace borl::content {
namespace {

// A null reference is skipped, so widget arrays with empty entries can be passed through; the
// index into the array is still the caller's to keep in range.
void Show(const engine::Ref<engine::Object>& o, bool shown) {
  if (o) o->SetActive(shown);
}

/// The pet screen on page `page` for a pet at `level`, owned or not, the way its opening fills it.
void PetPage(engine::Object& canvas, int page, int level, bool owned) {
  UIMenuPet& menu = BuildPetScreen(canvas, {});
  menu.SetEnabled(false);  // it would read the store
  menu.Setup();
  menu.GetObject().SetActive(true);
  // The same number indexes the pet table and the highlights in PetSelect. It is not
  // range-checked, so it has to name an existing entry of the table; a number past PetSelect would
  // merely leave every highlight off.
  const PetKind& pet = PetKinds::All()[static_cast<size_t>(page)];
  for (size_t p = 0; p < menu.PetSelect.size(); ++p) Show(menu.PetSelect[p], static_cast<int>(p) == page);
  menu.PetFood->text = "宠物口粮 ×4";
  menu.PetNameLv->text = UIMenuPet::NameLine(pet, level);
  menu.PetIntroduce->text = pet.description;
  // An unowned pet never reaches AbilityText, so the level 0 of the locked page is used by
  // NameLine alone.
  menu.PetAbility->text = owned ? UIMenuPet::AbilityText(pet, level) : " ";
  menu.PetFoodConsumeText->GetInChildren<engine::ui::Text>(true)->text = UIMenuPet::kCost;
  menu.EquipPetText->text = owned ? UIMenuPet::kTakeOff : UIMenuPet::kEquip;
  menu.PetText->GetInChildren<engine::ui::Text>(true)->text = owned ? UIMenuPet::kEquipped : UIMenuPet::kNotOwned;
  Show(menu.PetFoodButton->GetObject(), owned);
  // EquipPetText is only the label, so the code climbs to the enclosing button and hides that;
  // hiding the label would leave an empty button standing.
  Show(engine::Ref<engine::Object>(menu.EquipPetText->GetObject().GetInParent<engine::ui::Button>()->GetObject()),
       owned);
  // These two are opposites: whichever way owned goes, one is shown and the other hidden.
  Show(menu.PetText, owned);
  Show(menu.IsHavePetText, !owned);
}

}  // namespace

// The owned case: fourth entry of the pet table at level 3, with the food and equip buttons
// visible and the equip label reading kTakeOff.
void PetScreenPage(engine::Object& canvas) {
  PetPage(canvas, 3, 3, true);
}

// The unowned case: third entry of the table, with both buttons hidden and the ability line blank.
void PetScreenLockedPage(engine::Object& canvas) {
  PetPage(canvas, 2, 0, false);
}

void PetPanelPage(engine::Object& canvas) {
  UISwitchPet& panel = BuildPetPanel(canvas);
  panel.SetEnabled(false);
  const PetKind& wyvern = *PetKinds::ById(PetKinds::kWyvern);
  // The highlight goes by position in the panel and is not derived from the wyvern looked up
  // above, so showing another pet means changing both.
  for (size_t k = 0; k < panel.Selected.size(); ++k) Show(panel.Selected[k], k == 1);
  panel.PetPropertyText->text = UISwitchPet::LevelText(wyvern, 4);
  panel.PetFood->text = "宠物口粮×2";
  // The note part-way up.
  panel.FoodTextText->text = UISwitchPet::kNoFoodNote;
  panel.FoodText->GetObject().SetActive(true);
  panel.FoodText->GetRect().anchoredPosition.y = 150;
}

void SignInPage(engine::Object& canvas) {
  DailyAttendance& menu = BuildSignInScreen(canvas);
  menu.SetEnabled(false);
  menu.GetObject().SetActive(true);
  // The third day: the first signed, the second missed and offered for make-up, the third today.
  auto& first = menu;
  first.QiandaoButton[0]->interactable = false;
  first.QianDaoText[0]->GetObject().SetActive(true);
  first.QianDaoText[0]->text = DailyAttendance::kSigned;
  first.Complete[0]->SetActive(true);
  // The chained assignment gives entries 0 and 7 the same progress text, so the array needs at
  // least eight entries.
  first.QianDaoJinDu[0]->text = first.QianDaoJinDu[7]->text = "宠物\n狼（1/1）";
  first.QiandaoButton[1]->interactable = true;
  first.BuQian[1]->SetActive(true);
  first.QiandaoButton[2]->interactable = true;
  first.QiandaoButton[2]->GetObject().Get<engine::ui::Image>()->sprite = first.Yellow;
  first.QianDaoText[2]->GetObject().SetActive(true);
  first.QianDaoText[2]->text = DailyAttendance::kSignNow;
  // Both arrays hold two looks per day, the second one kDays after the first. For today, index 2,
  // entry 2 goes off and entry 2 + kDays comes on.
  for (auto* looks : {&first.DiJiTianTextColor, &first.PetTextColor}) {
    Show((*looks)[2], false);
    Show((*looks)[2 + DailyAttendance::kDays], true);
  }
}

void SignInPetPage(engine::Object& canvas) {
  DailyAttendance& menu = BuildSignInScreen(canvas);
  menu.SetEnabled(false);
  menu.GetObject().SetActive(true);
  menu.QianDaoText[0]->GetObject().SetActive(true);
  menu.QianDaoText[0]->text = DailyAttendance::kSigned;
  menu.Complete[0]->SetActive(true);
  menu.GetPet->SetActive(true);
  // Two entries of GetPetKind are shown together, the one at kEveryPetKind and number 4.
  Show(menu.GetPetKind[DailyAttendance::kEveryPetKind], true);
  Show(menu.GetPetKind[4], true);
}

void LotteryPage(engine::Object& canvas) {
  UIMenuLottery& menu = BuildLotteryScreen(canvas);
  menu.SetEnabled(false);
  menu.Setup();
  menu.GetObject().SetActive(true);
  struct Prize {
    const char* name;
    int num;
    bool powerup;
  };
  // The names are lookup keys and not what the wheel displays. The flag picks the table, so a
  // powerup marked false would be looked up among the items.
  const std::array<Prize, 8> prizes = {{{"Coin", 100, false},
                                        {"Rock", 5, false},
                                        {"Sneaker", 1, true},
                                        {"Bread", 3, false},
                                        {"Cooked Meat", 3, false},
                                        {"Wolfskin", 4, false},
                                        {"Bouldrite bar", 2, false},
                                        {"Steel Sword", 1, false}}};
  // Stops at the shorter list: surplus prizes are dropped, and surplus cells stay as the screen
  // was built.
  for (size_t i = 0; i < prizes.size() && i < menu.items.size(); ++i) {
    UILotteryItem& cell = *menu.items[i];
    std::string shown;
    if (prizes[i].powerup) {
      const Powerup& powerup = *PowerupTable::Get().Find(prizes[i].name);
      shown = powerup.showName;
      cell.image->sprite = ItemIcons::Current().Of(powerup);
    } else {
      const InventoryItem& item = ItemTable::Get().Named(prizes[i].name);
      shown = item.showName;
      cell.image->sprite = ItemIcons::Current().Of(item);
    }
    // A count of 5 for Rock gives the item's showName followed by " x5".
    cell.text->text = shown + " x" + std::to_string(prizes[i].num);
  }
  menu.text->text = "<color=#ffff00>1</color>/1";
  menu.textUI->text = UIMenuLottery::kDraw;
}

}  // namespace borl::content
