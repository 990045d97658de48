// A control that shows one of several options and, when pressed, opens a list of them over everything else.
// Picking an option sets it and closes the list; a press outside the list closes it unchanged.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class Dropdown : public Selectable, public PointerClickHandler {
 public:
  std::vector<std::string> options;
  Ref<Text> caption;
  Event<int> onValueChanged;
  int maxVisibleRows = 5;
  float rowHeight = 48;

  int Value() const { return value_; }
  void SetValue(int value);
  void SetValueWithoutNotify(int value);
  /// Shows the chosen option's text in the caption.
  void RefreshShownValue();

  bool IsExpanded() const { return static_cast<bool>(list_); }
  void Show();
  void Hide();
  /// The open list's row for an option, or nullptr.
  Object* OptionRow(int index) const;

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  int value_ = 0;
  Ref<Object> blocker_;
  Ref<Object> list_;
  std::vector<Ref<Object>> rows_;
};

}  // namespace engine::ui
