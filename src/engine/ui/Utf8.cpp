/*
 * Converts between UTF-8 and code points and finds places where text can be cut. Decoding
 * sanitizes first and counting decodes, so both see the replaced text, while the two cutting
 * functions work on the raw bytes and tolerate invalid ones themselves.
 */
#include "engine/ui/Utf8.h"

#include <utf8.h>

#include <iterator>

namespace engine::ui {

std::string SanitizeUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(out), kReplacementChar);
  return out;
}

std::u32string DecodeUtf8(std::string_view text) {
  std::string clean = SanitizeUtf8(text);
  std::u32string out;
  out.reserve(clean.size());
  // The unchecked decoder needs valid input, which the sanitizing above provides.
  utf8::unchecked::utf8to32(clean.begin(), clean.end(), std::back_inserter(out));
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    // Surrogates and values above the Unicode range have no valid UTF-8 form, and the unchecked
    // append would not reject them.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = kReplacementChar;
    utf8::unchecked::append(static_cast<uint32_t>(c), std::back_inserter(out));
  }
  return out;
}

size_t CodePointCount(std::string_view text) {
  return DecodeUtf8(text).size();
}

namespace {
bool IsContinuation(unsigned char c) {
  return (c & 0xC0) == 0x80;
}
}  // namespace

size_t BoundaryAtOrBefore(std::string_view text, size_t offset) {
  if (offset >= text.size()) return text.size();
  // Step back over at most three continuation bytes; a longer run is invalid and each byte stands alone.
  size_t back = offset;
  for (int i = 0; i < 3 && back > 0 && IsContinuation(static_cast<unsigned char>(text[back])); ++i) --back;
  if (back == offset) return offset;
  auto lead = static_cast<unsigned char>(text[back]);
  size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // In the bytes 61 E2 82 AC, offset 3 steps back to 1; the lead E2 spans 3 bytes, up to 4, so the
  // boundary is 1.
  if (IsContinuation(lead) || back + length <= offset) return offset;  // `offset` starts its own sequence
  return back;
}

std::string_view CutToCodePoints(std::string_view text, size_t count) {
  auto it = text.begin();
  size_t taken = 0;
  while (it != text.end() && taken < count) {
    auto start = it;
    try {
      utf8::next(it, text.end());
    } catch (const utf8::exception&) {
      it = start + 1;  // an invalid byte counts as one character
    }
    ++taken;
  }
  // The result points into the caller's text and is valid only as long as that is.
  return text.substr(0, static_cast<size_t>(it - text.begin()));
}

}  // namespace engine::ui
