/*
 * Turns styled characters into lines of positioned glyphs, then draws them. LayOutText measures
 * each character or its inline image, fills lines greedily and sets the pens on a common baseline
 * per line; it keeps one glyph for each input character, so indices carry over. PaintLayout reads
 * that result, aligns the lines in a box and flips y, which grows downwards in the layout and
 * upwards in the painter.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include <cmath>
#include "engine/ui/Fonts.h"
#include "engine/ui/Painter.h"

namespace engine::ui {
namespace {

constexpr float kLineHeight = 1.32f;  // em: room for Chinese and for Latin descenders
constexpr float kTabStops = 4.0f;     // a tab advances this many spaces

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x3000;
}

bool IsWide(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Marks that must not begin a line.
bool IsClosing(char32_t c) {
  static constexpr std::u32string_view kClosing = U"，。！？、；：）」』】》〉”’…,.!?;:)]}%";
  return kClosing.find(c) != std::u32string_view::npos;
}

// Marks that must not end a line.
bool IsOpening(char32_t c) {
  static constexpr std::u32string_view kOpening = U"（「『【《〈“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

// Latin words hold together, being neither spaces, wide nor images. Punctuation is tested first,
// so a closing mark is not parted even from a space before it. In a run of spaces the break falls
// after the last.
bool CanBreakBetween(const LaidGlyph& before, const LaidGlyph& after) {
  char32_t a = before.style.code;
  char32_t b = after.style.code;
  if (IsClosing(b) || IsOpening(a)) return false;
  if (IsSpace(a)) return !IsSpace(b);
  return IsWide(a) || IsWide(b) || before.image || after.image;
}

}  // namespace

float LineHeight(float size) {
  return size * kLineHeight;
}

TextLayout LayOutText(const std::vector<StyledChar>& chars, const LayoutOptions& options, Fonts& fonts,
                      float emptyLineSize) {
  TextLayout out;
  out.glyphs.reserve(chars.size());
  for (const auto& c : chars) {
    LaidGlyph g;
    g.style = c;
    if (options.hook) g.image = options.hook(c.code);
    if (g.image) {
      g.advance = c.size * g.image->scale;
    } else if (c.code == U'\t') {
      g.advance = fonts.Advance(U' ', c.bold, c.size) * kTabStops;
    } else if (c.code == U'\n' || c.code == U'\r') {
      g.advance = 0;
    } else {
      g.advance = fonts.Advance(c.code, c.bold, c.size);
    }
    out.glyphs.push_back(std::move(g));
  }

  auto& glyphs = out.glyphs;
  size_t n = glyphs.size();
  float top = 0;
  size_t i = 0;
  bool more = true;
  // Each pass makes one line. A line feed at the very end also sets more, so "ab" plus a line feed
  // yields a second, empty line; empty input yields one.
  while (more) {
    size_t start = i;
    size_t end = n;   // one past the last glyph of the line
    size_t next = n;  // first glyph of the next line
    float x = 0;
    size_t lastBreak = start;
    more = false;
    for (size_t j = start; j < n; ++j) {
      char32_t c = glyphs[j].style.code;
      if (c == U'\n') {
        end = j;
        next = j + 1;
        more = true;
        break;
      }
      if (j > start && CanBreakBetween(glyphs[j - 1], glyphs[j])) lastBreak = j;
      // Spaces may hang over the edge. The first glyph of a line is taken however wide it is, so
      // each pass moves on. With advances of 10 and a width of 40, "ab cd" overflows at "d" and
      // breaks before "c".
      if (j > start && !IsSpace(c) && x + glyphs[j].advance > options.maxWidth + 1e-3f) {
        end = next = lastBreak > start ? lastBreak : j;
        more = true;
        break;
      }
      x += glyphs[j].advance;
    }
    // Place the line.
    LaidLine line;
    line.first = start;
    line.top = top;
    float biggest = 0;
    float pen = 0;
    float width = 0;
    for (size_t j = start; j < end; ++j) {
      auto& g = glyphs[j];
      if (g.style.code == U'\r') continue;
      biggest = std::max(biggest, g.style.size);
      g.pen.x = pen;
      g.line = static_cast<int>(out.lines.size());
      pen += g.advance;
      // Trailing spaces move the pen but not the width, so they do not shift centred or
      // right-aligned lines.
      if (!IsSpace(g.style.code)) width = pen;
    }
    // An empty line takes the size of its own line feed, or emptyLineSize at the end of the text.
    if (biggest <= 0) biggest = start < n ? glyphs[std::min(start, n - 1)].style.size : emptyLineSize;
    if (biggest <= 0) biggest = emptyLineSize;
    line.count = end - start;
    line.width = width;
    line.height = LineHeight(biggest) * options.lineSpacing;
    float inkHeight = fonts.Ascent(biggest) + fonts.Descent(biggest);
    // Centres ascent plus descent in the line: with height 30, ascent 18 and descent 6, the
    // baseline lies 3 + 18 = 21 below the line's top.
    line.baseline = top + (line.height - inkHeight) * 0.5f + fonts.Ascent(biggest);
    for (size_t j = start; j < end; ++j) glyphs[j].pen.y = line.baseline;
    // A line feed ends its line; mark it so that caret code can find it.
    if (end < n && glyphs[end].style.code == U'\n') {
      glyphs[end].pen = Vec2(pen, line.baseline);
      glyphs[end].line = static_cast<int>(out.lines.size());
    }
    out.lines.push_back(line);
    out.size.x = std::max(out.size.x, width);
    top += line.height;
    // Spaces at a wrap vanish into the break.
    i = next;
    // After a line feed next is end + 1, so spaces that begin a new paragraph are kept. The
    // skipped ones are in no line's count but still get a pen and a line.
    if (more && (next == end)) {
      while (i < n && IsSpace(glyphs[i].style.code)) {
        glyphs[i].pen = Vec2(pen, line.baseline);
        glyphs[i].line = static_cast<int>(out.lines.size()) - 1;
        ++i;
      }
    }
    if (i >= n && !more) break;
  }
  out.size.y = top;
  return out;
}

void PaintLayout(Painter& painter, const TextLayout& layout, const PaintPlacement& at, Fonts& fonts) {
  float k = painter.PixelsPerUnit();
  for (const auto& line : layout.lines) {
    // The first line is drawn even when it is too tall for the box.
    if (line.top + line.height > at.maxHeight + 0.5f && line.top > 0) break;
    float lineX = at.topLeft.x + (at.boxWidth - line.width) * at.alignX;
    for (size_t i = line.first; i < line.first + line.count; ++i) {
      const LaidGlyph& g = layout.glyphs[i];
      Color c = at.color;
      if (g.style.hasColor) {
        c = g.style.color * at.tagTint;
        c.a *= at.color.a;
      }
      Vec2 pen = painter.SnapToPixel(Vec2(lineX + g.pen.x, at.topLeft.y - g.pen.y));
      if (g.image) {
        float side = g.advance;
        float drop = fonts.Descent(g.style.size) * 0.6f;
        Rect box{Vec2(pen.x, pen.y - drop), Vec2(side)};
        painter.Quad(box, Color(1, 1, 1, c.a), g.image->sprite.texture, g.image->sprite.Uv());
        continue;
      }
      char32_t code = g.style.code;
      if (code == U' ' || code == U'\n' || code == U'\t' || code == U'\r' || code == 0x3000) continue;
      int pixelSize = std::max(1, static_cast<int>(std::lround(g.style.size * k)));
      const GlyphImage& image = fonts.Glyph(code, g.style.bold, g.style.italic, pixelSize);
      if (image.page < 0) continue;
      // Glyphs are drawn at whole pixel sizes and scaled back: size 15 at 1.5 pixels per unit is
      // rounded to 23 pixels, each 15/23 of a unit.
      float scale = g.style.size / static_cast<float>(pixelSize);  // units per glyph pixel
      Rect box{pen + image.offset * scale, image.size * scale};
      painter.Quad(box, c, fonts.Page(image.page), image.uv);
    }
  }
}

}  // namespace engine::ui
