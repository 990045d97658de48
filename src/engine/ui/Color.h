// Colours of the interface: linear RGBA floats in 0..1, with helpers for the packed form the draw list takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <glm/glm.hpp>

namespace engine::ui {

using Color = glm::vec4;

/// 0xRRGGBB, opaque.
constexpr Color Rgb(uint32_t hex) {
  return Color(static_cast<float>((hex >> 16) & 0xFF) / 255.0f, static_cast<float>((hex >> 8) & 0xFF) / 255.0f,
               static_cast<float>(hex & 0xFF) / 255.0f, 1.0f);
}
constexpr Color WithAlpha(Color c, float a) {
  return Color(c.r, c.g, c.b, a);
}

/// The draw list's 0xAABBGGRR.
uint32_t PackColor(Color c);

/// A colour by name ("red", "orange"...), by "#RRGGBB" or "#RRGGBBAA"; nullopt for anything else.
std::optional<Color> ParseColor(std::string_view text);

/// Mixes towards black (amount > 0) or white (amount < 0), keeping alpha.
Color Shade(Color c, float amount);

}  // namespace engine::ui
