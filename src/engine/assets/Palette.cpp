/*
 * Turns a JSON table of named hex colours into linear RGBA values and finds them by name. Load
 * passes each member of "colors" through ParseHex, which runs red, green and blue through
 * ToLinear, so lookups convert nothing. Color is Find with an exception in place of the empty
 * result.
 */
#include "engine/assets/Palette.h"

#include <cmath>
#include <stdexcept>

#include "engine/assets/JsonNode.h"

namespace engine::assets {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The sRGB transfer curve, undone: authored colours are what a painter sees, lighting works in linear light.
float ToLinear(float srgb) {
  // A straight line near black and a power curve above it: 0.5 comes out near 0.214.
  return srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
}

}  // namespace

std::optional<glm::vec4> Palette::ParseHex(std::string_view text) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Each step reads one pair of digits after the '#': "#ff8000" has size 7, so i is 0, 2 and 4,
  // and alpha keeps its default of 1.
  for (size_t i = 0; i + 1 < text.size(); i += 2) {
    int hi = HexDigit(text[i + 1]);
    int lo = HexDigit(text[i + 2]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  // Alpha is a coverage, not a colour: it stays as written.
  return glm::vec4(ToLinear(channels[0]), ToLinear(channels[1]), ToLinear(channels[2]), channels[3]);
}

Palette Palette::Load(const std::filesystem::path& path) {
  auto doc = JsonDocument::Read(path);
  JsonNode root = doc.Root();
  root.AllowOnly({"colors"});
  Palette palette;
  palette.file_ = doc.File();
  root["colors"].ForEachMember([&](const std::string& name, const JsonNode& value) {
    auto color = ParseHex(value.String());
    // Fail has to throw here, since the next statement dereferences color.
    if (!color) value.Fail("expected a colour as \"#rrggbb\" or \"#rrggbbaa\"");
    palette.colors_.emplace(name, *color);
  });
  if (palette.colors_.empty()) root["colors"].Fail("the palette has no colours");
  return palette;
}

std::optional<glm::vec4> Palette::Find(std::string_view name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

glm::vec4 Palette::Color(std::string_view name) const {
  auto found = Find(name);
  if (!found) throw std::out_of_range("no colour \"" + std::string(name) + "\" in the palette");
  return *found;
}

}  // namespace engine::assets
