// The lobby's pet screen: one page for each of the four pets with its level, description and bonuses; the
// owner equips or takes off the pet shown and feeds it with pet food. A pet just granted by the sign-in
// calendar is shown first.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "ui/hub/UIMenuBase.h"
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

struct PetKind;

class UIMenuPet : public UIMenuBase {
 public:
  static inline engine::Ref<UIMenuPet> Instance;
  static constexpr int kPages = 4;
  static constexpr const char* kEquip = "装备";
  static constexpr const char* kTakeOff = "卸下";
  static constexpr const char* kEquipped = "已装备";
  static constexpr const char* kNotEquipped = "未装备";
  static constexpr const char* kNotOwned = "未拥有";
  static constexpr const char* kCost = "消耗宠物口粮    ×1";
  static constexpr const char* kTopLevel = " 已经达到最大等级";

  // --- authored ---
  /// One page for each pet: page p shows pet id p + 2.
  std::vector<engine::Ref<engine::Object>> PetSelect;
  engine::Ref<engine::ui::Text> PetFood;
  engine::Ref<engine::ui::Button> PetFoodButton;
  /// The cost line: a text and a picture among its children.
  engine::Ref<engine::Object> PetFoodConsumeText;
  /// The state chip, with its text among its children.
  engine::Ref<engine::Object> PetText;
  /// The equip button's caption; its parent is the button.
  engine::Ref<engine::ui::Text> EquipPetText;
  engine::Ref<engine::ui::Text> PetNameLv, PetIntroduce, PetAbility;
  engine::Ref<engine::Object> IsHavePetText;
  /// The note that floats up when there is no food: an image, a text, an image.
  engine::Ref<engine::ui::Image> FoodTextUI;
  engine::Ref<engine::ui::Text> FoodTextUIText;
  engine::Ref<engine::ui::Image> FoodTextUIImage;
  /// The menu's pet models, by display entry.
  std::vector<engine::Ref<engine::Object>> PetShow;
  engine::Vec2 FoodPos{0};

  // --- state ---
  int PetId = 3;  // the page shown
  int PetShowId = 0;
  bool isFoodUI = false;
  float ImageColorF = 1;

  void LeftButton();
  void RightButton();
  void EquipButton();
  void FeedButton();
  /// Five pet food; the argument is not read.
  void SetPetFood(int Food);
  /// The food counter.
  void ShowFood();

  /// The texts of a page: the ones the screen shows for `pet` at `level`.
  static std::string NameLine(const PetKind& pet, int level);
  static std::string AbilityText(const PetKind& pet, int level);

  void UIResponse_Close() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnUpdate() override;

 private:
  static constexpr float kNoteTop = 200;
  static constexpr float kNoteRest = 100;
  static constexpr float kEmptyAlpha = 0.5f;
  const PetKind& Shown() const;
  void SetState(const char* state);
  void ShowPage();
  void FillPage();
  FloatingNote Note() const;
};

}  // namespace borl
