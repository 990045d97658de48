// The HUD's own pictures, drawn at run time from shapes: the glyphs of the touch buttons, the stick's disc
// and ring, and the red edge of the damage vignette. Glyphs are white masks that take their image's colour.
#pragma once

#include "engine/ui/Sprite.h"

namespace borl::content {

enum class HudGlyph {
  Jump,
  Sprint,
  Bag,
  Map,
  Pause,
  Disc,
  Ring,
  Heart,
  Bolt,
  Drumstick,
  Armour,
  Coin,
  Sun,
  Rotate,
  Ship,
  Grave,
  Arrow,
  Gem,
  Pin
};

/// A glyph's picture, made once for each runtime.
const engine::ui::Sprite& HudPicture(HudGlyph glyph);
/// A full-screen edge that is clear in the middle and red at the rim.
const engine::ui::Sprite& VignettePicture();

}  // namespace borl::content
