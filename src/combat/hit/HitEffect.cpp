/*
 * Maps each kind of hit to its colour, once as numbers and once as text, and turns packet values
 * into kinds; the two colour switches are separate, so a change to one has to be matched in the
 * other.
 */
#include "combat/hit/HitEffect.h"

namespace borl {
namespace {

constexpr glm::vec4 kWhite(1, 1, 1, 1);
// The engine's yellow and cyan, so that numbers and sparks match the interface's other accents.
constexpr glm::vec4 kYellow(1, 0.92f, 0.016f, 1);
constexpr glm::vec4 kCyan(0, 1, 1, 1);

}  // namespace

glm::vec4 HitEffectExtension::GetColor(HitEffect effect) {
  switch (effect) {
    case HitEffect::Crit:
    case HitEffect::Big:
    case HitEffect::Electro:
      return kYellow;
    case HitEffect::Falling:
      return kCyan;
    case HitEffect::Normal:
      break;
  }
  return kWhite;
}

std::string HitEffectExtension::GetColorName(HitEffect effect) {
  switch (effect) {
    case HitEffect::Crit:
    case HitEffect::Big:
      return "yellow";
    case HitEffect::Electro:
      // This is kYellow in hex: 0.92 * 255 rounds to 235, or EB, and 0.016 * 255 to 4.
      return "#FFEB04";
    case HitEffect::Falling:
      return "#00FFFF";
    case HitEffect::Normal:
      break;
  }
  return "white";
}

HitEffect HitEffectFromWire(int32_t value) {
  // The test relies on the kinds being numbered without gaps from Normal to Falling: 5 or -1
  // becomes Normal. A kind added after Falling needs the upper bound moved.
  if (value < static_cast<int32_t>(HitEffect::Normal) || value > static_cast<int32_t>(HitEffect::Falling)) {
    return HitEffect::Normal;
  }
  return static_cast<HitEffect>(value);
}

}  // namespace borl
