/*
 * Converts interface colours between text, packed integers and floats. ParseColor takes a leading
 * '#' as hex and looks up anything else in a fixed name table; both routes build the result
 * through Rgb.
 */
#include "engine/ui/Color.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

namespace engine::ui {
namespace {

struct NamedColor {
  std::string_view name;
  uint32_t rgb;
};

// Names must be lower case, because ParseColor lowers its input before comparing.
constexpr NamedColor kNamed[] = {
    {"black", 0x000000},  {"white", 0xFFFFFF},     {"red", 0xFF0000},      {"green", 0x008000},   {"blue", 0x0000FF},
    {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},      {"aqua", 0x00FFFF},     {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},
    {"grey", 0x808080},   {"gray", 0x808080},      {"orange", 0xFFA500},   {"purple", 0x800080},  {"brown", 0xA52A2A},
    {"lime", 0x00FF00},   {"maroon", 0x800000},    {"navy", 0x000080},     {"olive", 0x808000},   {"silver", 0xC0C0C0},
    {"teal", 0x008080},   {"lightblue", 0xADD8E6}, {"darkblue", 0x0000A0}, {"pink", 0xFFC0CB},    {"gold", 0xFFD700},
};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

uint32_t PackColor(Color c) {
  // Clamping keeps each channel within 8 bits, so none spills into its neighbour: (1, 0.5, 0, 1)
  // packs to 0xFF0080FF.
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    std::string_view digits = text.substr(1);
    // At most eight digits, so the value fits 32 bits; a bare '#' is refused here too.
    if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
    uint32_t value = 0;
    for (char ch : digits) {
      int d = HexDigit(ch);
      if (d < 0) return std::nullopt;
      value = value * 16 + static_cast<uint32_t>(d);
    }
    if (digits.size() == 6) return Rgb(value);
    // With eight digits the low byte is alpha: #FF000080 gives red 0xFF0000 and alpha 128/255.
    Color c = Rgb(value >> 8);
    c.a = static_cast<float>(value & 0xFF) / 255.0f;
    return c;
  }
  std::string lower(text);
  for (auto& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  for (const auto& n : kNamed) {
    if (n.name == lower) return Rgb(n.rgb);
  }
  return std::nullopt;
}

Color Shade(Color c, float amount) {
  glm::vec3 target = amount >= 0 ? glm::vec3(0) : glm::vec3(1);
  // The size of amount is the mix weight: 0.25 turns white into 0.75 grey, and -1 turns any colour
  // white.
  glm::vec3 mixed = glm::mix(glm::vec3(c), target, std::abs(amount));
  return Color(mixed, c.a);
}

}  // namespace engine::ui
