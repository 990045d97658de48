#include "engine/system/InvariantText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace engine {
namespace {

constexpr std::string_view kNaN = "NaN";
constexpr std::string_view kInfinity = "INF";
constexpr std::string_view kNegativeInfinity = "-INF";
// Enough for the longest shortest-form double and any 64-bit integer.
constexpr size_t kNumberBuffer = 64;
constexpr int kFractionDigits = 9;  // nanoseconds

template <class F>
std::string FormatFloating(F value) {
  if (std::isnan(value)) return std::string(kNaN);
  if (std::isinf(value)) return std::string(value > 0 ? kInfinity : kNegativeInfinity);
  char buffer[kNumberBuffer];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

template <class T>
std::optional<T> ParseWhole(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  T value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

template <class F>
std::optional<F> ParseFloating(std::string_view text) {
  if (text == kNaN) return std::numeric_limits<F>::quiet_NaN();
  if (text == kInfinity) return std::numeric_limits<F>::infinity();
  if (text == kNegativeInfinity) return -std::numeric_limits<F>::infinity();
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  F value{};
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads exactly `digits` decimal digits at `pos`.
std::optional<int> Digits(std::string_view text, size_t& pos, size_t digits) {
  if (pos + digits > text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = 0; i < digits; ++i) {
    char c = text[pos + i];
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  pos += digits;
  return value;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

std::string InvariantText::Format(float value) {
  return FormatFloating(value);
}

std::string InvariantText::Format(double value) {
  return FormatFloating(value);
}

std::optional<std::int64_t> InvariantText::ParseInteger(std::string_view text) {
  return ParseWhole<std::int64_t>(text);
}

std::optional<std::uint64_t> InvariantText::ParseUnsigned(std::string_view text) {
  return ParseWhole<std::uint64_t>(text);
}

std::optional<double> InvariantText::ParseDouble(std::string_view text) {
  return ParseFloating<double>(text);
}

std::optional<float> InvariantText::ParseFloat(std::string_view text) {
  return ParseFloating<float>(text);
}

std::string InvariantText::FormatDate(Date date) {
  using namespace std::chrono;
  auto whole = floor<seconds>(date);
  auto day = floor<days>(whole);
  year_month_day ymd{day};
  hh_mm_ss clock{whole - day};
  std::string out(32, '\0');
  int length = std::snprintf(out.data(), out.size(), "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                             static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  length += std::snprintf(out.data() + length, out.size() - static_cast<size_t>(length), "T%02d:%02d:%02d",
                          static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                          static_cast<int>(clock.seconds().count()));
  out.resize(static_cast<size_t>(length));
  auto fraction = duration_cast<nanoseconds>(date - whole).count();
  if (fraction != 0) {
    std::string digits = std::to_string(fraction);
    digits.insert(0, static_cast<size_t>(kFractionDigits) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    out += '.';
    out += digits;
  }
  out += 'Z';
  return out;
}

std::optional<InvariantText::Date> InvariantText::ParseDate(std::string_view text) {
  using namespace std::chrono;
  text = Trim(text);
  size_t pos = 0;
  auto y = Digits(text, pos, 4);
  if (!y || !Expect(text, pos, '-')) return std::nullopt;
  auto mo = Digits(text, pos, 2);
  if (!mo || !Expect(text, pos, '-')) return std::nullopt;
  auto d = Digits(text, pos, 2);
  if (!d || !Expect(text, pos, 'T')) return std::nullopt;
  auto h = Digits(text, pos, 2);
  if (!h || !Expect(text, pos, ':')) return std::nullopt;
  auto mi = Digits(text, pos, 2);
  if (!mi || !Expect(text, pos, ':')) return std::nullopt;
  auto s = Digits(text, pos, 2);
  if (!s) return std::nullopt;
  year_month_day ymd{year{*y}, month{static_cast<unsigned>(*mo)}, day{static_cast<unsigned>(*d)}};
  if (!ymd.ok() || *h > 23 || *mi > 59 || *s > 59) return std::nullopt;
  nanoseconds fraction{0};
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int64_t scale = 100'000'000;
    size_t start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      fraction += nanoseconds{(text[pos] - '0') * scale};
      scale /= 10;
      ++pos;
    }
    if (pos == start) return std::nullopt;
  }
  minutes offset{0};
  if (pos < text.size()) {
    char zone = text[pos++];
    if (zone == '+' || zone == '-') {
      auto oh = Digits(text, pos, 2);
      if (!oh || !Expect(text, pos, ':')) return std::nullopt;
      auto om = Digits(text, pos, 2);
      if (!om || *oh > 23 || *om > 59) return std::nullopt;
      offset = minutes{*oh * 60 + *om};
      if (zone == '-') offset = -offset;
    } else if (zone != 'Z') {
      return std::nullopt;
    }
  }
  if (pos != text.size()) return std::nullopt;
  auto local = sys_days{ymd} + hours{*h} + minutes{*mi} + seconds{*s} + fraction;
  return time_point_cast<system_clock::duration>(local - offset);
}

std::string_view InvariantText::Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

}  // namespace engine
