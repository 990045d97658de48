/*
 * Paints the kit's shapes into white textures whose alpha comes from distance functions, which
 * leaves their colour to a tint. Each shape method looks in cache_ first, keyed by shape kind and
 * sizes, and paints only on a miss. Sizes arrive in canvas units and are painted in texture
 * pixels. Panels, rings and shadows become nine-sliced sprites with a middle two pixels wide to
 * stretch, while icons are whole squares.
 */
#include "engine/ui/Theme.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/render/Texture.h"

namespace engine::ui {
namespace {

constexpr float kDensity = 2;  // texture pixels per canvas unit
constexpr int kIconPixels = 64;

enum ShapeKind { kRounded, kOutline, kShadow, kCircle, kCheck, kChevron, kCross };

// Signed distance from p to a rounded box centred at 0 with half extents `half`.
float RoundedBoxDistance(Vec2 p, Vec2 half, float r) {
  // Negative inside, zero on the outline, positive outside. For half extents of 10 and r = 4, the
  // point (10, 0) gives q = (4, -6) and 4 + 0 - 4 = 0; the corner (10, 10) gives about 5.66 - 4 =
  // 1.66.
  Vec2 q = glm::abs(p) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  // The clamp keeps the nearest point on the segment, which rounds the ends of a stroke. The
  // points a and b must differ, as their squared distance is the divisor.
  float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t));
}

// A white picture whose alpha is `coverage` sampled at pixel centres.
std::shared_ptr<render::Texture> Paint(int w, int h, const std::function<float(Vec2)>& coverage) {
  std::vector<uint8_t> rgba(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float a = std::clamp(coverage(Vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)), 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4 + 3] =
          static_cast<uint8_t>(std::lround(a * 255.0f));
    }
  }
  auto t = render::Texture::FromPixels(w, h, rgba.data());
  t->filter = render::TextureFilter::Linear;
  return t;
}

float Edge(float distance) {
  // Expects pixels: coverage falls from 1 to 0 across the one pixel around the outline, with a
  // half on it.
  return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

Sprite Sliced(std::shared_ptr<render::Texture> t, float marginPixels) {
  return Sprite::Whole(std::move(t), kDensity, Vec4(marginPixels));
}

Sprite Icon(const std::function<float(Vec2)>& unitCoverage) {
  // Icons are described in a unit square, so their functions multiply distances by kIconPixels
  // before calling Edge.
  auto t = Paint(kIconPixels, kIconPixels, [&](Vec2 p) { return unitCoverage(p / static_cast<float>(kIconPixels)); });
  return Sprite::Whole(std::move(t), kDensity);
}

}  // namespace

Theme& Theme::Get() {
  return Runtime::Current().Service<Theme>();
}

Sprite Theme::RoundedRect(float radius) {
  auto key = std::make_tuple(static_cast<int>(kRounded), radius, 0.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  float r = std::max(radius * kDensity, 1.0f);
  // Radius 14 gives r = 28, a side of 60 and margins of 29, which leaves the two middle pixels.
  int side = static_cast<int>(std::ceil(r)) * 2 + 4;
  Vec2 half(static_cast<float>(side) * 0.5f);
  auto t = Paint(side, side, [&](Vec2 p) { return Edge(RoundedBoxDistance(p - half, half, r)); });
  return cache_[key] = Sliced(std::move(t), std::ceil(r) + 1);
}

Sprite Theme::RoundedOutline(float radius, float thickness) {
  auto key = std::make_tuple(static_cast<int>(kOutline), radius, thickness);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  float r = std::max(radius * kDensity, 1.0f);
  float th = thickness * kDensity;
  int side = static_cast<int>(std::ceil(std::max(r, th))) * 2 + 4;
  Vec2 half(static_cast<float>(side) * 0.5f);
  auto t = Paint(side, side, [&](Vec2 p) {
    float d = RoundedBoxDistance(p - half, half, r);
    // The second factor cuts the inside away. For a ring 4 pixels thick, d = -2 gives 1 * 1 and d
    // = -6 gives 1 * 0.
    return Edge(d) * Edge(-d - th);
  });
  return cache_[key] = Sliced(std::move(t), std::ceil(std::max(r, th)) + 1);
}

Sprite Theme::Shadow(float radius, float blur) {
  auto key = std::make_tuple(static_cast<int>(kShadow), radius, blur);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  float r = radius * kDensity;
  float b = std::max(blur * kDensity, 1.0f);
  int margin = static_cast<int>(std::ceil(r + b)) + 2;
  int side = margin * 2 + 2;
  Vec2 half(static_cast<float>(side) * 0.5f);
  auto t = Paint(side, side, [&](Vec2 p) {
    // The solid box is pulled in by the blur, so the shadow fades out just at the texture's edge.
    // Radius 14 and blur 10 give r = 28, b = 20, a side of 102 and a solid core 62 across.
    float d = RoundedBoxDistance(p - half, half - Vec2(b), r);
    float x = std::clamp(1.0f - d / b, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);  // smooth fall-off
  });
  return cache_[key] = Sliced(std::move(t), static_cast<float>(margin));
}

Sprite Theme::Circle() {
  auto key = std::make_tuple(static_cast<int>(kCircle), 0.0f, 0.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  return cache_[key] =
             Icon([](Vec2 u) { return Edge((glm::length(u - Vec2(0.5f)) - 0.47f) * static_cast<float>(kIconPixels)); });
}

Sprite Theme::CheckMark() {
  auto key = std::make_tuple(static_cast<int>(kCheck), 0.0f, 0.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  return cache_[key] = Icon([](Vec2 u) {
           // Taking the smaller distance joins two strokes into one shape; 0.075 is half their
           // width, so they are about 9.6 pixels wide.
           float d = std::min(SegmentDistance(u, Vec2(0.2f, 0.52f), Vec2(0.42f, 0.3f)),
                              SegmentDistance(u, Vec2(0.42f, 0.3f), Vec2(0.8f, 0.72f)));
           return Edge((d - 0.075f) * static_cast<float>(kIconPixels));
         });
}

Sprite Theme::ChevronDown() {
  auto key = std::make_tuple(static_cast<int>(kChevron), 0.0f, 0.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  return cache_[key] = Icon([](Vec2 u) {
           // The shared point has the smaller y, so the tip points down where y grows upwards.
           float d = std::min(SegmentDistance(u, Vec2(0.22f, 0.62f), Vec2(0.5f, 0.36f)),
                              SegmentDistance(u, Vec2(0.5f, 0.36f), Vec2(0.78f, 0.62f)));
           return Edge((d - 0.07f) * static_cast<float>(kIconPixels));
         });
}

Sprite Theme::Cross() {
  auto key = std::make_tuple(static_cast<int>(kCross), 0.0f, 0.0f);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  return cache_[key] = Icon([](Vec2 u) {
           float d = std::min(SegmentDistance(u, Vec2(0.26f, 0.26f), Vec2(0.74f, 0.74f)),
                              SegmentDistance(u, Vec2(0.26f, 0.74f), Vec2(0.74f, 0.26f)));
           return Edge((d - 0.07f) * static_cast<float>(kIconPixels));
         });
}

}  // namespace engine::ui
