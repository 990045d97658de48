/*
 * Keeps each settings row's value, its widgets and its listeners in step. Filling a row or using
 * its control stores the value first, then refreshes the display or raises onClick, so handlers
 * read the new value. The resolution row raises no event: scrolling changes only the row, and
 * ApplySetting passes the choice to CurrentSettings directly. Widgets are looked up at each use,
 * so a row without one still keeps its value.
 */
#include "core/settings/Setting.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "core/settings/CurrentSettings.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "player/bindings/KeyListener.h"

namespace borl {

// --- on/off ---

void MyBoolSetting::SetSetting(int value) {
  currentSetting = value;
  UpdateSetting();
}

void MyBoolSetting::ToggleSetting() {
  currentSetting = currentSetting == 1 ? 0 : 1;
  UpdateSetting();
}

void MyBoolSetting::UpdateSetting() {
  for (size_t i = 0; i < checkMark.size(); ++i) {
    // A value with no mark of its own, such as 2 with two marks, hides them all.
    if (auto* mark = checkMark[i].TryGet()) mark->SetActive(static_cast<int>(i) == currentSetting);
  }
  onClick.Invoke();
}

// --- slider ---

void SliderSetting::SetSettings(int startVal) {
  // Lasts only when there is no slider; otherwise UpdateSettings overwrites it with the slider's
  // position.
  currentSetting = startVal;
  // The row's own refresh raises the event once; the slider's change binding must not raise it again.
  if (auto* s = slider.TryGet()) s->SetValueWithoutNotify(static_cast<float>(startVal));
  UpdateSettings();
}

void SliderSetting::UpdateSettings() {
  if (auto* s = slider.TryGet()) currentSetting = static_cast<int>(Truncate(s->Value(), 0));
  if (auto* t = value.TryGet()) t->text = std::to_string(currentSetting);
  onClick.Invoke();
}

float SliderSetting::Truncate(float value, int digits) {
  // With 0 digits the scale is 1, so 3.9 gives 3 and -3.9 gives -3.
  float scale = std::pow(10.0f, static_cast<float>(digits));
  return std::trunc(value * scale) / scale;
}

// --- drop-down ---

void ScrollSettings::SetSettings(const std::vector<std::string>& names, int startVal) {
  // An empty list gives 0, which keeps the clamp's bounds in order. Four names and a stored 7
  // select 3.
  int top = std::max(0, static_cast<int>(names.size()) - 1);
  currentSetting = std::clamp(startVal, 0, top);
  if (auto* d = dropdown.TryGet()) {
    d->options = names;
    d->SetValueWithoutNotify(currentSetting);
  }
  onClick.Invoke();
}

void ScrollSettings::OnValueChange(int index) {
  auto* d = dropdown.TryGet();
  // The drop-down's own value wins; the argument counts only when there is no drop-down.
  currentSetting = d != nullptr ? d->Value() : index;
  onClick.Invoke();
}

// --- key binding ---

void ControlSetting::SetSetting(engine::KeyCode key, const std::string& action) {
  currentKey = key;
  engine::log::Info("key: {}", engine::KeyName(key));
  actionName = action;
  UpdateSetting();
}

void ControlSetting::UpdateSetting() {
  if (auto* t = keyText.TryGet()) t->text = std::string(engine::KeyName(currentKey));
}

void ControlSetting::SetKey(engine::KeyCode key) {
  currentKey = key;
  // Handlers run before the label is drawn, so it shows whatever key they leave in currentKey.
  onClick.Invoke();
  UpdateSetting();
}

void ControlSetting::StartListening() {
  auto* listener = KeyListener::Instance.TryGet();
  if (listener == nullptr) return;
  // The key may arrive after this row is gone. The captured Ref is then empty and the key is
  // dropped, where a plain pointer would dangle.
  engine::Ref<ControlSetting> self(this);
  listener->ListenForKey(
      [self](engine::KeyCode key) {
        if (auto* row = self.TryGet()) row->SetKey(key);
      },
      actionName);
}

// --- resolution ---

void ResolutionSetting::SetSettings(std::vector<Resolution> list, Resolution current) {
  resolutions = std::move(list);
  currentSetting = 0;
  for (size_t i = 0; i < resolutions.size(); ++i) {
    // The refresh rate is not compared and the search runs on: with one size listed at 60 Hz and
    // then 144 Hz, the 144 Hz entry is chosen.
    if (resolutions[i].width == current.width && resolutions[i].height == current.height) {
      engine::log::Info("found current res");
      currentSetting = static_cast<int>(i);
    }
  }
  UpdateSetting();
}

void ResolutionSetting::UpdateSetting() {
  // An empty list gives -1, which blanks the text and disables both arrows.
  int last = static_cast<int>(resolutions.size()) - 1;
  if (auto* t = settingText.TryGet()) {
    t->text = currentSetting >= 0 && currentSetting <= last
                  ? ResolutionToText(resolutions[static_cast<size_t>(currentSetting)])
                  : std::string();
  }
  if (auto* left = scrollLeft.TryGet()) left->SetEnabled(currentSetting > 0);
  if (auto* right = scrollRight.TryGet()) right->SetEnabled(currentSetting < last);
}

void ResolutionSetting::Scroll(int step) {
  // Kept at 0 or above because clamp needs ordered bounds.
  int last = std::max(0, static_cast<int>(resolutions.size()) - 1);
  currentSetting = std::clamp(currentSetting + step, 0, last);
  UpdateSetting();
}

void ResolutionSetting::ApplySetting() {
  if (currentSetting < 0 || static_cast<size_t>(currentSetting) >= resolutions.size()) return;
  const Resolution& r = resolutions[static_cast<size_t>(currentSetting)];
  if (auto* settings = CurrentSettings::Instance.TryGet()) settings->UpdateResolution(r.width, r.height, r.refreshRate);
}

std::string ResolutionSetting::ResolutionToText(const Resolution& resolution) {
  return fmt::format("{} x {} @ {}Hz", resolution.width, resolution.height, resolution.refreshRate);
}

}  // namespace borl
