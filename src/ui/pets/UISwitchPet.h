// The match HUD's pet panel: one press steps through the owned pets and no pet, which switches the following
// pet at once and tells the others; the feed button spends pet food on the equipped pet. Notes float up for
// missing food, a pet at its top level and no pet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/pets/FloatingNote.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace borl {

class PetFollow;
struct PetKind;

class UISwitchPet : public engine::Component {
 public:
  static inline engine::Ref<UISwitchPet> Instance;
  static constexpr const char* kTopLevelNote = "    已提升至最大等级！";
  static constexpr const char* kNoFoodNote = "    宠物口粮不足！";
  static constexpr const char* kNotEquippedNote = "    未装备宠物！";
  static constexpr const char* kNoneOwnedNote = "    未拥有宠物！";
  static constexpr const char* kNoneOwnedPage = "未拥有\n宠物";
  static constexpr int kPages = 5;

  // --- authored ---
  /// By page: page 0 no pet, page k pet id k + 1; each holds a text.
  std::vector<engine::Ref<engine::Object>> Selected;
  engine::Ref<engine::ui::Text> PetPropertyText;
  engine::Ref<engine::ui::Text> PetFood;
  engine::Ref<engine::ui::Button> PetFeedButton;
  /// The floating note: its backing image and its text.
  engine::Ref<engine::ui::Image> FoodText;
  engine::Ref<engine::ui::Text> FoodTextText;
  engine::Vec2 FoodPos{0};

  // --- state ---
  /// The pages a press steps through: 0 and each owned pet's, in order.
  std::vector<int> isUnLockPets;
  engine::Ref<PetFollow> pf;
  int32_t selectPetId = 0;
  int maxPage = 0;
  int pageIndex = 0;
  bool isFoodUI = false;
  float ImageColorF = 1;
  /// The no-pet notes wait for the first feed press, so the panel's own start floats none.
  int isUpUI = 0;

  void SwitchPet();
  /// Feeds the equipped pet; the argument is not read.
  void FeedButton(int Lv);
  /// Shows the page of the stored pet.
  void FristSwitchPet();
  /// The food counter.
  void ShowFood();
  /// The level, the bonuses, the feed button and the food of the stored pet.
  void PetSelectedProperty();

  /// What the level text shows for a pet at a level.
  static std::string LevelText(const PetKind& pet, int level);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;

 private:
  static constexpr float kNoteTop = 200;
  static constexpr float kNoteRest = 100;
  void ShowOnly(int page);
  void Float(const char* note);
  /// The no-pet variant of the level text; floats "none owned" once the first press has come.
  void NoPetText();
  PetFollow* Follower();
  FloatingNote Note() const;
};

}  // namespace borl
