// One option row of the lobby: a button for each option, made from a template, the chosen option's label in
// one colour and the others in another. The chosen index is the value the row stands for.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {

class UiSettings : public engine::Component {
 public:
  using Template = std::function<void(engine::Object&)>;
  using Callback = std::function<void()>;

  /// The chosen option's index.
  int setting = 0;
  // --- authored ---
  /// Fills one option: a button with a text among its children, and optionally a look that follows the choice.
  Template settingButton;
  engine::ui::Color selected = engine::ui::Color(1.0f);
  engine::ui::Color deselected = engine::ui::Color(0.5f, 0.5f, 0.5f, 1.0f);
  /// Optional: the picture of each option, by index, shown in the option's image named "Icon" and coloured
  /// like its label.
  std::vector<engine::ui::Sprite> icons;

  /// The label of each option, by index.
  std::vector<engine::Ref<engine::ui::Text>> texts;
  /// The look of each option that has one, by index: state 1 while chosen.
  std::vector<engine::Ref<UISelectButton>> looks;
  std::vector<engine::Ref<engine::ui::Image>> iconImages;

  /// Starts on `defaultValue` and makes a button for each name, from the last to the first when `reverse`.
  /// Option 1 is hidden unless `open`; `callback` runs after every choice.
  void AddSettings(int defaultValue, const std::vector<std::string>& enumNames, bool open, bool reverse,
                   Callback callback);
  void CreateItem(int i, const std::vector<std::string>& enumNames, bool open, Callback callback);
  void UpdateSelection();
  void UpdateSetting(int i);
};

}  // namespace borl
