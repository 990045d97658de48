// UTF-8 text as the interface handles it: decoded to code points with every invalid byte sequence turned into
// the replacement character U+FFFD, and cut only between characters, never inside one.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::ui {

inline constexpr char32_t kReplacementChar = 0xFFFD;

/// Code points of the text; each invalid sequence becomes one U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);
/// The text with every invalid sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
size_t CodePointCount(std::string_view text);
/// The longest prefix of at most `count` characters.
std::string_view CutToCodePoints(std::string_view text, size_t count);
/// The byte offset of the character boundary at or before `offset`.
size_t BoundaryAtOrBefore(std::string_view text, size_t offset);

}  // namespace engine::ui
