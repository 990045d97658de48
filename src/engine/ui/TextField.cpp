/*
 * Holds the text as code points, so caret and anchor are plain indices, and turns typed text, keys
 * and presses into edits. Typing and deleting meet in Replace, which ends in Commit; Commit
 * refreshes the UTF-8 value, redraws through Show and reports a change. A composition stays
 * outside the text and is spliced in at the caret for display, so display indices beyond the caret
 * are shifted by its length. TextCaret draws from the text component's layout using those display
 * indices.
 */
#include "engine/ui/TextField.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

constexpr float kCaretWidth = 2;       // units
constexpr double kBlinkPeriod = 1.06;  // seconds for one on-off cycle
constexpr float kCaretMargin = 4;      // units kept between the caret and the field's edge when scrolling

// Typed control characters such as tab and carriage return are dropped; a line feed passes only in
// a multi-line field.
bool Allowed(char32_t c, bool multiLine) {
  if (c == U'\n') return multiLine;
  return c >= 0x20 && c != 0x7F;
}

}  // namespace

void TextField::SetText(std::string text) {
  chars_ = DecodeUtf8(text);
  if (characterLimit > 0 && chars_.size() > static_cast<size_t>(characterLimit)) chars_.resize(characterLimit);
  if (!multiLine) std::erase(chars_, U'\n');
  caret_ = anchor_ = std::min(caret_, static_cast<int>(chars_.size()));
  Commit(true);
}

void TextField::SetTextWithoutNotify(std::string text) {
  chars_ = DecodeUtf8(text);
  if (characterLimit > 0 && chars_.size() > static_cast<size_t>(characterLimit)) chars_.resize(characterLimit);
  if (!multiLine) std::erase(chars_, U'\n');
  caret_ = anchor_ = std::min(caret_, static_cast<int>(chars_.size()));
  Commit(false);
}

void TextField::Commit(bool notify) {
  std::string encoded = EncodeUtf8(chars_);
  bool changed = encoded != value_;
  value_ = std::move(encoded);
  Show();
  // Fires last, so a handler finds the value and the shown text already up to date; setting an
  // equal text fires nothing.
  if (changed && notify) onValueChanged.Invoke(value_);
}

void TextField::ActivateInputField() {
  if (!IsInteractable() || !IsActiveAndEnabled()) return;
  if (!IsSelected()) {
    Select();  // focuses through OnSelect
  } else if (!focused_) {
    // EndEdit does not deselect, so after Return a field can be selected yet unfocused; it is then
    // focused directly.
    Focus();
  }
}

void TextField::DeactivateInputField() {
  EndEdit();
}

void TextField::SetCaretPosition(int position) {
  MoveCaret(position, false);
}

void TextField::SelectAll() {
  anchor_ = 0;
  caret_ = static_cast<int>(chars_.size());
}

std::pair<int, int> TextField::SelectionRange() const {
  return {std::min(caret_, anchor_), std::max(caret_, anchor_)};
}

void TextField::OnSelect() {
  if (IsInteractable()) Focus();
}

void TextField::OnDeselect() {
  EndEdit();
}

void TextField::Focus() {
  if (focused_) return;
  focused_ = true;
  focusFrame_ = Time::FrameCount();
  blinkStart_ = Time::UnscaledNow();
  caret_ = anchor_ = static_cast<int>(chars_.size());
  Input::Get().SetTextFocus(true);
  Show();
}

void TextField::EndEdit() {
  // Several paths can end the same edit, such as Return and then the loss of selection; the flag
  // lets only the first fire onEndEdit.
  if (!focused_) return;
  focused_ = false;
  composition_.clear();
  anchor_ = caret_;
  Input::Get().SetTextFocus(false);
  Show();
  onEndEdit.Invoke(value_);
}

void TextField::MoveCaret(int position, bool extend) {
  caret_ = std::clamp(position, 0, static_cast<int>(chars_.size()));
  if (!extend) anchor_ = caret_;
  blinkStart_ = Time::UnscaledNow();
}

