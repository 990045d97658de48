/*
 * Steps the equipped pet through a list of pages and feeds it, with the key-value store as the
 * record of both. OnStart builds the list from the owned pets; SwitchPet walks it, stores the new
 * id and passes it to the player's PetFollow. PetSelectedProperty is the shared refresh: it reads
 * the store again, so writes must come before it. Notes are started by Float and carried on by
 * OnUpdate.
 */
#include "ui/pets/UISwitchPet.h"

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "items/inventory/InventoryStats.h"
#include "player/movement/PlayerMovement.h"
#include "ui/pets/PetFollow.h"
#include "ui/pets/PetKinds.h"

namespace borl {
namespace {

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

/// The label of a bonus line padded so that the values line up.
std::string Padded(const char* label) {
  // Compared as a string, since comparing the pointers would not compare the text. The
  // four-character label gets 14 spaces and the two-character ones 22, so two more characters make
  // up for eight spaces.
  std::string padding(std::string(label) == "攻击速度" ? 14 : 22, ' ');
  return std::string(label) + padding + "+";
}

/// The page of a stored pet id: 0 for never chosen and taken off.
int PageOf(int32_t id) {
  // Id 4 gives page 3; an id above the last pet also gives page 0.
  return id >= PetKinds::kFirstPet && id <= PetKinds::kLastPet ? id - 1 : 0;
}

}  // namespace

std::string UISwitchPet::LevelText(const PetKind& pet, int level) {
  std::string text = "等级" + std::string(22, ' ') + "LV " + std::to_string(level);
  for (const PetBonus& bonus : pet.bonuses) text += "\n" + Padded(bonus.label) + std::to_string(bonus.perLevel * level);
  return text;
}

void UISwitchPet::OnCreate() {
  Instance = this;
}

void UISwitchPet::OnStart() {
  selectPetId = PetKinds::Selected();
  ShowOnly(PageOf(selectPetId));
  // Owning pets 3 and 5 gives pages {0, 2, 4} and maxPage 3. Page 0 is always in the list, so the
  // player can step back to no pet.
  isUnLockPets = {0};
  for (const PetKind& pet : PetKinds::All()) {
    if (PetKinds::Owned(pet)) isUnLockPets.push_back(PageOf(pet.id));
  }
  maxPage = static_cast<int>(isUnLockPets.size());
  PetSelectedProperty();
}

void UISwitchPet::ShowOnly(int page) {
  for (size_t k = 0; k < Selected.size(); ++k) {
    if (Selected[k]) Selected[k]->SetActive(static_cast<int>(k) == page);
  }
}

void UISwitchPet::FristSwitchPet() {
  int32_t stored = PetKinds::Selected();
  ShowOnly(PageOf(stored == PetKinds::kNeverChosen ? PetKinds::kNoPet : stored));
  PetSelectedProperty();
}

// Looked up on first use and then kept. While there is no player it returns nullptr, and the next
// press tries again.
PetFollow* UISwitchPet::Follower() {
  if (!pf) {
    if (auto* body = PlayerMovement::Instance.TryGet()) {
      if (auto* follow = body->GetObject().Get<PetFollow>()) pf = *follow;
    }
  }
  return pf.TryGet();
}

void UISwitchPet::SwitchPet() {
  // A single entry is the no-pet page alone, so there is nothing to step to.
  if (maxPage < 2) return;
  pageIndex = (pageIndex + 1) % maxPage;
  int page = isUnLockPets[static_cast<size_t>(pageIndex)];
  ShowOnly(page);
  // Page plus one is the stored id, and page 0 gives 1, the id for no pet. Pages {0, 2, 4} thus
  // store 3, 5, 1 on successive presses from index 0.
  Store().SetInt(PetKinds::kSelectedKey, page + 1);
  if (auto* follow = Follower()) follow->SwitchPet(page + 1);
  PetSelectedProperty();
}

void UISwitchPet::NoPetText() {
  if (auto* text = PetPropertyText.TryGet()) text->text = " ";
  bool anyOwned = false;
  for (const PetKind& pet : PetKinds::All()) anyOwned = anyOwned || PetKinds::Owned(pet);
  if (anyOwned) return;
  if (!Selected.empty() && Selected[0]) {
    if (auto* page = Selected[0]->GetInChildren<engine::ui::Text>(true)) page->text = kNoneOwnedPage;
  }
  // The first call with no pet owned only sets the mark; later calls float the note. If any pet is
  // owned the method has already returned and the mark stays as it was.
  if (isUpUI == 0) {
    isUpUI = 1;
  } else {
    Float(kNoneOwnedNote);
  }
}

// This refresh only ever turns the feed button on; OnUpdate turns it off while a note floats.
void UISwitchPet::PetSelectedProperty() {
  engine::ui::Button* feed = PetFeedButton.TryGet();
  if (feed != nullptr && Store().GetInt(PetKinds::kFoodKey) > 0) feed->interactable = true;
  if (const PetKind* pet = PetKinds::ById(PetKinds::Selected())) {
    int level = PetKinds::Level(*pet);
    if (auto* text = PetPropertyText.TryGet()) text->text = LevelText(*pet, level);
    if (feed != nullptr && level < PetKinds::kMaxLevel) feed->interactable = true;
  } else {
    NoPetText();
  }
  ShowFood();
  // Comes after the callers' writes to the store, so the stats are updated with the new pet or
  // level in place.
  if (auto* stats = InventoryStats::Instance.TryGet()) stats->UpdateStats();
}

void UISwitchPet::ShowFood() {
  if (auto* text = PetFood.TryGet()) text->text = "宠物口粮×" + std::to_string(Store().GetInt(PetKinds::kFoodKey));
}

// A note started while another floats replaces its text; position and alpha are not reset here.
void UISwitchPet::Float(const char* note) {
  if (auto* text = FoodTextText.TryGet()) text->text = note;
  isFoodUI = true;
}

void UISwitchPet::FeedButton(int /*Lv*/) {
  int food = Store().GetInt(PetKinds::kFoodKey);
  const PetKind* pet = PetKinds::ById(PetKinds::Selected());
  if (food <= 0) {
    if (pet == nullptr) {
      Float(kNotEquippedNote);
    } else {
      Float(PetKinds::Level(*pet) >= PetKinds::kMaxLevel ? kTopLevelNote : kNoFoodNote);
    }
  } else if (pet == nullptr) {
    NoPetText();
    if (isUpUI == 0) {
      isUpUI = 1;
    } else {
      Float(kNotEquippedNote);
    }
  } else if (int level = PetKinds::Level(*pet); level < PetKinds::kMaxLevel) {
    Store().SetInt(PetKinds::kFoodKey, food - 1);
    Store().SetInt(pet->levelKey, level + 1);
    if (auto* text = PetPropertyText.TryGet()) text->text = LevelText(*pet, level + 1);
  }
  ShowFood();
  PetSelectedProperty();
  isUpUI = 1;
  // Level and food are read again after the spending. From level 9 with one food, the press
  // reaches level 10 and the top-level note wins; from level 3 with one food, the pet gains its
  // level and the no-food note follows.
  if (pet != nullptr && PetKinds::Level(*pet) >= PetKinds::kMaxLevel) {
    Float(kTopLevelNote);
  } else if (Store().GetInt(PetKinds::kFoodKey) <= 0) {
    Float(kNoFoodNote);
  }
  // Replaces whichever text the steps above left, without starting a note itself.
  if (pet == nullptr) {
    if (auto* text = FoodTextText.TryGet()) text->text = kNotEquippedNote;
  }
}

FloatingNote UISwitchPet::Note() const {
  FloatingNote note;
  if (FoodText) note.rect = FoodText->GetRect();
  note.rest = engine::Vec2(FoodPos.x, kNoteRest);
  note.top = kNoteTop;
  // The tints take the graphics' present colours, unlike the lobby's note, which uses white.
  if (FoodText) note.tints.emplace_back(engine::Ref<engine::ui::Graphic>(FoodText.TryGet()), FoodText->color);
  if (FoodTextText)
    note.tints.emplace_back(engine::Ref<engine::ui::Graphic>(FoodTextText.TryGet()), FoodTextText->color);
  return note;
}

void UISwitchPet::OnUpdate() {
  if (!isFoodUI) return;
  engine::ui::Button* feed = PetFeedButton.TryGet();
  if (feed != nullptr) feed->interactable = false;
  if (Note().Rise(engine::Time::DeltaTime(), ImageColorF)) {
    if (feed != nullptr) feed->interactable = true;
    isFoodUI = false;
  }
}

}  // namespace borl
