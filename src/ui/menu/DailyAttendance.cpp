/*
 * Shows which of the seven cells can be signed and records each signing in the key-value store.
 * OnStart paints the cells from the stored day number, then paints stored offers and signings over
 * that; a click writes its key first and then tests the cell's group and the whole week from the
 * store. Whether a cell's make-up mark is showing is itself state: it decides how a click signs
 * and which offers OnUpdate saves.
 */
#include "ui/menu/DailyAttendance.h"

#include "ads/AdMgrHelper.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/analytics/Reporter.h"
#include "ui/menu/MenuUI.h"
#include "ui/pets/PetKinds.h"

namespace borl {
namespace {

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  // An index out of range gives null just as an empty reference does, so callers skip parts that
  // were not authored.
  if (index < 0 || static_cast<size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<size_t>(index)].TryGet();
}

void SetShown(engine::Object* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

// group is an index into Groups(), so the two tables have to agree: cell 3 names group 2, whose
// first 2 and count 2 cover cells 2 and 3. The cells of a group must be consecutive.
const std::array<DailyAttendance::Cell, DailyAttendance::kDays>& DailyAttendance::Cells() {
  static const std::array<Cell, kDays> cells = {{
      {"DiYiTian", 0},
      {"DiErTian", 1},
      {"DiSanTian", 2},
      {"DiSiTian", 2},
      {"DiWuTian", 3},
      {"DiLiuTian", 3},
      {"DiQiTian", 3},
  }};
  return cells;
}

const std::vector<DailyAttendance::Group>& DailyAttendance::Groups() {
  static const std::vector<Group> groups = {
      {4, 4, 0, 1},  // the Wolf
      {1, 0, 1, 1},  // the Wyvern
      {2, 1, 2, 2},  // the Dave
      {3, 2, 4, 3},  // the Guardian
  };
  return groups;
}

bool DailyAttendance::IsSigned(int d) {
  return Store().GetInt(DayKey(d)) == d + 1 || Store().GetInt(MakeUpKey(d)) == d + 1;
}

std::string DailyAttendance::ProgressText(const Group& group, int signedCells) {
  const PetKind* pet = PetKinds::ByUnlockIndex(group.petUnlockIndex);
  return std::string("宠物\n") + (pet != nullptr ? pet->name : "") + "（" + std::to_string(signedCells) + "/" +
         std::to_string(group.count) + "）";
}

bool DailyAttendance::MakeUpShown(int d) const {
  auto* mark = At(BuQian, d);
  return mark != nullptr && mark->ActiveSelf();
}

void DailyAttendance::Open(int d) {
  if (auto* button = At(QiandaoButton, d)) button->interactable = true;
  if (auto* text = At(QianDaoText, d)) text->GetObject().SetActive(false);
  SetShown(At(BuQian, d), true);
}

void DailyAttendance::MarkToday(int d) {
  if (auto* button = At(QiandaoButton, d)) {
    button->interactable = true;
    if (auto* face = button->GetObject().Get<engine::ui::Image>()) face->sprite = d == kLastDay ? DigYellow : Yellow;
  }
  if (auto* text = At(QianDaoText, d)) {
    text->GetObject().SetActive(true);
    text->text = kSignNow;
  }
  SetShown(At(BuQian, d), false);
  // Swaps the ordinary look for today's, seven entries on: cell 2 hides entry 2 and shows entry 9.
  for (auto* looks : {&DiJiTianTextColor, &PetTextColor}) {
    SetShown(At(*looks, d), false);
    SetShown(At(*looks, d + kDays), true);
  }
}

void DailyAttendance::MarkSigned(int d) {
  SetShown(At(BuQian, d), false);
  if (auto* text = At(QianDaoText, d)) {
    text->GetObject().SetActive(true);
    text->text = kSigned;
  }
  if (auto* button = At(QiandaoButton, d)) button->interactable = false;
  SetShown(At(Complete, d), true);
}

void DailyAttendance::OnStart() {
  int today = Store().GetInt(kTodayKey);
  for (int d = 0; d < kDays; ++d) {
    // A today of 3 opens cells 0 to 2 for make-up, marks cell 3 and leaves 4 to 6 alone; from 7
    // on, all cells are opened and none is today's.
    if (today > kLastDay || d < today) {
      Open(d);
    } else if (d == today) {
      MarkToday(d);
    }
  }
  // Has to run after the first pass, which enables the buttons of past cells whether or not they
  // were signed; MarkSigned disables them again.
  for (int d = 0; d < kDays; ++d) {
    if (Store().GetInt(OfferedKey(d)) == d + 1) Open(d);
    if (IsSigned(d)) MarkSigned(d);
  }
  RefreshProgress();
}

void DailyAttendance::OnUpdate() {
  // A missed day stays offered for make-up in later runs.
  for (int d = 0; d < kDays; ++d) {
    // This runs on each update, so the key is compared first and written only when it differs.
    if (MakeUpShown(d) && Store().GetInt(OfferedKey(d)) != d + 1) Store().SetInt(OfferedKey(d), d + 1);
  }
  RefreshProgress();
}

void DailyAttendance::RefreshProgress() {
  for (const Group& group : Groups()) {
    int signedCells = 0;
    for (int d = group.first; d < group.first + group.count; ++d) signedCells += IsSigned(d) ? 1 : 0;
    if (signedCells == 0) continue;
    std::string text = ProgressText(group, signedCells);
    for (int d = group.first; d < group.first + group.count; ++d) {
      // Both looks of the cell get the text, as either the ordinary one or today's may be showing.
      for (int entry : {d, d + kDays}) {
        if (auto* label = At(QianDaoJinDu, entry)) label->text = text;
      }
    }
  }
}

void DailyAttendance::OnBtnGetRewordClick(int d) {
  if (d < 0 || d >= kDays || IsSigned(d)) return;
  // The mark must be read before MarkSigned, which hides it.
  if (MakeUpShown(d)) {
    MarkSigned(d);
    Store().SetInt(MakeUpKey(d), d + 1);
    // The cell is signed whether or not the video is watched to its end.
    OnClickAdButton(kMakeUpAdIndex);
  } else {
    MarkSigned(d);
    Store().SetInt(DayKey(d), d + 1);
  }

  const Group& group = Groups()[static_cast<size_t>(Cells()[static_cast<size_t>(d)].group)];
  bool whole = true;
  // The key for d is already stored, so this click counts. A signed cell returns at the top, so
  // the pet is granted by the click that completes its group.
  for (int c = group.first; c < group.first + group.count; ++c) whole = whole && IsSigned(c);
  if (whole) {
    SetShown(GetPet.TryGet(), true);
    SetShown(At(GetPetKind, kEveryPetKind), true);
    SetShown(At(GetPetKind, group.kindEntry), true);
    if (const PetKind* pet = PetKinds::ByUnlockIndex(group.petUnlockIndex)) PetKinds::Unlock(*pet);
  }

  bool all = true;
  for (int c = 0; c < kDays; ++c) all = all && IsSigned(c);
  // Once this is 1, MenuUI::LoginOK no longer presses the sign-in button on a new day.
  if (all) Store().SetInt(kCompleteKey, 1);
  RefreshProgress();
}

void DailyAttendance::OnClickAdButton(int index) {
  // Captures only the index, so counting and reporting do not depend on the calendar still being
  // there.
  AdMgrHelper::ShowAD(AdMgrHelper::kRewardedVideo, [index] {
    std::string key = "DailyAttendance_" + std::to_string(index);
    Store().SetInt(key, Store().GetInt(key) + 1);
    Reporter::Event("Adv", "InitGameAd" + std::to_string(index));
  });
}

void DailyAttendance::GetPetClose() {
  SetShown(GetPet.TryGet(), false);
  // Hides every entry, so that the next pet's panel does not also show this one's part.
  for (auto& kind : GetPetKind) SetShown(kind.TryGet(), false);
}

void DailyAttendance::GetPetCloseAndGoToMenuPet() {
  GetPetClose();
  UIResponse_Close();
  if (auto* menu = MenuUI::ins.TryGet()) menu->OnClickPet();
}

void DailyAttendance::UIResponse_Close() {
  UIMenuBase::UIResponse_Close();
}

}  // namespace borl
