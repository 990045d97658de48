// Pictures drawn from signed distances: the shapes that the interface's icons, heads and HUD glyphs are made of.
// A shape is its signed distance in units of the picture's side, negative inside, y up.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Rotation.h"

namespace borl::content::shapes {

using engine::Vec2;
using Shape = std::function<float(Vec2)>;

inline Shape Circle(Vec2 c, float r) {
  return [=](Vec2 p) { return glm::length(p - c) - r; };
}

inline Shape Ring(Vec2 c, float r, float halfWidth) {
  return [=](Vec2 p) { return std::abs(glm::length(p - c) - r) - halfWidth; };
}

/// A ring squeezed sideways to `sx` of its width: the meridian of a globe.
inline Shape Ellipse(Vec2 c, float r, float sx, float halfWidth) {
  return [=](Vec2 p) {
    Vec2 q = (p - c) / Vec2(sx, 1);
    return std::abs(glm::length(q) - r) * sx - halfWidth;
  };
}

inline Shape Segment(Vec2 a, Vec2 b, float halfWidth) {
  return [=](Vec2 p) {
    Vec2 ab = b - a;
    float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t)) - halfWidth;
  };
}

/// A box of half extents `half` with corners rounded by `r`, turned by `degrees` about its centre.
inline Shape Box(Vec2 c, Vec2 half, float r = 0, float degrees = 0) {
  float a = degrees * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(a), sn = std::sin(a);
  return [=](Vec2 p) {
    Vec2 d = p - c;
    Vec2 local(d.x * cs + d.y * sn, -d.x * sn + d.y * cs);
    Vec2 q = glm::abs(local) - half + Vec2(r);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
  };
}

/// A polygon, its corners rounded by `r`.
inline Shape Polygon(std::vector<Vec2> v, float r = 0) {
  return [v = std::move(v), r](Vec2 p) {
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
      Vec2 e = v[j] - v[i];
      Vec2 w = p - v[i];
      Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
      d = std::min(d, glm::dot(b, b));
      bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
      if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d) - r;
  };
}

/// Everything above (or below) a height.
inline Shape Above(float y) {
  return [=](Vec2 p) { return y - p.y; };
}
inline Shape Below(float y) {
  return [=](Vec2 p) { return p.y - y; };
}

inline Shape Union(std::vector<Shape> parts) {
  return [parts = std::move(parts)](Vec2 p) {
    float d = 1e9f;
    for (const auto& s : parts) d = std::min(d, s(p));
    return d;
  };
}

inline Shape Minus(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}

inline Shape Both(Shape a, Shape b) {
  return [=](Vec2 p) { return std::max(a(p), b(p)); };
}

/// The shape grown by `by`, for cutting a gap around it.
inline Shape Grown(Shape a, float by) {
  return [=](Vec2 p) { return a(p) - by; };
}

/// A shape turned by `degrees` about `c`.
inline Shape Turned(Shape shape, Vec2 c, float degrees) {
  float a = degrees * std::numbers::pi_v<float> / 180.0f;
  float cs = std::cos(a), sn = std::sin(a);
  return [=](Vec2 p) {
    Vec2 d = p - c;
    return shape(c + Vec2(d.x * cs + d.y * sn, -d.x * sn + d.y * cs));
  };
}

/// How much of the pixel at `p` the shape covers, for a picture of `pixels` pixels a unit.
inline float Coverage(const Shape& shape, Vec2 p, float pixels) {
  return std::clamp(0.5f - shape(p) * pixels, 0.0f, 1.0f);
}

}  // namespace borl::content::shapes
