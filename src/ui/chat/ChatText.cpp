#include "ui/chat/ChatText.h"

#include <algorithm>
#include <vector>

#include <utf8.h>

namespace borl {
namespace {

constexpr char16_t kHighFirst = 0xD800;
constexpr char16_t kLowFirst = 0xDC00;
constexpr char16_t kLowLast = 0xDFFF;
constexpr char16_t kOneByteEnd = 0x80;
constexpr char16_t kTwoByteEnd = 0x800;
constexpr const char* kEllipsis = "...";
// What a code's brackets and first digit count together, and how many units of it are passed at once.
constexpr int kCodeCount = 1;
constexpr size_t kCodeSkip = 2;

bool IsHigh(char16_t unit) {
  return unit >= kHighFirst && unit < kLowFirst;
}

bool IsLow(char16_t unit) {
  return unit >= kLowFirst && unit <= kLowLast;
}

std::u16string ToUnits(std::string_view text) {
  std::string clean = utf8::replace_invalid(std::string(text));
  return utf8::utf8to16(clean);
}

/// `units` as UTF-8; a half pair, which only a cut can leave, is dropped.
std::string FromUnits(std::u16string_view units) {
  std::u16string whole;
  whole.reserve(units.size());
  for (size_t at = 0; at < units.size(); ++at) {
    char16_t unit = units[at];
    if (IsHigh(unit) && at + 1 < units.size() && IsLow(units[at + 1])) {
      whole.push_back(unit);
      whole.push_back(units[++at]);
    } else if (!IsHigh(unit) && !IsLow(unit)) {
      whole.push_back(unit);
    }
  }
  return utf8::utf16to8(whole);
}

/// The bytes a unit takes in UTF-8 when written alone; a half pair alone becomes the 3-byte replacement.
int Utf8Bytes(char16_t unit) {
  if (unit < kOneByteEnd) return 1;
  if (unit < kTwoByteEnd) return 2;
  return 3;
}

/// Where the emoji codes start in `units`, in order.
std::vector<size_t> CodeStarts(const std::u16string& units) {
  std::vector<size_t> starts;
  for (size_t at = 0; at < units.size(); ++at) {
    if (units[at] != u'[') continue;
    size_t end = at + 1;
    while (end < units.size() && units[end] >= u'0' && units[end] <= u'9') ++end;
    if (end > at + 1 && end < units.size() && units[end] == u']') {
      starts.push_back(at);
      at = end;
    }
  }
  return starts;
}

}  // namespace

std::string ChatText::CutUnits(std::string_view text, size_t units) {
  std::u16string all = ToUnits(text);
  if (all.size() <= units) return FromUnits(all);
  return FromUnits(std::u16string_view(all).substr(0, units));
}

std::string ChatText::StripTags(std::string_view text) {
  std::string out;
  for (size_t at = 0; at < text.size(); ++at) {
    if (text[at] == '<') {
      size_t close = at + 2 <= text.size() ? text.find_first_of(">\n", at + 2) : std::string_view::npos;
      if (close != std::string_view::npos && text[close] == '>' && text[at + 1] != '\n') {
        at = close;
        continue;
      }
    }
    out.push_back(text[at]);
  }
  return out;
}

std::string ChatText::TickerLine(const std::string& sender, std::string_view message) {
  std::u16string units = ToUnits(StripTags(message));
  std::vector<size_t> codes = CodeStarts(units);
  size_t i = 0;
  int bytes = 0;
  while (i < units.size()) {
    char16_t c = units[i];
    for (size_t start : codes) {
      if (i == start) {
        i += kCodeSkip;
        bytes += kCodeCount;
      }
    }
    ++i;
    bytes += Utf8Bytes(c);
    if (bytes > kTickerBytes) break;
  }
  i = std::min(i, units.size());
  std::string shown = FromUnits(std::u16string_view(units).substr(0, i));
  if (i < units.size()) shown += kEllipsis;
  return "<color=#FFFF00>" + sender + "：</color>" + shown;
}

}  // namespace borl
