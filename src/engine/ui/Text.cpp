/*
 * Measuring and painting both get their line breaks from LayoutAt, which parses and lays out the
 * text only when no cached key matches. Layout picks the width, BlockOrigin and LineOffset turn
 * the alignment into positions, and Populate hands the result to the painter.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/ui/Fonts.h"

namespace engine::ui {
namespace {

// Infinity equals itself, so unwrapped layouts can match in the cache.
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

}  // namespace

const TextLayout& Text::LayoutAt(float maxWidth) {
  Key key{text, fontSize, bold, italic, richText, static_cast<bool>(glyphHook), maxWidth, lineSpacing};
  for (auto& c : cache_) {
    if (c.valid && c.key == key) return c.layout;
  }
  auto chars = ParseRichText(text, TextStyle{fontSize, bold, italic}, richText);
  LayoutOptions options;
  options.maxWidth = maxWidth;
  options.lineSpacing = lineSpacing;
  options.hook = glyphHook;
  Cached& slot = cache_[nextSlot_];
  // The two slots are refilled in turn. The returned reference points into a slot, so a later call
  // with another key may overwrite it.
  nextSlot_ = 1 - nextSlot_;
  slot.layout = LayOutText(chars, options, Fonts::Get(), fontSize);
  slot.key = std::move(key);
  slot.valid = true;
  return slot.layout;
}

const TextLayout& Text::Layout() {
  return LayoutAt(wrap ? GetRect().Size().x : kUnbounded);
}

float Text::PreferredWidth() {
  return LayoutAt(kUnbounded).size.x;
}

float Text::PreferredHeight(float width) {
  return LayoutAt(wrap ? width : kUnbounded).size.y;
}

float Text::PreferredHeight() {
  return PreferredHeight(GetRect().Size().x);
}

std::vector<Text::Advance> Text::GlyphAdvances() {
  std::vector<Advance> out;
  // Advances come from the unwrapped layout, so they do not depend on the rectangle's width.
  for (const auto& g : LayoutAt(kUnbounded).glyphs) {
    out.push_back({g.style.byteOffset, g.style.byteLength, g.advance});
  }
  return out;
}

std::string Text::VisibleText() const {
  return richText ? StripRichText(text) : text;
}

Vec2 Text::BlockOrigin() {
  const TextLayout& layout = Layout();
  Rect r = GetRect().LocalRect();
  Vec2 f = AlignFactor(alignment);
  // With the top at 50, a height of 100 and a layout 40 high, centring gives 50 - 60 * 0.5 = 20.
  // Text taller than the box makes the difference negative, so bottom-aligned text runs over the
  // top.
  float blockTop = r.Max().y - (r.size.y - layout.size.y) * f.y;
  return Vec2(r.min.x, blockTop);
}

float Text::LineOffset(const LaidLine& line) {
  Rect r = GetRect().LocalRect();
  return (r.size.x - line.width) * AlignFactor(alignment).x;
}

void Text::Populate(Painter& painter) {
  Color base = DrawColor();
  if (base.a <= 0 || text.empty()) return;
  const TextLayout& layout = Layout();
  Rect r = GetRect().LocalRect();
  PaintPlacement at;
  // BlockOrigin asks for the same layout again and hits the cache, so `layout` still holds.
  at.topLeft = BlockOrigin();
  at.boxWidth = r.size.x;
  at.alignX = AlignFactor(alignment).x;
  if (clipLines) at.maxHeight = r.size.y;
  at.color = base;
  at.tagTint = Tint();
  at.tagTint.a = 1;
  PaintLayout(painter, layout, at, Fonts::Get());
}

Vec2 AlignFactor(TextAlign a) {
  switch (a) {
    case TextAlign::TopLeft:
      return {0, 0};
    case TextAlign::Top:
      return {0.5f, 0};
    case TextAlign::TopRight:
      return {1, 0};
    case TextAlign::Left:
      return {0, 0.5f};
    case TextAlign::Center:
      return {0.5f, 0.5f};
    case TextAlign::Right:
      return {1, 0.5f};
    case TextAlign::BottomLeft:
      return {0, 1};
    case TextAlign::Bottom:
      return {0.5f, 1};
    case TextAlign::BottomRight:
      return {1, 1};
  }
  // Reached only by a value outside the enum, which is treated as top left.
  return {0, 0};
}

}  // namespace engine::ui
