// An axis-aligned rectangle in canvas units: a corner (the bottom left) and a size.
#pragma once

#include <algorithm>

#include "engine/math/Rotation.h"

namespace engine::ui {

struct Rect {
  Vec2 min{0};
  Vec2 size{0};

  static Rect FromMinMax(Vec2 lo, Vec2 hi) { return Rect{lo, hi - lo}; }
  Vec2 Max() const { return min + size; }
  Vec2 Center() const { return min + size * 0.5f; }
  float Width() const { return size.x; }
  float Height() const { return size.y; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y; }
  /// The overlap of two rectangles; empty (zero size) when they do not meet.
  Rect Intersect(const Rect& o) const {
    Vec2 lo = glm::max(min, o.min);
    Vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
    return FromMinMax(lo, hi);
  }
  /// Whether the two overlap by more than `slack` on both axes.
  bool Overlaps(const Rect& o, float slack = 0.0f) const {
    return std::min(Max().x, o.Max().x) - std::max(min.x, o.min.x) > slack &&
           std::min(Max().y, o.Max().y) - std::max(min.y, o.min.y) > slack;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