// The allowed part of the input takes the place of the selection. With "hello", the range from 1
// up to 3 selected and a limit of 6, three characters remain, so "abcd" is cut to "abc" and the
// result is "habclo" with the caret at 4.
void TextField::Replace(std::u32string_view inserted) {
  auto [lo, hi] = SelectionRange();
  std::u32string keep;
  for (char32_t c : inserted) {
    if (Allowed(c, multiLine)) keep.push_back(c);
  }
  if (characterLimit > 0) {
    size_t room = static_cast<size_t>(characterLimit) - (chars_.size() - static_cast<size_t>(hi - lo));
    if (keep.size() > room) keep.resize(room);
  }
  chars_.replace(static_cast<size_t>(lo), static_cast<size_t>(hi - lo), keep);
  caret_ = anchor_ = lo + static_cast<int>(keep.size());
  blinkStart_ = Time::UnscaledNow();
  Commit(true);
}

void TextField::OnUpdate() {
  if (!focused_) return;
  if (!IsInteractable()) {
    EndEdit();
    return;
  }
  Input& input = Input::Get();
  bool shift = input.RawKey(KeyCode::LeftShift) || input.RawKey(KeyCode::RightShift);
  bool control = input.RawKey(KeyCode::LeftControl) || input.RawKey(KeyCode::RightControl);
  bool freshFocus = focusFrame_ == Time::FrameCount();  // the key that gave focus is not also an edit

  composition_ = readOnly ? std::string() : input.Composition();
  if (!readOnly && !input.TypedText().empty()) Replace(DecodeUtf8(input.TypedText()));

  auto pressed = [&](KeyCode k) { return input.RawKeyPressedOrRepeated(k); };
  // Read after the typed text went in, because Replace moves the caret and drops the selection.
  auto [lo, hi] = SelectionRange();
  // During a composition the editing keys belong to the input method, so the field leaves its own
  // text and caret alone.
  if (!readOnly && composition_.empty()) {
    if (pressed(KeyCode::Backspace)) {
      if (lo == hi && lo > 0) {
        // With nothing selected, the character before the caret is selected for Replace to remove:
        // caret 3 gives the range 2 to 3. At index 0 the range stays empty and Commit sees no
        // change.
        anchor_ = lo - 1;
        caret_ = lo;
      }
      Replace(U"");
    } else if (pressed(KeyCode::Delete)) {
      if (lo == hi && hi < static_cast<int>(chars_.size())) {
        caret_ = lo;
        anchor_ = hi + 1;
      }
      Replace(U"");
    }
  }
  if (composition_.empty()) {
    if (pressed(KeyCode::LeftArrow)) {
      // Without Shift, an arrow collapses a selection to the end it points at: from 2 to 5, Left
      // goes to 2 and Right to 5.
      MoveCaret(!shift && lo != hi ? lo : caret_ - 1, shift);
    } else if (pressed(KeyCode::RightArrow)) {
      MoveCaret(!shift && lo != hi ? hi : caret_ + 1, shift);
    } else if (pressed(KeyCode::Home)) {
      MoveCaret(0, shift);
    } else if (pressed(KeyCode::End)) {
      MoveCaret(static_cast<int>(chars_.size()), shift);
    } else if (control && input.RawKeyDown(KeyCode::A)) {
      SelectAll();
    }
  }
  // Return and Escape are read below this point, so the Return that focused the field does not
  // submit it at once, and one pressed during a composition does not end the edit.
  if (freshFocus || !composition_.empty()) {
    Show();
    return;
  }
  bool enter = input.RawKeyDown(KeyCode::Return) || input.RawKeyDown(KeyCode::KeypadEnter);
  // Control with Return submits a multi-line field; in a read-only one plain Return does too.
  if (enter && multiLine && !readOnly && !control) {
    Replace(U"\n");
  } else if (enter) {
    // onSubmit comes before onEndEdit; if its handler already ends the edit, the call below does
    // nothing.
    onSubmit.Invoke(value_);
    EndEdit();
    return;
  } else if (input.RawKeyDown(KeyCode::Escape)) {
    EndEdit();
    return;
  }
  Show();
}

