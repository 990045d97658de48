/*
 * Paints the HUD's glyphs and the damage vignette in code. ShapeOf describes a glyph as a signed
 * distance over the unit square, Paint turns that into the alpha of a white texture, and
 * HudPicture keeps the sprite in a set owned by the current runtime, so a glyph is painted at its
 * first use and then reused. Glyphs are white for the caller to tint; the vignette, kept in the
 * same set, has its colour painted in.
 */
#include "content/screens/hud/HudPictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "content/screens/IconShapes.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"

namespace borl::content {
namespace {

using engine::Vec2;
using namespace shapes;  // NOLINT(google-build-using-namespace): the pictures are written in shapes

constexpr int kGlyphPixels = 96;
constexpr float kGlyphPixelsPerUnit = 3;
constexpr int kVignettePixels = 128;
// Half the width of a stroke, as a share of the picture: 0.07 * 96 is about 6.7 pixels to each
// side of the line.
constexpr float kStroke = 0.07f;

/// A polyline of strokes.
Shape Strokes(std::vector<Vec2> points, float halfWidth = kStroke) {
  std::vector<Shape> parts;
  // Joins neighbouring points and does not close the line, so an outline has to repeat its first
  // point at the end, as the map's does.
  for (size_t i = 1; i < points.size(); ++i) parts.push_back(Segment(points[i - 1], points[i], halfWidth));
  return Union(std::move(parts));
}

// Points run from 0 to 1 with y upwards. A shape returns a distance that is negative inside and
// positive outside, which new hand-written shapes have to keep to.
Shape ShapeOf(HudGlyph glyph) {
  switch (glyph) {
    case HudGlyph::Jump:
      return Union({Strokes({{0.28f, 0.52f}, {0.5f, 0.76f}, {0.72f, 0.52f}}),
                    Segment({0.5f, 0.74f}, {0.5f, 0.3f}, kStroke), Segment({0.26f, 0.22f}, {0.74f, 0.22f}, kStroke)});
    case HudGlyph::Sprint:
      return Union({Strokes({{0.22f, 0.74f}, {0.44f, 0.5f}, {0.22f, 0.26f}}),
                    Strokes({{0.5f, 0.74f}, {0.72f, 0.5f}, {0.5f, 0.26f}})});
    case HudGlyph::Bag:
      return Union({Minus(Box({0.5f, 0.42f}, {0.27f, 0.22f}, 0.08f), Box({0.5f, 0.42f}, {0.2f, 0.15f}, 0.04f)),
                    Ring({0.5f, 0.66f}, 0.12f, 0.05f), Segment({0.38f, 0.46f}, {0.62f, 0.46f}, 0.05f)});
    case HudGlyph::Map:
      return Union({Strokes({{0.2f, 0.3f},
                             {0.2f, 0.74f},
                             {0.4f, 0.66f},
                             {0.6f, 0.74f},
                             {0.8f, 0.66f},
                             {0.8f, 0.22f},
                             {0.6f, 0.3f},
                             {0.4f, 0.22f},
                             {0.2f, 0.3f}},
                            0.05f),
                    Segment({0.4f, 0.24f}, {0.4f, 0.64f}, 0.04f), Segment({0.6f, 0.32f}, {0.6f, 0.72f}, 0.04f)});
    case HudGlyph::Pause:
      return Union({Box({0.38f, 0.5f}, {0.07f, 0.24f}, 0.03f), Box({0.62f, 0.5f}, {0.07f, 0.24f}, 0.03f)});
    case HudGlyph::Disc:
      return Circle({0.5f, 0.5f}, 0.48f);
    case HudGlyph::Ring:
      return Ring({0.5f, 0.5f}, 0.44f, 0.035f);
    case HudGlyph::Heart:
      // The circles sit on the middles of the turned box's upper sides: 0.2 * cos 45 is about
      // 0.14, which from (0.5, 0.46) gives (0.36, 0.6) and (0.64, 0.6).
      return Union({Circle({0.36f, 0.6f}, 0.16f), Circle({0.64f, 0.6f}, 0.16f),
                    Turned(Box({0.5f, 0.46f}, {0.2f, 0.2f}, 0.03f), {0.5f, 0.46f}, 45)});
    case HudGlyph::Bolt:
      return [](Vec2 p) {
        std::vector<Vec2> v{{0.58f, 0.86f}, {0.28f, 0.46f}, {0.48f, 0.46f},
                            {0.4f, 0.14f},  {0.72f, 0.56f}, {0.52f, 0.56f}};
        // Holds the smallest squared distance to an edge, so one square root at the end is enough.
        // `s` starts outside and flips at each edge crossed; an odd number of flips means inside.
        float d = 1e9f;
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
          Vec2 e = v[j] - v[i];
          Vec2 w = p - v[i];
          // The clamp keeps the nearest point between the edge's two ends. Two equal neighbouring
          // vertices would divide by zero here.
          Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
          d = std::min(d, glm::dot(b, b));
          // One comparison includes its end and the other does not, so a vertex level with `p` is
          // not counted for both of its edges.
          bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
          if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
      };
    case HudGlyph::Drumstick:
      return Union({Circle({0.6f, 0.6f}, 0.22f), Segment({0.5f, 0.5f}, {0.28f, 0.28f}, 0.06f),
                    Circle({0.24f, 0.3f}, 0.07f), Circle({0.3f, 0.24f}, 0.07f)});
    case HudGlyph::Armour:
      // A shield: square shoulders over a rounded point.
      return Union({Box({0.5f, 0.62f}, {0.26f, 0.16f}, 0.04f), [](Vec2 p) {
                      // An ellipse measured as a unit circle and scaled back by its half width.
                      // The outline is exact, but distances above and below come out short: 0.1
                      // past the lower tip reads as about 0.08.
                      return glm::length(Vec2((p.x - 0.5f) / 0.26f, (p.y - 0.5f) / 0.32f)) * 0.26f - 0.26f;
                    }});
    case HudGlyph::Coin:
      return Union({Minus(Circle({0.5f, 0.5f}, 0.36f), Ring({0.5f, 0.5f}, 0.25f, 0.03f)),
                    Box({0.5f, 0.5f}, {0.05f, 0.12f}, 0.02f)});
    case HudGlyph::Sun: {
      std::vector<Shape> rays{Circle({0.5f, 0.5f}, 0.18f)};
      for (int k = 0; k < 8; ++k) {
        // Steps of an eighth of a turn: k = 2 points straight up. The rays start at 0.28, clear of
        // the disc's 0.18.
        float a = static_cast<float>(k) * 0.785398f;
        Vec2 d(std::cos(a), std::sin(a));
        rays.push_back(Segment(Vec2(0.5f) + d * 0.28f, Vec2(0.5f) + d * 0.4f, 0.04f));
      }
      return Union(std::move(rays));
    }
    // The box covers 0.5 to 1.02 on both axes and so removes the ring's upper right quarter; the
    // arrow stands on the cut end at the right.
    case HudGlyph::Rotate:
      // Three quarters of a circle, the arrow at its end showing the way of the turn.
      return Union({Minus(Ring({0.5f, 0.5f}, 0.27f, 0.065f), Box({0.76f, 0.76f}, {0.26f, 0.26f})),
                    Polygon({{0.6f, 0.5f}, {0.94f, 0.5f}, {0.77f, 0.7f}})});
    case HudGlyph::Ship:
      // A hull, its mast and one sail.
      return Union({Polygon({{0.14f, 0.36f}, {0.86f, 0.36f}, {0.72f, 0.18f}, {0.28f, 0.18f}}, 0.02f),
                    Segment({0.48f, 0.36f}, {0.48f, 0.84f}, 0.035f),
                    Polygon({{0.54f, 0.82f}, {0.54f, 0.42f}, {0.8f, 0.42f}}, 0.01f)});
    case HudGlyph::Grave:
      // A headstone with a rounded top and a cross cut out of it, on a strip of ground.
      return Union(
          {Minus(Union({Box({0.5f, 0.42f}, {0.22f, 0.22f}, 0.02f), Circle({0.5f, 0.62f}, 0.22f)}),
                 Union({Box({0.5f, 0.55f}, {0.035f, 0.16f}, 0.01f), Box({0.5f, 0.6f}, {0.11f, 0.035f}, 0.01f)})),
           Box({0.5f, 0.16f}, {0.34f, 0.04f}, 0.03f)});
    case HudGlyph::Arrow:
      // A heading arrow pointing up, notched at its tail.
      return Polygon({{0.5f, 0.92f}, {0.8f, 0.12f}, {0.5f, 0.3f}, {0.2f, 0.12f}}, 0.02f);
    case HudGlyph::Gem:
      // A cut stone: the crown's flat top over a pointed pavilion, the girdle cut as a line.
      return Minus(Polygon({{0.3f, 0.76f}, {0.7f, 0.76f}, {0.88f, 0.56f}, {0.5f, 0.1f}, {0.12f, 0.56f}}, 0.02f),
                   Segment({0.1f, 0.56f}, {0.9f, 0.56f}, 0.025f));
    case HudGlyph::Pin:
      // A map pin: a round head with a hole, narrowing to its point.
      return Minus(Union({Circle({0.5f, 0.64f}, 0.27f), Polygon({{0.27f, 0.56f}, {0.73f, 0.56f}, {0.5f, 0.06f}})}),
                   Circle({0.5f, 0.64f}, 0.11f));
  }
  // Reached by a value without a case: it gets a plain disc, where running off the end would be
  // undefined.
  return Circle({0.5f, 0.5f}, 0.3f);
}

engine::ui::Sprite Paint(const Shape& shape) {
  const int n = kGlyphPixels;
  // Starts white and opaque, and the loop writes alpha alone. Clear pixels stay white, so
  // filtering does not draw a dark rim around the glyph.
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n) * 4, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // Samples the pixel's centre. Row 0 has the smallest y, so the rows run from the bottom of
      // the picture upwards.
      Vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
      float coverage = Coverage(shape, p, static_cast<float>(n));
      rgba[static_cast<size_t>(y * n + x) * 4 + 3] = static_cast<uint8_t>(std::lround(coverage * 255.0f));
    }
  }
  auto texture = engine::render::Texture::FromPixels(n, n, rgba.data());
  // A 96 pixel glyph is often drawn much smaller, such as 22 units beside a bar; mipmaps keep its
  // thin strokes even.
  texture->filter = engine::render::TextureFilter::Mipmapped;
  return engine::ui::Sprite::Whole(texture, kGlyphPixelsPerUnit);
}

