/*
 * Drives the rows from one table, kRows, whose entries pair a widget with a record field and a
 * CurrentSettings setter through member pointers. Init shows the first tab and calls UpdateSave,
 * which fills the widgets from the record and, the first time, adds the change listeners. From
 * then on a widget's change goes through Apply to its setter. A new setting of an existing kind
 * needs its members and one line in the table, with no new branch in Fill or Apply.
 */
#include "ui/settings/UIMenuSettings.h"

#include <string>

#include "ads/AdMgrHelper.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "platform/sdk/SDK.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {

// The kind decides which pointers are set: a Switch has toggle, flag and setFlag; a List has list,
// number, setNumber and options; a Slider has slider, number and setNumber. The rest stay null, so
// code must branch on kind before following one.
struct UIMenuSettings::Row {
  enum class Kind { Switch, List, Slider };
  Kind kind;
  engine::Ref<MyBoolSetting> UIMenuSettings::*toggle = nullptr;
  engine::Ref<ScrollSettings> UIMenuSettings::*list = nullptr;
  engine::Ref<SliderSetting> UIMenuSettings::*slider = nullptr;
  bool PlayerSave::*flag = nullptr;
  int PlayerSave::*number = nullptr;
  void (CurrentSettings::*setFlag)(bool) = nullptr;
  void (CurrentSettings::*setNumber)(int) = nullptr;
  std::span<const char* const> options{};
};

namespace {

using Row = UIMenuSettings::Row;
using S = UIMenuSettings;
using CS = CurrentSettings;

constexpr Row Switch(engine::Ref<MyBoolSetting> S::*widget, bool PlayerSave::*field, void (CS::*set)(bool)) {
  // The values go in by position, so a member added to or moved within Row must be matched in
  // these three helpers.
  return Row{Row::Kind::Switch, widget, nullptr, nullptr, field, nullptr, set, nullptr};
}
constexpr Row List(engine::Ref<ScrollSettings> S::*widget, int PlayerSave::*field, void (CS::*set)(int),
                   std::span<const char* const> options) {
  return Row{Row::Kind::List, nullptr, widget, nullptr, nullptr, field, nullptr, set, options};
}
constexpr Row Slide(engine::Ref<SliderSetting> S::*widget, int PlayerSave::*field, void (CS::*set)(int)) {
  return Row{Row::Kind::Slider, nullptr, nullptr, widget, nullptr, field, nullptr, set};
}

// In the order in which the rows are filled, and then bound.
const Row kRows[] = {
    Switch(&S::camShake, &PlayerSave::cameraShake, &CS::UpdateCamShake),
    Switch(&S::grass, &PlayerSave::grass, &CS::UpdateGrass),
    Switch(&S::tutorial, &PlayerSave::tutorial, &CS::UpdateTutorial),
    List(&S::shadowQuality, &PlayerSave::shadowQuality, &CS::UpdateShadowQuality, S::kShadowQuality),
    List(&S::shadowResolution, &PlayerSave::shadowResolution, &CS::UpdateShadowResolution, S::kShadowResolution),
    List(&S::shadowDistance, &PlayerSave::shadowDistance, &CS::UpdateShadowDistance, S::kShadowDistance),
    List(&S::shadowCascades, &PlayerSave::shadowCascade, &CS::UpdateShadowCascades, S::kShadowCascades),
    List(&S::textureQuality, &PlayerSave::textureQuality, &CS::UpdateTextureQuality, S::kTextureResolution),
    List(&S::antiAliasing, &PlayerSave::antiAliasing, &CS::UpdateAntiAliasing, S::kAntiAliasing),
    Switch(&S::softParticles, &PlayerSave::softParticles, &CS::UpdateSoftParticles),
    List(&S::bloom, &PlayerSave::bloom, &CS::UpdateBloom, S::kBloom),
    Switch(&S::motionBlur, &PlayerSave::motionBlur, &CS::UpdateMotionBlur),
    Switch(&S::ao, &PlayerSave::ambientOcclusion, &CS::UpdateAO),
    Slide(&S::volume, &PlayerSave::volume, &CS::UpdateVolume),
    Slide(&S::music, &PlayerSave::music, &CS::UpdateMusic),
    Slide(&S::Sensitivity, &PlayerSave::Sensitivity, &CS::UpdateSensitivity),
};

}  // namespace

std::span<const UIMenuSettings::Row> UIMenuSettings::Rows() {
  return kRows;
}