void TextField::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable() || !IsPrimary(e)) return;
  if (!focused_) Focus();
  MoveCaret(IndexAt(e.position), false);
}

void TextField::OnDrag(PointerEventData& e) {
  if (focused_ && IsPrimary(e)) MoveCaret(IndexAt(e.position), true);
}

// Picks the line first, then the first character on it whose middle lies to the right of the
// point.
int TextField::IndexAt(Vec2 pixels) {
  if (!textComponent) return static_cast<int>(chars_.size());
  Text& text = *textComponent;
  const TextLayout& layout = text.Layout();
  Vec2 local = text.GetRect().ScreenToLocal(pixels);
  Vec2 origin = text.BlockOrigin();
  float fromTop = origin.y - local.y;
  const LaidLine* line = nullptr;
  for (const auto& l : layout.lines) {
    line = &l;
    if (fromTop < l.top + l.height) break;
  }
  if (line == nullptr) return 0;
  float x = local.x - origin.x - text.LineOffset(*line);
  int compositionLength = static_cast<int>(CodePointCount(composition_));
  for (size_t i = line->first; i < line->first + line->count; ++i) {
    const LaidGlyph& g = layout.glyphs[i];
    if (x < g.pen.x + g.advance * 0.5f) {
      int display = static_cast<int>(i);
      // Takes the composition back out of a display index. With the caret at 3 and a composition
      // of 2, display 6 becomes 4, while 4, inside the composition, becomes 3.
      return display > caret_ ? std::max(caret_, display - compositionLength) : display;
    }
  }
  // On a line closed by a line feed this is the index of the line feed itself, so the caret stays
  // on the pressed line.
  int end = static_cast<int>(line->first + line->count);
  return end > caret_ ? std::max(caret_, end - compositionLength) : end;
}

bool TextField::CaretVisible() const {
  if (!focused_) return false;
  // Lit in the first half of each cycle: 0.7 s after the last move it is dark, and 1.3 s is 0.24 s
  // into the next cycle, so lit.
  double phase = std::fmod(Time::UnscaledNow() - blinkStart_, kBlinkPeriod);
  return phase < kBlinkPeriod / 2;
}

int TextField::DisplayCaret() const {
  int compositionLength = static_cast<int>(CodePointCount(composition_));
  return caret_ + std::clamp(Input::Get().CompositionCursor(), 0, compositionLength);
}

std::pair<int, int> TextField::DisplayComposition() const {
  return {caret_, caret_ + static_cast<int>(CodePointCount(composition_))};
}

void TextField::Show() {
  if (textComponent) {
    std::u32string shown = chars_;
    if (!composition_.empty()) shown.insert(static_cast<size_t>(caret_), DecodeUtf8(composition_));
    // Markup typed by the player appears as plain characters, which also keeps glyph and character
    // indices equal.
    textComponent->richText = false;
    textComponent->wrap = multiLine;
    textComponent->text = EncodeUtf8(shown);
  }
  if (placeholder) placeholder->SetEnabled(chars_.empty() && composition_.empty());
  if (focusRing) focusRing->SetEnabled(focused_);
}

void TextField::KeepCaretInSight() {
  if (multiLine || !textComponent) return;
  RectTransform& rect = textComponent->GetRect();
  RectTransform* area = rect.ParentRect();
  if (area == nullptr) return;
  float areaWidth = area->Size().x;
  Text& text = *textComponent;
  text.alignment = TextAlign::Left;
  float width = std::max(areaWidth, text.PreferredWidth() + kCaretWidth);
  // Pinned to the parent's left edge and stretched to its height, so sizeDelta.x is the full width
  // and anchoredPosition.x the scroll.
  rect.anchorMin = Vec2(0, 0);
  rect.anchorMax = Vec2(0, 1);
  rect.pivot = Vec2(0, 0.5f);
  rect.sizeDelta = Vec2(width, 0);
  const TextLayout& layout = text.Layout();
  int at = DisplayCaret();
  float caretX = 0;
  if (!layout.glyphs.empty()) {
    if (at < static_cast<int>(layout.glyphs.size())) {
      caretX = layout.glyphs[static_cast<size_t>(at)].pen.x;
    } else {
      const auto& last = layout.glyphs.back();
      caretX = last.pen.x + last.advance;
    }
  }
  // Scrolls no further than needed. With an area 200 wide, the caret at 250 and no scroll, 250
  // exceeds 196, so scrollX_ becomes 54; moving the caret back to 50 then gives 46.
  if (caretX - scrollX_ > areaWidth - kCaretMargin) scrollX_ = caretX - areaWidth + kCaretMargin;
  if (caretX - scrollX_ < kCaretMargin) scrollX_ = caretX - kCaretMargin;
  // At both ends of the text the margin gives way, so that no gap opens beside it.
  scrollX_ = std::clamp(scrollX_, 0.0f, std::max(0.0f, width - areaWidth));
  rect.anchoredPosition = Vec2(-scrollX_, 0);
}

