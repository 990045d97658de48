// A field the player types into: caret, selection, the input method's composition shown in place, read-only
// mode, a character limit, and focus by pointer or by code.
//
// While it has focus, keys are held back from the game (see Input). The end of an edit fires when Return is
// pressed in a single-line field, when Escape is pressed, and when the field loses focus, which a press
// elsewhere causes before the pressed control gets its click. The Return or Escape that ends an edit still
// reaches the field's owner.
#pragma once

#include <string>
#include <utility>

#include "engine/ui/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class TextField : public Selectable, public PointerClickHandler, public DragHandler {
 public:
  Ref<Text> textComponent;  // shows the value; inside a masked area for single-line fields
  Ref<Text> placeholder;    // shown while the field is empty
  Ref<Graphic> focusRing;   // shown while the field has focus; optional
  int characterLimit = 0;   // characters; 0: no limit
  bool readOnly = false;
  bool multiLine = false;
  Color caretColor{0.15f, 0.19f, 0.24f, 1.0f};
  Color selectionColor{0.18f, 0.53f, 0.67f, 0.3f};

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;
  Event<const std::string&> onSubmit;

  TextField() { pressedScale = 1; }

  const std::string& Value() const { return value_; }
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  bool IsFocused() const { return focused_; }
  /// Gives the field the keyboard, as a press on it would.
  void ActivateInputField();
  /// Takes the keyboard away, ending the edit.
  void DeactivateInputField();

  /// Caret and selection in characters; the selection runs between the anchor and the caret.
  int CaretPosition() const { return caret_; }
  void SetCaretPosition(int position);
  void SelectAll();
  std::pair<int, int> SelectionRange() const;
  /// The composition in progress, or empty.
  const std::string& Composition() const { return composition_; }

  void OnSelect() override;
  void OnDeselect() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerClick(PointerEventData&) override {}
  void OnDrag(PointerEventData& e) override;
  bool DragsImmediately() const override { return true; }

  /// For the caret's drawing: caret blink phase visible, the displayed characters and where the composition is.
  bool CaretVisible() const;
  int DisplayCaret() const;
  std::pair<int, int> DisplayComposition() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  void Focus();
  void EndEdit();
  void Replace(std::u32string_view inserted);
  void Commit(bool notify);
  void MoveCaret(int position, bool extend);
  int IndexAt(Vec2 pixels);
  void Show();
  void KeepCaretInSight();

  std::u32string chars_;
  std::string value_;
  std::string composition_;
  int caret_ = 0;
  int anchor_ = 0;
  bool focused_ = false;
  uint64_t focusFrame_ = 0;
  double blinkStart_ = 0;
  float scrollX_ = 0;
};

/// Draws a field's caret, selection and composition underline over its text.
class TextCaret final : public Graphic {
 public:
  Ref<TextField> field;
  TextCaret() { raycastTarget = false; }
  void Populate(Painter& painter) override;
};

}  // namespace engine::ui
