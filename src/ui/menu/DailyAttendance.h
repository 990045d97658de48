// The seven-day sign-in calendar. Each cell is signed once: on its own day, or later as a make-up sign-in
// that plays a rewarded video. Signing the right cells unlocks the four pets: day 1 the Wolf, day 2 the
// Wyvern, days 3 and 4 together the Dave, days 5 to 7 together the Guardian. Today is the cell the main menu
// stored under "DiJiRi"; cells after today keep their authored, disabled buttons.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}  // namespace engine

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace borl {

class DailyAttendance : public UIMenuBase {
 public:
  static constexpr int kDays = 7;
  static constexpr const char* kTodayKey = "DiJiRi";
  static constexpr const char* kCompleteKey = "SignInToComplete";
  static constexpr const char* kSignNow = "立即签到";
  static constexpr const char* kSigned = "已签到";
  /// The pet panel's part shown for every pet, among GetPetKind.
  static constexpr int kEveryPetKind = 3;
  /// The make-up videos are counted under one index.
  static constexpr int kMakeUpAdIndex = 1;

  /// What cell d (0 to 6) stores and grants.
  struct Cell {
    const char* dayKey;  // N when signed on its day
    int group;           // the cells that together unlock one pet
  };
  struct Group {
    int petUnlockIndex;  // "is_unlock_pet" followed by this
    int kindEntry;       // its entry of GetPetKind
    int first, count;    // its cells
  };
  static const std::array<Cell, kDays>& Cells();
  static const std::vector<Group>& Groups();
  static std::string DayKey(int d) { return Cells()[static_cast<size_t>(d)].dayKey; }
  static std::string MakeUpKey(int d) { return DayKey(d) + "BuQian"; }
  static std::string OfferedKey(int d) { return "BuQian[" + std::to_string(d) + "]"; }
  /// Signed on its day or made up: either key holds d + 1.
  static bool IsSigned(int d);
  /// The progress label of a group with `signed` of its cells signed.
  static std::string ProgressText(const Group& group, int signedCells);

  // --- authored: by cell, the label looks by cell and cell + 7 (today) ---
  std::vector<engine::Ref<engine::ui::Button>> QiandaoButton;
  std::vector<engine::Ref<engine::ui::Text>> QianDaoText;
  std::vector<engine::Ref<engine::Object>> BuQian;
  std::vector<engine::Ref<engine::Object>> Complete;
  std::vector<engine::Ref<engine::Object>> DiJiTianTextColor;
  std::vector<engine::Ref<engine::Object>> PetTextColor;
  std::vector<engine::Ref<engine::ui::Text>> QianDaoJinDu;
  engine::Ref<engine::Object> GetPet;
  /// 0 Wyvern, 1 Dave, 2 Guardian, 3 the part every pet shows, 4 Wolf.
  std::vector<engine::Ref<engine::Object>> GetPetKind;
  engine::ui::Sprite Yellow, DigYellow, Bule;

  /// Signs cell d: on its day, or as a make-up while its make-up mark shows.
  void OnBtnGetRewordClick(int d);
  void OnClickAdButton(int index);
  void GetPetClose();
  void GetPetCloseAndGoToMenuPet();
  void GetCoin() {}
  void UIResponse_Close() override;

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  static constexpr int kLastDay = kDays - 1;
  void Open(int d);
  void MarkSigned(int d);
  void MarkToday(int d);
  void RefreshProgress();
  bool MakeUpShown(int d) const;
};

}  // namespace borl
