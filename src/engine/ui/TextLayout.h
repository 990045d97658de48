// Lays styled characters out in lines: wraps at spaces and between Chinese characters (never before closing
// punctuation, and a word wider than the line is split between characters), breaks at line feeds, and places
// inline images (emoji) where the per-glyph hook asks for them.
//
// Positions are in units: x from the start of the line, y downwards from the top of the block; a glyph's pen
// is its origin on the baseline.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Fonts;

/// A picture drawn in place of a character, a square of `scale` times the font size.
struct InlineImage {
  Sprite sprite;
  float scale = 1.0f;
};
using GlyphHook = std::function<std::optional<InlineImage>(char32_t)>;

struct LaidGlyph {
  StyledChar style;
  Vec2 pen{0};  // x from the line start, y of the baseline from the block top
  float advance = 0;
  int line = 0;
  std::optional<InlineImage> image;
};

struct LaidLine {
  float top = 0;
  float height = 0;
  float baseline = 0;  // from the block top
  float width = 0;     // without trailing spaces
  size_t first = 0;    // index of its first glyph
  size_t count = 0;
};

struct TextLayout {
  std::vector<LaidGlyph> glyphs;
  std::vector<LaidLine> lines;
  Vec2 size{0};  // widest line, total height
};

struct LayoutOptions {
  float maxWidth = std::numeric_limits<float>::infinity();  // infinite: no wrapping
  float lineSpacing = 1.0f;
  GlyphHook hook;
};

/// The height of a line of this font size, before line spacing.
float LineHeight(float size);

TextLayout LayOutText(const std::vector<StyledChar>& chars, const LayoutOptions& options, Fonts& fonts,
                      float emptyLineSize);

class Painter;

/// Where and how a laid-out block is drawn.
struct PaintPlacement {
  Vec2 topLeft{0};                                           // own units
  float boxWidth = 0;                                        // lines are aligned inside this width
  float alignX = 0;                                          // 0 left, 0.5 centre, 1 right
  float maxHeight = std::numeric_limits<float>::infinity();  // lines below it are dropped
  Color color{1.0f};                                         // characters without a colour tag
  Color tagTint{1.0f};                                       // multiplies colour-tagged characters
};

/// Draws a laid-out block of text through the painter.
void PaintLayout(Painter& painter, const TextLayout& layout, const PaintPlacement& placement, Fonts& fonts);

}  // namespace engine::ui
