// How a hit landed, carried in the hit packets so that every peer shows it alike: a plain blow, a critical or
// weakness hit, a sniper-scope hit, a lightning strike, or a blow dealt while falling. Each kind has the colour
// of its floating number and of its particles.
#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

namespace borl {

enum class HitEffect : int32_t { Normal = 0, Crit = 1, Big = 2, Electro = 3, Falling = 4 };

struct HitEffectExtension {
  /// Linear RGBA: white for plain hits, yellow for the strong kinds, cyan for falling.
  static glm::vec4 GetColor(HitEffect effect);
  /// The colour as rich text names it ("white", "yellow" or a "#RRGGBB" code).
  static std::string GetColorName(HitEffect effect);
};

/// A hit effect read from a packet; numbers outside the kinds count as Normal.
HitEffect HitEffectFromWire(int32_t value);

}  // namespace borl
