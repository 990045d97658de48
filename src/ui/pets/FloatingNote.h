// A note that floats up from its rest position while it fades, as the pet screens show their food notes: each
// frame it rises and loses alpha, and in the frame it reaches the top it is put back at rest, hidden and opaque.
#pragma once

#include <utility>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace borl {

struct FloatingNote {
  /// Local units per second, and alpha per second.
  static constexpr float kRise = 50;
  static constexpr float kFade = 0.3f;

  engine::Ref<engine::ui::RectTransform> rect;
  /// Each graphic of the note with its colour at full alpha.
  std::vector<std::pair<engine::Ref<engine::ui::Graphic>, engine::ui::Color>> tints;
  engine::Vec2 rest{0};
  float top = 100;

  /// One frame of `dt` seconds with the alpha kept in `alpha`; true in the frame it reaches the top.
  bool Rise(float dt, float& alpha, float rise = kRise) const;
  /// Back at rest, hidden and opaque.
  void Reset(float& alpha) const;
  /// Shows the note and applies `alpha` to its graphics.
  void Apply(float alpha) const;
  bool Reached() const;
};

}  // namespace borl
