// Where a byte offset falls in a text, as a line and a column counted from 1: parse errors of records name
// the place with it.
#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

struct TextPosition {
  size_t line = 1;
  size_t column = 1;

  static TextPosition Of(std::string_view text, size_t offset) {
    TextPosition at;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++at.line;
        at.column = 1;
      } else {
        ++at.column;
      }
    }
    return at;
  }
};

}  // namespace engine