engine::ui::Sprite PaintVignette() {
  const int n = kVignettePixels;
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n) * 4, 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Vec2 p((static_cast<float>(x) + 0.5f) / n * 2 - 1, (static_cast<float>(y) + 0.5f) / n * 2 - 1);
      // Clear within the middle, deepening towards the corners.
      float r = glm::length(p * Vec2(0.9f, 1.0f));
      // Zero up to 0.55, full from 1.3. The middle of a side edge has r = 0.9 and a = 0.47,
      // squared to an alpha near 56; a corner has r = 1.35 and is clamped to 255.
      float a = std::clamp((r - 0.55f) / 0.75f, 0.0f, 1.0f);
      uint8_t* px = &rgba[static_cast<size_t>(y * n + x) * 4];
      px[0] = 200;
      px[1] = 16;
      px[2] = 24;
      px[3] = static_cast<uint8_t>(std::lround(a * a * 255.0f));
    }
  }
  auto texture = engine::render::Texture::FromPixels(n, n, rgba.data());
  texture->filter = engine::render::TextureFilter::Mipmapped;
  return engine::ui::Sprite::Whole(texture);
}

// One set for each runtime: textures belong to the runtime that drew them.
class HudPictureSet {
 public:
  // A std::map does not move its entries as it grows, so references handed out by HudPicture stay
  // valid while the set lives.
  std::map<HudGlyph, engine::ui::Sprite> glyphs;
  engine::ui::Sprite vignette;
};

HudPictureSet& Cache() {
  return engine::Runtime::Current().Service<HudPictureSet>();
}

}  // namespace

const engine::ui::Sprite& HudPicture(HudGlyph glyph) {
  auto& glyphs = Cache().glyphs;
  auto found = glyphs.find(glyph);
  // Looked up first because emplace's argument would be painted even when the glyph is already
  // there.
  if (found == glyphs.end()) found = glyphs.emplace(glyph, Paint(ShapeOf(glyph))).first;
  return found->second;
}

const engine::ui::Sprite& VignettePicture() {
  auto& pictures = Cache();
  // An empty sprite means not painted yet, so no separate flag is needed.
  if (pictures.vignette.Empty()) pictures.vignette = PaintVignette();
  return pictures.vignette;
}

}  // namespace borl::content