void TextField::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void TextField::OnDisable() {
  EndEdit();
  Selectable::OnDisable();
}

void TextField::OnLateUpdate() {
  Selectable::OnLateUpdate();
  KeepCaretInSight();
  if (focused_) {
    RectTransform& rect = RectTransform::Of(GetObject());
    Rect px = rect.ScreenBounds();
    Input::Get().SetTextInputRect(Vec4(px.min, px.size));
  }
}

void TextCaret::Populate(Painter& painter) {
  if (!field || !field->IsFocused() || !field->textComponent) return;
  Text& text = *field->textComponent;
  const TextLayout& layout = text.Layout();
  if (layout.lines.empty()) return;
  // Positions below are in the text's own units; the caret's element may have another pivot.
  painter.SetTransform(painter.Transform() * glm::inverse(GetRect().LocalToCanvas()) * text.GetRect().LocalToCanvas());
  Vec2 origin = text.BlockOrigin();
  // Gives the top of the caret at a display index and its line's height. In "ab" plus a line feed,
  // index 2 is the line feed, which LayOutText placed after "b"; index 3 is past the end and goes
  // to the start of the empty last line.
  auto spot = [&](int index) {
    const LaidLine* line = &layout.lines.front();
    float x = 0;
    if (index < static_cast<int>(layout.glyphs.size())) {
      const LaidGlyph& g = layout.glyphs[static_cast<size_t>(index)];
      line = &layout.lines[static_cast<size_t>(g.line)];
      x = g.pen.x;
    } else if (!layout.glyphs.empty()) {
      const LaidGlyph& g = layout.glyphs.back();
      line = &layout.lines[static_cast<size_t>(g.line)];
      x = g.pen.x + g.advance;
      if (g.style.code == U'\n') {
        line = &layout.lines.back();
        x = 0;
      }
    }
    float left = origin.x + text.LineOffset(*line) + x;
    return std::make_pair(Vec2(left, origin.y - line->top), line->height);
  };
  Color selection = field->selectionColor;
  auto [lo, hi] = field->SelectionRange();
  if (lo != hi) {
    // Selection boundaries in display characters; the composition is empty while something is selected.
    for (int i = lo; i < hi && i < static_cast<int>(layout.glyphs.size()); ++i) {
      auto [top, height] = spot(i);
      float w = layout.glyphs[static_cast<size_t>(i)].advance;
      painter.Quad(Rect{Vec2(top.x, top.y - height), Vec2(w, height)}, selection);
    }
  }
  auto [cLo, cHi] = field->DisplayComposition();
  for (int i = cLo; i < cHi && i < static_cast<int>(layout.glyphs.size()); ++i) {
    auto [top, height] = spot(i);
    float w = layout.glyphs[static_cast<size_t>(i)].advance;
    painter.Quad(Rect{Vec2(top.x, top.y - height * 0.9f), Vec2(w, 1.5f)}, field->caretColor);
  }
  if (field->CaretVisible()) {
    auto [top, height] = spot(field->DisplayCaret());
    float inset = height * 0.15f;
    painter.Quad(Rect{Vec2(top.x - kCaretWidth * 0.5f, top.y - height + inset), Vec2(kCaretWidth, height - 2 * inset)},
                 field->caretColor);
  }
}

}  // namespace engine::ui
