// A picture or a plain colour filling its rectangle: stretched, nine-sliced (corners kept, edges and centre
// stretched), or filled to a fraction (a bar filling sideways or upwards, or a clock-like radial wipe).
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced };
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
/// Where a fill starts: Horizontal uses Left or Right, Vertical Bottom or Top, Radial360 any side.
enum class FillOrigin { Left, Right, Bottom, Top };

class Image : public Graphic {
 public:
  Sprite sprite;  // empty: a plain colour
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::None;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;
  bool fillClockwise = true;
  /// Keeps the sprite's proportions inside the rectangle (simple images only).
  bool preserveAspect = false;

  void Populate(Painter& painter) override;
  /// The sprite's own size in canvas units.
  Vec2 NativeSize() const { return sprite.NativeSize(); }

 private:
  void PopulateRadial(Painter& painter, const Rect& rect, Vec4 uv, Color c);
};

}  // namespace engine::ui
