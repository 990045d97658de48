/*
 * ParseRichText walks the bytes once: a recognised tag changes the running State and yields
 * nothing, and anything else is decoded as one character stamped with the style in force.
 * StripRichText runs the same parser and keeps only the codes, so both agree on what counts as a
 * tag.
 */
#include "engine/ui/RichText.h"

#include <utf8.h>

#include <charconv>
#include <optional>
#include <string>

#include "engine/ui/Utf8.h"

namespace engine::ui {
namespace {

constexpr size_t kLongestTag = 64;  // a '<' without a '>' this close is a plain character

// Colours and sizes are stacks whose top is in force; bold and italic are depths, so after
// <b><b>x</b> the text is still bold. Each style closes independently, so tags may overlap without
// nesting properly.
struct State {
  std::vector<Color> colors;
  std::vector<float> sizes;
  int bold = 0;
  int italic = 0;
};

std::optional<float> ParseNumber(std::string_view s) {
  float v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be a number, so "12px" fails; !(v > 0) turns away NaN as well as zero
  // and negatives.
  if (ec != std::errc() || end != s.data() + s.size() || !(v > 0) || v > 1000.0f) return std::nullopt;
  return v;
}

// Only a matching pair comes off; a lone quote stays and makes ParseNumber fail.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && ((v.front() == '"' && v.back() == '"') || (v.front() == '\'' && v.back() == '\''))) {
    return v.substr(1, v.size() - 2);
  }
  return v;
}

// Applies a tag's body (between '<' and '>') to the state; false when it is not a tag we know.
bool ApplyTag(std::string_view body, State& state, float baseSize) {
  if (body == "b") return ++state.bold, true;
  if (body == "i") return ++state.italic, true;
  if (body == "/b") return state.bold > 0 ? (--state.bold, true) : false;
  if (body == "/i") return state.italic > 0 ? (--state.italic, true) : false;
  if (body == "/color") return state.colors.empty() ? false : (state.colors.pop_back(), true);
  if (body == "/size") return state.sizes.empty() ? false : (state.sizes.pop_back(), true);
  if (body.starts_with("color=")) {
    auto c = ParseColor(Unquote(body.substr(6)));
    if (!c) return false;
    state.colors.push_back(*c);
    return true;
  }
  if (body.starts_with("size=")) {
    std::string_view v = Unquote(body.substr(5));
    float current = state.sizes.empty() ? baseSize : state.sizes.back();
    // Percentages compound: with a base of 24, <size=50%> gives 12 and another <size=50%> inside
    // it gives 6.
    if (v.ends_with('%')) {
      auto pct = ParseNumber(v.substr(0, v.size() - 1));
      if (!pct) return false;
      state.sizes.push_back(current * *pct / 100.0f);
    } else {
      auto size = ParseNumber(v);
      if (!size) return false;
      state.sizes.push_back(*size);
    }
    return true;
  }
  return false;
}

}  // namespace

std::vector<StyledChar> ParseRichText(std::string_view text, const TextStyle& base, bool rich) {
  std::vector<StyledChar> out;
  out.reserve(text.size());
  State state;
  size_t i = 0;
  while (i < text.size()) {
    if (rich && text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // npos is the largest size_t, so close < nextOpen also holds when no further '<' exists. In
      // "a <b <i>" the first '<' stays plain text and the second opens a tag. ApplyTag comes last
      // because it changes the state.
      if (close != std::string_view::npos && close - i <= kLongestTag && close < nextOpen &&
          ApplyTag(text.substr(i + 1, close - i - 1), state, base.size)) {
        i = close + 1;
        continue;
      }
    }
    StyledChar ch;
    ch.byteOffset = static_cast<uint32_t>(i);
    auto it = text.begin() + static_cast<ptrdiff_t>(i);
    try {
      ch.code = static_cast<char32_t>(utf8::next(it, text.end()));
    } catch (const utf8::exception&) {
      ch.code = kReplacementChar;
      // A bad sequence uses up exactly one byte, so the loop moves on and decoding resumes at the
      // next byte.
      it = text.begin() + static_cast<ptrdiff_t>(i) + 1;
    }
    size_t next = static_cast<size_t>(it - text.begin());
    ch.byteLength = static_cast<uint32_t>(next - i);
    ch.size = state.sizes.empty() ? base.size : state.sizes.back();
    ch.bold = base.bold || state.bold > 0;
    ch.italic = base.italic || state.italic > 0;
    if (!state.colors.empty()) {
      ch.hasColor = true;
      ch.color = state.colors.back();
    }
    out.push_back(ch);
    i = next;
  }
  return out;
}

std::string StripRichText(std::string_view text) {
  std::u32string codes;
  for (const auto& c : ParseRichText(text, TextStyle{})) codes.push_back(c.code);
  return EncodeUtf8(codes);
}

}  // namespace engine::ui
