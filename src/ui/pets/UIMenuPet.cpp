/*
 * Draws one pet page at a time and writes the player's equip and feed choices to the key-value
 * store. OnEnable picks the page, ShowPage switches the page objects, and FillPage reads level,
 * ownership and selection afresh, so the store stays the only record of them. The button handlers
 * change the store first and refresh the screen after. A feed press without food just sets
 * isFoodUI; OnUpdate then moves the note frame by frame until it ends.
 */
#include "ui/pets/UIMenuPet.h"

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/pets/PetKinds.h"

namespace borl {
namespace {

constexpr int kFoodGift = 5;

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

void SetShown(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value) {
  if (auto* t = text.TryGet()) t->text = std::move(value);
}

engine::ui::Button* EquipButtonOf(const engine::Ref<engine::ui::Text>& caption) {
  auto* t = caption.TryGet();
  return t != nullptr ? t->GetObject().GetInParent<engine::ui::Button>(true) : nullptr;
}

}  // namespace

std::string UIMenuPet::NameLine(const PetKind& pet, int level) {
  return std::string(pet.name) + "<color=#FF7300>      LV." + std::to_string(level) + "</color>";
}

// Bonuses grow in a straight line: a bonus of 2 per level reads +6 at level 3. Level 0 would read
// +0, so FillPage shows a blank for a pet that is not owned.
std::string UIMenuPet::AbilityText(const PetKind& pet, int level) {
  std::string text = "附加属性:";
  for (const PetBonus& bonus : pet.bonuses) {
    text += std::string("\n<color=#555555><size=20>") + bonus.label + "</size></color><color=#FF7300><size=20> +" +
            std::to_string(bonus.perLevel * level) + "</size></color>";
  }
  return text;
}

void UIMenuPet::OnCreate() {
  Instance = this;
}

// Stored ids 2 to 5 become pages 0 to 3, so id 4 opens page 2; with no pet stored, the last page
// opens.
void UIMenuPet::OnEnable() {
  ShowFood();
  int selected = PetKinds::Selected();
  PetId = selected >= PetKinds::kFirstPet ? selected - PetKinds::kFirstPet : kPages - 1;
  // A pet just granted by the sign-in is shown first.
  int request = Store().GetInt(PetKinds::kRequestKey);
  // A request is the page plus one: request 2 opens page 1, which is pet id 3. The taken mark,
  // 100, falls outside the range and leaves the page as it was.
  if (request >= 1 && request <= kPages) PetId = request - 1;
  // A stored id above 5 would give a page past the table, and Shown indexes without a check.
  if (PetId < 0 || PetId >= kPages) PetId = kPages - 1;
  ShowPage();
}

// PetId must lie in 0 to 3 here; OnEnable bounds it and the arrow buttons wrap it.
const PetKind& UIMenuPet::Shown() const {
  return PetKinds::All()[static_cast<size_t>(PetId)];
}

void UIMenuPet::ShowPage() {
  for (size_t p = 0; p < PetSelect.size(); ++p) SetShown(PetSelect[p].TryGet(), static_cast<int>(p) == PetId);
  FillPage();
}

void UIMenuPet::FillPage() {
  const PetKind& pet = Shown();
  int level = PetKinds::Level(pet);
  bool owned = PetKinds::Owned(pet);
  bool equipped = PetKinds::Selected() == pet.id;
  bool top = level >= PetKinds::kMaxLevel;
  engine::ui::Button* feed = PetFoodButton.TryGet();
  engine::ui::Button* equip = EquipButtonOf(EquipPetText);

  SetText(EquipPetText, equipped ? kTakeOff : kEquip);
  SetState(equipped ? kEquipped : kNotEquipped);

  if (auto* cost = PetFoodConsumeText.TryGet()) {
    if (auto* picture = cost->GetInChildren<engine::ui::Image>(true)) picture->GetObject().SetActive(!top);
    if (auto* line = cost->GetInChildren<engine::ui::Text>(true)) line->text = top ? kTopLevel : kCost;
  }

  // An equipped pet is not locked even if its unlock is not stored, so it can still be taken off.
  bool locked = !equipped && !owned;
  SetShown(feed != nullptr ? &feed->GetObject() : nullptr, !locked);
  SetShown(equip != nullptr ? &equip->GetObject() : nullptr, !locked);
  SetShown(PetText.TryGet(), !locked);
  SetShown(IsHavePetText.TryGet(), locked);
  if (feed != nullptr) feed->interactable = !locked && !top;
  if (equip != nullptr) equip->interactable = !locked;
  // Must follow the equipped or not-equipped text set above, which it replaces.
  if (locked) SetState(kNotOwned);

  SetText(PetNameLv, NameLine(pet, level));
  SetText(PetIntroduce, pet.description);
  SetText(PetAbility, owned ? AbilityText(pet, level) : " ");
}

void UIMenuPet::SetState(const char* state) {
  if (auto* chip = PetText.TryGet()) {
    if (auto* text = chip->GetInChildren<engine::ui::Text>(true)) text->text = state;
  }
}

void UIMenuPet::LeftButton() {
  PetId = PetId <= 0 ? kPages - 1 : PetId - 1;
  ShowPage();
}

void UIMenuPet::RightButton() {
  PetId = PetId >= kPages - 1 ? 0 : PetId + 1;
  ShowPage();
}

void UIMenuPet::EquipButton() {
  // The caption decides what a press does, not the store, so FillPage has to have set it for the
  // page shown. A missing caption counts as taking off.
  bool equip = EquipPetText && EquipPetText->text == kEquip;
  SetText(EquipPetText, equip ? kTakeOff : kEquip);
  SetState(equip ? kEquipped : kNotEquipped);
  Store().SetInt(PetKinds::kSelectedKey, equip ? Shown().id : PetKinds::kNoPet);
  // The player's own choice replaces a pet still waiting from the sign-in, which would otherwise undo it at the
  // next match.
  int request = Store().GetInt(PetKinds::kRequestKey);
  if (request >= 1 && request <= kPages) Store().SetInt(PetKinds::kRequestKey, PetKinds::kRequestTaken);
  // Read back after the write: equipping page 2 stores id 4 and shows model 3, taking off stores 1
  // and shows model 0.
  PetShowId = PetKinds::DisplayEntry(PetKinds::Selected());
  for (size_t i = 0; i < PetShow.size(); ++i) SetShown(PetShow[i].TryGet(), static_cast<int>(i) == PetShowId);
}

void UIMenuPet::FeedButton() {
  int food = Store().GetInt(PetKinds::kFoodKey);
  const PetKind& pet = Shown();
  int level = PetKinds::Level(pet);
  // Without food nothing is written and the note starts. With food, a pet at level 10 takes none,
  // so food is spent only when a level is gained.
  if (food <= 0) {
    isFoodUI = true;
  } else if (level < PetKinds::kMaxLevel) {
    Store().SetInt(pet.levelKey, level + 1);
    Store().SetInt(PetKinds::kFoodKey, food - 1);
    FillPage();
  }
  ShowFood();
}

void UIMenuPet::SetPetFood(int /*Food*/) {
  Store().SetInt(PetKinds::kFoodKey, Store().GetInt(PetKinds::kFoodKey) + kFoodGift);
  ShowFood();
}

void UIMenuPet::ShowFood() {
  SetText(PetFood, "宠物口粮 ×" + std::to_string(Store().GetInt(PetKinds::kFoodKey)));
}

// Built anew for each frame of the rise; what lasts between frames on this screen is ImageColorF,
// which goes to Rise. Graphics that are not set are left out.
FloatingNote UIMenuPet::Note() const {
  FloatingNote note;
  if (FoodTextUI) note.rect = FoodTextUI->GetRect();
  note.rest = engine::Vec2(FoodPos.x, kNoteRest);
  note.top = kNoteTop;
  constexpr engine::ui::Color kWhite{1, 1, 1, 1};
  for (engine::ui::Graphic* g : {static_cast<engine::ui::Graphic*>(FoodTextUI.TryGet()),
                                 static_cast<engine::ui::Graphic*>(FoodTextUIText.TryGet()),
                                 static_cast<engine::ui::Graphic*>(FoodTextUIImage.TryGet())}) {
    if (g != nullptr) note.tints.emplace_back(engine::Ref<engine::ui::Graphic>(g), kWhite);
  }
  return note;
}

void UIMenuPet::OnUpdate() {
  engine::ui::Button* feed = PetFoodButton.TryGet();
  // The feed button is held off for as long as the note floats and comes back on the frame Rise
  // reports the end.
  if (isFoodUI) {
    if (feed != nullptr) feed->interactable = false;
    if (Note().Rise(engine::Time::DeltaTime(), ImageColorF)) {
      if (feed != nullptr) feed->interactable = true;
      isFoodUI = false;
    }
  }
  if (feed != nullptr) {
    if (auto* face = feed->GetObject().Get<engine::ui::Image>()) {
      // Dimmed while there is no food; the face keeps its own colour.
      face->color.a = Store().GetInt(PetKinds::kFoodKey) <= 0 ? kEmptyAlpha : 1;
    }
  }
}

void UIMenuPet::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
