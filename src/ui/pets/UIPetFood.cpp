/*
 * Counts FoodTime down each frame, and below kNoteLead lets the note rise. The food is granted
 * when Rise reports the end of the note, not when the count reaches zero. The time left goes to
 * the store every ten seconds and at each grant, and OnStart resumes from it.
 */
#include "ui/pets/UIPetFood.h"

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/UIMenuPet.h"
#include "ui/pets/UISwitchPet.h"

namespace borl {
namespace {

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

template <class G>
void Tint(FloatingNote& note, const engine::Ref<engine::Object>& holder, engine::ui::Color colour) {
  if (!holder) return;
  if (auto* g = holder->Get<G>()) note.tints.emplace_back(engine::Ref<engine::ui::Graphic>(g), colour);
}

}  // namespace

void UIPetFood::OnCreate() {
  Instance = this;
}

void UIPetFood::OnStart() {
  // With no time stored yet, the clock starts at a full period.
  FoodTime = Store().GetFloat(kTimeKey, Food);
}

FloatingNote UIPetFood::Note() const {
  FloatingNote note;
  if (PetFoodText) note.rect = engine::ui::RectTransform::Of(*PetFoodText);
  note.rest = FoodPos;
  note.top = kNoteTop;
  Tint<engine::ui::Image>(note, PetFoodText, kBacking);
  Tint<engine::ui::Image>(note, Image1, kWhite);
  Tint<engine::ui::Text>(note, Image2, kWhite);
  Tint<engine::ui::Text>(note, Image3, kCaption);
  return note;
}

void UIPetFood::OnUpdate() {
  float dt = engine::Time::DeltaTime();
  FoodTime -= dt;
  Storing -= dt;
  // Rise is not called until the lead is reached, so the note stays untouched before that.
  if (FoodTime < kNoteLead && Note().Rise(dt, ImageColorF, FoodMove)) {
    FoodTime = Food;
    AddPetFood();
    // Stored at once: otherwise a scene started right after the grant could resume from the last
    // few seconds and grant again.
    Store().SetFloat(kTimeKey, Food);
  }
  if (Storing <= 0) {
    Store().SetFloat(kTimeKey, FoodTime);
    Storing = kSavePeriod;
  }
}

void UIPetFood::AddPetFood() {
  int food = Store().GetInt(PetKinds::kFoodKey) + 1;
  Store().SetInt(PetKinds::kFoodKey, food);
  if (auto* lobby = UIMenuPet::Instance.TryGet()) lobby->ShowFood();
  if (auto* match = UISwitchPet::Instance.TryGet()) match->ShowFood();
}

void UIPetFood::DestroyPetFood() {
  if (PetFoodText) PetFoodText->SetActive(false);
}

}  // namespace borl