// A type other than kFromMenu gets the confirm label, matching OnClickExitGame, which closes the
// screen for the same types.
void UIMenuSettings::SetType(int type) {
  typeId = type;
  if (auto* label = exitGame.TryGet()) label->text = type == kFromMenu ? kExitText : kConfirmText;
}

void UIMenuSettings::OnEnable() {
  UIMenuBase::OnEnable();
  AdMgrHelper::ShowAD(ConfigDyncmicClient::ins.EnableADOpenPause);
}

void UIMenuSettings::Init() {
  ZoomInWrapper();
  curSelectIndex = 0;
  setSelect(0);
  UpdateSave();
}

// Tabs and pages are walked separately, and an index outside a list leaves its entries off.
void UIMenuSettings::setSelect(int index) {
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* tab = BtnsSelect[i].TryGet()) tab->SetState(static_cast<int>(i) == index ? 1 : 0);
  }
  for (size_t i = 0; i < selectObj.size(); ++i) {
    if (auto* page = selectObj[i].TryGet()) page->SetActive(static_cast<int>(i) == index);
  }
}

void UIMenuSettings::UpdateSave() {
  // Without a SaveManager nothing is filled or bound, and bound_ is left alone so a later call can
  // still bind.
  if (!SaveManager::Instance) return;
  // Copied: once bound, each row's change writes the record it is being filled from.
  const PlayerSave record = SaveManager::Instance->state;
  for (const Row& row : Rows()) Fill(row, record);
  if (bound_) return;
  // Binding happens once, because each further AddListener would make a single change call its
  // setter again.
  bound_ = true;
  engine::Ref<UIMenuSettings> self(this);
  for (const Row& row : Rows()) {
    Setting* widget = nullptr;
    switch (row.kind) {
      case Row::Kind::Switch:
        widget = (this->*row.toggle).TryGet();
        break;
      case Row::Kind::List:
        widget = (this->*row.list).TryGet();
        break;
      case Row::Kind::Slider:
        widget = (this->*row.slider).TryGet();
        break;
    }
    if (widget == nullptr) continue;
    // The pointer stays valid after the loop because row refers into the static kRows table.
    const Row* bound = &row;
    widget->onClick.AddListener([self, bound] {
      if (auto* screen = self.TryGet()) screen->Apply(*bound);
    });
  }
}

void UIMenuSettings::Fill(const Row& row, const PlayerSave& record) {
  switch (row.kind) {
    case Row::Kind::Switch:
      if (auto* w = (this->*row.toggle).TryGet()) w->SetSetting(record.*row.flag);
      break;
    case Row::Kind::List:
      if (auto* w = (this->*row.list).TryGet()) {
        // The stored number is the option's index: a shadowQuality of 2 stands for the third entry
        // of kShadowQuality.
        w->SetSettings(std::vector<std::string>(row.options.begin(), row.options.end()), record.*row.number);
      }
      break;
    case Row::Kind::Slider:
      if (auto* w = (this->*row.slider).TryGet()) w->SetSettings(record.*row.number);
      break;
  }
}

// The widget's own value is read at the time of the change, so the listener needs no argument. A
// Switch value becomes a bool, where any number but 0 is on.
void UIMenuSettings::Apply(const Row& row) {
  auto* settings = CurrentSettings::Instance.TryGet();
  if (settings == nullptr) return;
  switch (row.kind) {
    case Row::Kind::Switch:
      if (auto* w = (this->*row.toggle).TryGet()) (settings->*row.setFlag)(w->currentSetting != 0);
      break;
    case Row::Kind::List:
      if (auto* w = (this->*row.list).TryGet()) (settings->*row.setNumber)(w->currentSetting);
      break;
    case Row::Kind::Slider:
      if (auto* w = (this->*row.slider).TryGet()) (settings->*row.setNumber)(w->currentSetting);
      break;
  }
}

void UIMenuSettings::OnClickExitGame() {
  if (typeId != kFromMenu) {
    UIResponse_Close();
    return;
  }
  // The phone's side asks the player and quits by itself; without one the game quits at once.
  SDK::QuitGame();
}

// The new record is made and saved before UpdateSave reads it; the other way round the widgets
// would show the old values.
void UIMenuSettings::ResetSaveFile() {
  if (!SaveManager::Instance) return;
  SaveManager::Instance->NewSave();
  SaveManager::Instance->Save();
  UpdateSave();
  if (auto* settings = CurrentSettings::Instance.TryGet()) settings->UpdateSave();
}

}  // namespace borl
