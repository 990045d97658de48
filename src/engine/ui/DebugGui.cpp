/*
 * Collects labels and boxes into a list during the frame and paints them when Draw is called.
 * OnFrameBegin empties the list, so callers must queue their items anew each frame, and items
 * paint in the order queued.
 */
#include "engine/ui/DebugGui.h"

#include "engine/input/Input.h"
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {
namespace {

constexpr Color kButtonColor{0.15f, 0.17f, 0.22f, 0.85f};
constexpr Color kButtonHover{0.25f, 0.28f, 0.36f, 0.9f};

TextLayout LayOut(std::string_view text, float size) {
  return LayOutText(ParseRichText(text, TextStyle{size}), LayoutOptions{}, Fonts::Get(), size);
}

}  // namespace

DebugGui::DebugGui(Runtime& runtime) {
  runtime.Service<Input>();
}

DebugGui& DebugGui::Get() {
  return Runtime::Current().Service<DebugGui>();
}

Vec2 DebugGui::Label(Vec2 position, std::string_view text, Color color, float size) {
  Vec2 extent = LayOut(text, size).size;
  items_.push_back(Item{Rect{position, extent}, std::string(text), color, size, false});
  return extent;
}

void DebugGui::Box(const Rect& pixels, Color color) {
  items_.push_back(Item{pixels, {}, color, 0, true});
}

// True only on the frame of release, with both press and release inside the rectangle. The box is
// queued before the label so that the text lies on top.
bool DebugGui::Button(const Rect& pixels, std::string_view text) {
  Input& input = Input::Get();
  Vec2 mouse = input.MousePosition();
  bool over = input.MousePresent() && pixels.Contains(mouse);
  Box(pixels, over ? kButtonHover : kButtonColor);
  Vec2 extent = LayOut(text, kTextSize).size;
  Label(pixels.Center() - extent * 0.5f, text);
  return input.RawKeyUp(KeyCode::Mouse0) && over && pixels.Contains(pressAt_);
}

void DebugGui::OnInput() {
  Input& input = Input::Get();
  // Kept until the next press, so a release many frames later is still checked against where it
  // began.
  if (input.RawKeyDown(KeyCode::Mouse0)) pressAt_ = input.MousePosition();
}

void DebugGui::OnFrameBegin() {
  items_.clear();
}

void DebugGui::Draw(Painter& pixels) {
  pixels.SetTransform(glm::mat3(1.0f));
  pixels.SetAlpha(1);
  for (const Item& item : items_) {
    if (item.box) {
      pixels.Quad(item.rect, item.color);
      continue;
    }
    PaintPlacement at;
    // Text is placed by its top edge while y grows upwards, hence Max().y: a label at y 10 with
    // height 20 starts at 30.
    at.topLeft = Vec2(item.rect.min.x, item.rect.Max().y);
    at.boxWidth = item.rect.size.x;
    at.color = item.color;
    PaintLayout(pixels, LayOut(item.text, item.size), at, Fonts::Get());
  }
}

}  // namespace engine::ui
