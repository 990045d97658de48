// The interface kit's look, in one place: palette, corner radii, type scale, spacing, and the pressed,
// highlighted and disabled looks. Every screen builds from these, so screens match.
//
// Its pictures (rounded panels and buttons, rings, check marks, arrows, soft shadows) are drawn here at run
// time, at twice the canvas resolution, and drawn nine-sliced so corners stay round at any size.
#pragma once

#include <map>
#include <memory>
#include <tuple>

#include "engine/scene/Runtime.h"
#include "engine/ui/Color.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

namespace palette {
inline constexpr Color kInk = Rgb(0x26303D);                       // body text on light surfaces
inline constexpr Color kInkMuted = Rgb(0x6B7888);                  // secondary text, placeholders
inline constexpr Color kOnColor = Rgb(0xFFFFFF);                   // text on coloured buttons and bands
inline constexpr Color kSurface = Rgb(0xFFF8EF);                   // panels
inline constexpr Color kSurfaceSunk = Rgb(0xF1E6D6);               // tracks, list rows, inactive tabs
inline constexpr Color kEdge = Rgb(0xDCCBB4);                      // field and row outlines
inline constexpr Color kSea = Rgb(0x2E86AB);                       // title bands, selected tabs, focus rings
inline constexpr Color kLeaf = Rgb(0x2FA36B);                      // primary actions
inline constexpr Color kDeep = Rgb(0x3D5A80);                      // secondary actions
inline constexpr Color kCoral = Rgb(0xE4572E);                     // danger, close
inline constexpr Color kSun = Rgb(0xF4B942);                       // rewards, highlights
inline constexpr Color kScrim = Color(0.04f, 0.06f, 0.1f, 0.55f);  // behind modal panels
inline constexpr Color kShadow = Color(0.0f, 0.0f, 0.0f, 0.28f);
}  // namespace palette

namespace radius {
inline constexpr float kSmall = 8;
inline constexpr float kMedium = 14;
inline constexpr float kLarge = 22;
}  // namespace radius

/// The type scale, in canvas units.
namespace type {
inline constexpr float kCaption = 18;
inline constexpr float kBody = 22;
inline constexpr float kLabel = 24;
inline constexpr float kTitle = 30;
inline constexpr float kHeadline = 40;
}  // namespace type

/// Spacing steps, in canvas units.
namespace space {
inline constexpr float kTiny = 4;
inline constexpr float kSmall = 8;
inline constexpr float kMedium = 16;
inline constexpr float kLarge = 24;
inline constexpr float kHuge = 32;
}  // namespace space

/// Control heights, in canvas units.
namespace size {
inline constexpr float kControl = 56;  // buttons, fields, drop-downs
inline constexpr float kCompact = 44;  // tabs, toggles, list rows
inline constexpr float kIcon = 28;
}  // namespace size

/// The tints a control multiplies into its graphic in each state.
struct StateTints {
  Color normal{1.0f};
  Color highlighted{1.08f, 1.08f, 1.08f, 1.0f};
  Color pressed{0.8f, 0.8f, 0.8f, 1.0f};
  Color selected{1.0f};
  Color disabled{0.9f, 0.9f, 0.9f, 0.5f};  // alpha fades the whole control, label included
};
/// A pressed control also shrinks a little about its centre.
inline constexpr float kPressedScale = 0.96f;

class Theme {
 public:
  static Theme& Get();

  Sprite RoundedRect(float radius);
  /// A ring of `thickness` units inside a rounded rectangle.
  Sprite RoundedOutline(float radius, float thickness);
  /// A soft shadow for a panel with this corner radius, blurred over `blur` units.
  Sprite Shadow(float radius, float blur);
  Sprite Circle();
  Sprite CheckMark();
  Sprite ChevronDown();
  Sprite Cross();

 private:
  std::map<std::tuple<int, float, float>, Sprite> cache_;
};

}  // namespace engine::ui
