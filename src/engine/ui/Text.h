// A block of text in its rectangle: wrapped to the rectangle's width, aligned in it, with rich-text tags and an
// optional hook that draws a picture in place of chosen characters (emoji).
//
// It reports the size it would like (the widest line without wrapping, and the height at a given width) and
// the advance of every character, so callers can cut text to a width between characters.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

enum class TextAlign { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

/// Where an alignment puts content inside its box: x 0 left to 1 right, y 0 top to 1 bottom.
Vec2 AlignFactor(TextAlign alignment);

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;
  bool bold = false;
  bool italic = false;
  TextAlign alignment = TextAlign::Left;
  bool wrap = true;
  bool richText = true;
  /// Drops lines that do not fit the rectangle's height instead of letting them run over.
  bool clipLines = false;
  float lineSpacing = 1.0f;
  GlyphHook glyphHook;

  Text() { raycastTarget = false; }

  /// The widest line, unwrapped.
  float PreferredWidth();
  /// The height of the text wrapped at `width` (at the rectangle's width when omitted).
  float PreferredHeight(float width);
  float PreferredHeight();

  struct Advance {
    uint32_t byteOffset;  // in `text`
    uint32_t byteLength;
    float advance;  // units
  };
  /// One entry for each character shown, tags left out.
  std::vector<Advance> GlyphAdvances();

  /// The layout at the rectangle's width.
  const TextLayout& Layout();
  /// Where the layout's block starts inside the rectangle (its top left, in own units) and each line's x.
  Vec2 BlockOrigin();
  float LineOffset(const LaidLine& line);
  /// The text as a reader sees it, without tags.
  std::string VisibleText() const;

  void Populate(Painter& painter) override;

 private:
  struct Key {
    std::string text;
    float fontSize = 0;
    bool bold = false, italic = false, rich = false, hook = false;
    float width = 0;
    float lineSpacing = 0;
    bool operator==(const Key&) const = default;
  };
  const TextLayout& LayoutAt(float maxWidth);
  // Two layouts are asked for every frame inside layout groups: the unwrapped one and the one at the width.
  struct Cached {
    Key key;
    TextLayout layout;
    bool valid = false;
  };
  Cached cache_[2];
  int nextSlot_ = 0;
};

}  // namespace engine::ui
