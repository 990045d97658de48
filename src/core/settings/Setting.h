// The rows of the settings screen. Each row holds its value as an integer and raises `onClick` whenever that
// value has been set or changed. The screen sets every row from the stored record first and subscribes its
// handler only then, so that filling the screen writes nothing; later changes by the player raise the event,
// and the handler hands the value to CurrentSettings, which stores and applies it.
//
// The rows' controls reach them through bindings made where the screen is built: the on/off row's button runs
// ToggleSetting, the slider's change UpdateSettings, the drop-down's change OnValueChange, the key row's
// button StartListening, the resolution row's arrows Scroll(-1) and Scroll(+1) and its button ApplySetting.
#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Event.h"

namespace engine::ui {
class Dropdown;
class Image;
class Slider;
class Text;
}  // namespace engine::ui

namespace borl {

class Setting : public engine::Component {
 public:
  using ButtonClickedEvent = engine::ui::Event<>;

  /// The row's value.
  int currentSetting = 0;
  /// Raised whenever the value has been set or changed.
  ButtonClickedEvent onClick;
};

/// On or off, with one mark for each: entry 0 shows while off, entry 1 while on.
class MyBoolSetting : public Setting {
 public:
  std::vector<engine::Ref<engine::Object>> checkMark;  // authored

  void SetSetting(int value);
  void SetSetting(bool value) { SetSetting(value ? 1 : 0); }
  /// 1 becomes 0, anything else 1.
  void ToggleSetting();
  /// Shows the mark of the value and hides the others, then raises the event.
  void UpdateSetting();
};

/// A slider of whole steps with the value written beside it.
class SliderSetting : public Setting {
 public:
  engine::Ref<engine::ui::Slider> slider;  // authored
  engine::Ref<engine::ui::Text> value;     // authored

  /// Puts the slider at `startVal` (kept to its range) and refreshes.
  void SetSettings(int startVal);
  /// The value becomes the slider's position cut to a whole number; shows it and raises the event.
  void UpdateSettings();
  /// `value` cut towards zero to `digits` decimal places.
  static float Truncate(float value, int digits);
};

/// A drop-down of named options; the value is the chosen option's index.
class ScrollSettings : public Setting {
 public:
  engine::Ref<engine::ui::Dropdown> dropdown;  // authored

  /// Replaces the options by `names`, selects `startVal` and raises the event. A stored index beyond the
  /// options selects the nearest one, so the row shows what it holds.
  void SetSettings(const std::vector<std::string>& names, int startVal);
  /// The drop-down's choice changed.
  void OnValueChange(int index);
  void UpdateSetting() { onClick.Invoke(); }
};

/// A key binding: the key's name, and a button that waits for the next key pressed.
class ControlSetting : public Setting {
 public:
  engine::Ref<engine::ui::Text> keyText;  // authored
  engine::KeyCode currentKey = engine::KeyCode::None;
  /// The action's name, shown by the prompt.
  std::string actionName;

  void SetSetting(engine::KeyCode key, const std::string& action);
  /// Shows the key's name; empty for a key that has none.
  void UpdateSetting();
  /// Takes `key` as the row's own and raises the event.
  void SetKey(engine::KeyCode key);
  /// Opens the key prompt for this row.
  void StartListening();
};

/// A screen size picked with two arrows among a list.
class ResolutionSetting : public Setting {
 public:
  struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 0;
  };

  engine::Ref<engine::ui::Image> scrollLeft;   // authored
  engine::Ref<engine::ui::Image> scrollRight;  // authored
  engine::Ref<engine::ui::Text> settingText;   // authored
  std::vector<Resolution> resolutions;

  /// Takes the list; the value becomes the last entry of the size of `current` (0 when none is).
  void SetSettings(std::vector<Resolution> list, Resolution current);
  /// Shows the chosen size; an arrow is enabled only while there is an entry on its side.
  void UpdateSetting();
  /// Moves by `step` entries, kept within the list.
  void Scroll(int step);
  /// Applies the chosen size.
  void ApplySetting();
  static std::string ResolutionToText(const Resolution& resolution);
};

}  // namespace borl
