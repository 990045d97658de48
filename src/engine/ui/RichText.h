// Rich text: a string with style tags, turned into characters that each carry their style.
//
//   <color=red> <color="green"> <color=#FF8800> <color=#FF880080> ... </color>
//   <size=40> (units)  <size=60%> (of the size around it) ... </size>
//   <b> ... </b>  <i> ... </i>
//
// Tags nest. A tag left open holds to the end of the text, across line breaks. Anything that looks like a tag
// but is not one of these, or a closing tag with nothing open, prints as it stands. Invalid UTF-8 becomes
// U+FFFD.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/ui/Color.h"

namespace engine::ui {

struct StyledChar {
  char32_t code = 0;
  uint32_t byteOffset = 0;  // where the character starts in the source text
  uint32_t byteLength = 0;
  float size = 0;  // units
  bool bold = false;
  bool italic = false;
  bool hasColor = false;  // false: the text's own colour
  Color color{1.0f};
};

struct TextStyle {
  float size = 24;
  bool bold = false;
  bool italic = false;
};

/// The characters of `text` with their styles; with `rich` false, tags are plain characters.
std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& base, bool rich = true);
/// The text without its tags (what a reader sees), keeping malformed tags as they print.
std::string StripRichText(std::string_view text);

}  // namespace engine::ui
