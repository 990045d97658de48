/*
 * Paints the icons, heads and medals pixel by pixel from signed-distance shapes and keeps the
 * finished sprites. An icon is one shape turned into a white mask, while heads and medals are
 * stacks of coloured layers blended into one picture. Shapes are written in a unit square with y
 * up, and the painters sample that square at pixel centres. IconSet paints on demand: an icon when
 * it is first asked for, the heads and the medals each as a whole set. Later calls hand out
 * references to the stored sprites.
 */
#include "content/screens/Icons.h"

#include "content/screens/IconShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/render/Texture.h"
#include "engine/ui/Color.h"
#include "engine/ui/Theme.h"

namespace borl::content {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::ui::Color;
using engine::ui::Rgb;

using namespace shapes;  // NOLINT(google-build-using-namespace): the pictures are written in shapes

constexpr int kIconPixels = 96;
constexpr float kIconPixelsPerUnit = 3;  // 32 canvas units across
constexpr int kHeadPixels = 128;
constexpr float kHeadPixelsPerUnit = 2;  // 64 canvas units across
constexpr float kStroke = 0.07f;
constexpr float kMedalPixelsPerUnit =
    3;  // 43 canvas units across, to sit in a list row         // half the width of an icon's lines

// `rgba` must hold side * side * 4 bytes, row 0 being the bottom of the picture. The pictures
// carry two or three pixels a canvas unit, so they are often drawn smaller than they were painted,
// and mipmaps keep thin lines from breaking up then.
std::shared_ptr<engine::render::Texture> Finish(int side, std::vector<uint8_t>& rgba) {
  auto t = engine::render::Texture::FromPixels(side, side, rgba.data());
  t->filter = engine::render::TextureFilter::Mipmapped;
  return t;
}

// The shape only ever reaches the alpha channel, so one mask can be tinted to any colour.
engine::ui::Sprite PaintMask(const Shape& shape) {
  const int n = kIconPixels;
  // Filling with 255 makes even the fully transparent pixels white. With black there, filtering
  // and mipmaps would mix a dark fringe into the icon's edges.
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n) * 4, 255);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      // The half-pixel offset samples the middle of each pixel: for x = 0 of 96 that is 0.0052,
      // and for x = 95 it is 0.9948, so the picture stays symmetric about 0.5.
      Vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
      // Coverage is a ramp one pixel wide, which smooths the edge. A pixel centre right on the
      // outline gets 0.5 and is stored as 128; half a pixel further in it is 255, and half a pixel
      // further out it is 0.
      rgba[static_cast<size_t>(y * n + x) * 4 + 3] =
          static_cast<uint8_t>(std::lround(Coverage(shape, p, static_cast<float>(n)) * 255.0f));
    }
  }
  return engine::ui::Sprite::Whole(Finish(n, rgba), kIconPixelsPerUnit);
}

// One coloured shape of a picture. The colour's alpha scales the shape's coverage, so a layer can
// tint what lies below instead of hiding it.
struct Layer {
  Shape shape;
  Color color;
};

/// Layers painted one over the other, the first at the bottom.
engine::ui::Sprite PaintLayers(const std::vector<Layer>& layers) {
  const int n = kHeadPixels;
  std::vector<uint8_t> rgba(static_cast<size_t>(n * n) * 4, 0);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      Vec2 p((static_cast<float>(x) + 0.5f) / n, (static_cast<float>(y) + 0.5f) / n);
      Color out(0);
      for (const auto& layer : layers) {
        // `a` joins edge smoothing and the layer's own opacity: a pixel half covered by a colour
        // of alpha 0.3 gets 0.15.
        float a = Coverage(layer.shape, p, static_cast<float>(n)) * layer.color.a;
        // `out` holds a colour not multiplied by its alpha, so both sides are weighted here and
        // the sum is divided by the new alpha below. Half coverage of a colour C on an empty pixel
        // gives C * 0.5 with alpha 0.5, and the division restores the full C, so the rim does not
        // darken.
        Vec3 rgb = Vec3(layer.color) * a + Vec3(out) * out.a * (1 - a);
        float alpha = a + out.a * (1 - a);
        // Where no layer has touched the pixel yet, alpha is 0 and the division would yield NaN,
        // which would then spoil each layer blended after it.
        out = alpha > 0 ? Color(rgb / alpha, alpha) : Color(0);
      }
      uint8_t* px = &rgba[static_cast<size_t>(y * n + x) * 4];
      // Rounding in the blend can leave a channel a hair outside 0 to 1; without the clamp the
      // byte conversion could wrap, turning full brightness into black.
      for (int k = 0; k < 4; ++k) px[k] = static_cast<uint8_t>(std::lround(std::clamp(out[k], 0.0f, 1.0f) * 255.0f));
    }
  }
  return engine::ui::Sprite::Whole(Finish(n, rgba), kHeadPixelsPerUnit);
}

// --- the icons ---

Shape ShapeOf(Icon icon) {
  // Coordinates run from 0 to 1 over the picture, with (0.5, 0.5) as its middle. Shapes keep clear
  // of the border, since whatever passes it is cut off square. The shapes hold their parts by
  // value, so the locals built in the cases may go out of scope.
  const Vec2 c(0.5f);
  switch (icon) {
    case Icon::Play:
      return Polygon({{0.36f, 0.24f}, {0.36f, 0.76f}, {0.78f, 0.5f}}, 0.04f);
    case Icon::Flame:
      return Minus(Union({Circle({0.5f, 0.34f}, 0.22f), Polygon({{0.29f, 0.4f},
                                                                 {0.71f, 0.4f},
                                                                 {0.66f, 0.6f},
                                                                 {0.58f, 0.9f},
                                                                 {0.5f, 0.66f},
                                                                 {0.38f, 0.74f},
                                                                 {0.33f, 0.56f}})}),
                   Union({Circle({0.5f, 0.28f}, 0.09f), Polygon({{0.42f, 0.3f}, {0.58f, 0.3f}, {0.53f, 0.52f}})}));
    case Icon::Hammer:
      // The handle rises by 0.4 over 0.3, an angle of 53.13 degrees, so a head turned by -36.87
      // degrees stands at a right angle to it. Changing one end of the handle means working out
      // the turn again.
      return Union({Segment({0.26f, 0.16f}, {0.56f, 0.56f}, 0.06f), Box({0.6f, 0.62f}, {0.25f, 0.1f}, 0.03f, -36.87f)});
    case Icon::Plus:
      return Union({Segment({0.5f, 0.2f}, {0.5f, 0.8f}, kStroke), Segment({0.2f, 0.5f}, {0.8f, 0.5f}, kStroke)});
    case Icon::Globe:
      return Union({Ring(c, 0.32f, 0.055f), Ellipse(c, 0.32f, 0.45f, 0.04f), Segment({0.2f, 0.5f}, {0.8f, 0.5f}, 0.04f),
                    Segment({0.5f, 0.18f}, {0.5f, 0.82f}, 0.04f)});
    case Icon::Gear: {
      // The disc comes first and the teeth join it. A tooth is centred 0.29 out and reaches 0.08
      // either way, from 0.21 to 0.37, so its root lies inside the disc's 0.26 and no gap shows.
      std::vector<Shape> parts{Circle(c, 0.26f)};
      for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * 45.0f;
        float r = a * std::numbers::pi_v<float> / 180.0f;
        // Turning the box by the same angle as its place on the circle points its 0.08 side
        // outwards.
        parts.push_back(Box(c + 0.29f * Vec2(std::cos(r), std::sin(r)), {0.08f, 0.07f}, 0.02f, a));
      }
      // The hole is cut from the finished union, and its radius of 0.11 stays short of the tooth
      // roots at 0.21.
      return Minus(Union(std::move(parts)), Circle(c, 0.11f));
    }
    case Icon::Friends: {
      Shape front = Union({Circle({0.38f, 0.6f}, 0.14f), Box({0.38f, 0.22f}, {0.24f, 0.16f}, 0.14f)});
      Shape back = Union({Circle({0.66f, 0.66f}, 0.12f), Box({0.66f, 0.3f}, {0.2f, 0.15f}, 0.12f)});
      // An icon has a single colour, so overlapping figures would melt into one blot. Cutting the
      // front figure, grown by 0.05, out of the back one leaves a clear outline between them.
      return Union({front, Minus(back, Grown(front, 0.05f))});
    }
    case Icon::Trophy:
      // The bowl is a box on top of the lower part of a disc. The box ends at 0.64 and the disc is
      // kept up to 0.66, so they overlap and share the same width, 0.3 to 0.7.
      return Union({Box({0.5f, 0.74f}, {0.2f, 0.1f}, 0.02f), Both(Circle({0.5f, 0.62f}, 0.2f), Below(0.66f)),
                    Ring({0.3f, 0.66f}, 0.1f, 0.035f), Ring({0.7f, 0.66f}, 0.1f, 0.035f),
                    Box({0.5f, 0.35f}, {0.05f, 0.08f}), Box({0.5f, 0.21f}, {0.18f, 0.05f}, 0.02f)});
    case Icon::Calendar: {
      // The opening sits lower than the frame's middle: the border is 0.06 thick at the bottom but
      // 0.16 at the top, which makes the calendar's header band.
      Shape frame = Minus(Box({0.5f, 0.46f}, {0.31f, 0.29f}, 0.06f), Box({0.5f, 0.41f}, {0.24f, 0.18f}, 0.03f));
      std::vector<Shape> parts{frame, Segment({0.36f, 0.72f}, {0.36f, 0.86f}, 0.045f),
                               Segment({0.64f, 0.72f}, {0.64f, 0.86f}, 0.045f)};
      for (float y : {0.48f, 0.33f}) {
        for (float x : {0.37f, 0.5f, 0.63f}) parts.push_back(Circle({x, y}, 0.045f));
      }
      return Union(std::move(parts));
    }
    case Icon::Paw:
      return Union({Box({0.5f, 0.33f}, {0.18f, 0.14f}, 0.13f), Circle({0.26f, 0.56f}, 0.08f),
                    Circle({0.41f, 0.71f}, 0.085f), Circle({0.59f, 0.71f}, 0.085f), Circle({0.74f, 0.56f}, 0.08f)});
    case Icon::Chat:
      return Minus(
          Union({Box({0.5f, 0.56f}, {0.33f, 0.23f}, 0.11f), Polygon({{0.28f, 0.42f}, {0.46f, 0.38f}, {0.26f, 0.16f}})}),
          Union({Circle({0.36f, 0.56f}, 0.045f), Circle({0.5f, 0.56f}, 0.045f), Circle({0.64f, 0.56f}, 0.045f)}));
    case Icon::Shield:
      return Minus(
          Polygon({{0.5f, 0.86f}, {0.78f, 0.76f}, {0.74f, 0.42f}, {0.5f, 0.14f}, {0.26f, 0.42f}, {0.22f, 0.76f}},
                  0.03f),
          Union({Segment({0.37f, 0.52f}, {0.47f, 0.42f}, 0.045f), Segment({0.47f, 0.42f}, {0.64f, 0.62f}, 0.045f)}));
    case Icon::Back:
      return Union({Segment({0.6f, 0.2f}, {0.32f, 0.5f}, kStroke), Segment({0.32f, 0.5f}, {0.6f, 0.8f}, kStroke)});
    case Icon::Copy: {
      Shape front = Box({0.58f, 0.42f}, {0.2f, 0.2f}, 0.05f);
      Shape back = Minus(Box({0.42f, 0.58f}, {0.2f, 0.2f}, 0.05f), Box({0.42f, 0.58f}, {0.13f, 0.13f}, 0.02f));
      return Union({front, Minus(back, Grown(front, 0.05f))});
    }
    case Icon::Power:
      // The wedge opens the ring at the top so that the upright bar stands free in the gap. At the
      // ring's centre line, height 0.73, the wedge is about 0.11 wide to each side and the bar
      // 0.07.
      return Union({Minus(Ring({0.5f, 0.46f}, 0.27f, kStroke), Polygon({{0.5f, 0.5f}, {0.28f, 0.95f}, {0.72f, 0.95f}})),
                    Segment({0.5f, 0.5f}, {0.5f, 0.84f}, kStroke)});
    case Icon::Video:
      return Minus(Box(c, {0.34f, 0.25f}, 0.07f), Polygon({{0.43f, 0.36f}, {0.43f, 0.64f}, {0.65f, 0.5f}}, 0.01f));
    case Icon::Dice: {
      std::vector<Shape> dots;
      for (Vec2 d :
           {Vec2(0.36f, 0.64f), Vec2(0.64f, 0.64f), Vec2(0.5f, 0.5f), Vec2(0.36f, 0.36f), Vec2(0.64f, 0.36f)}) {
        dots.push_back(Circle(d, 0.055f));
      }
      return Minus(Box(c, {0.3f, 0.3f}, 0.08f), Union(std::move(dots)));
    }
    case Icon::Crown:
      return Union({Polygon({{0.2f, 0.3f},
                             {0.8f, 0.3f},
                             {0.84f, 0.72f},
                             {0.66f, 0.52f},
                             {0.5f, 0.8f},
                             {0.34f, 0.52f},
                             {0.16f, 0.72f}},
                            0.02f),
                    Box({0.5f, 0.23f}, {0.3f, 0.04f}, 0.02f)});
    case Icon::Folder:
      return Union({Box({0.5f, 0.44f}, {0.34f, 0.24f}, 0.05f), Box({0.32f, 0.68f}, {0.16f, 0.06f}, 0.04f)});
    case Icon::Sprout:
      return Union({Segment({0.5f, 0.16f}, {0.5f, 0.56f}, 0.05f), Box({0.34f, 0.58f}, {0.16f, 0.08f}, 0.08f, 30),
                    Box({0.66f, 0.66f}, {0.17f, 0.09f}, 0.09f, -30), Box({0.5f, 0.16f}, {0.22f, 0.04f}, 0.03f)});
    case Icon::Sword:
      return Union({Polygon({{0.74f, 0.84f}, {0.8f, 0.78f}, {0.44f, 0.42f}, {0.38f, 0.48f}}, 0.02f),
                    Segment({0.28f, 0.46f}, {0.46f, 0.28f}, 0.05f), Segment({0.34f, 0.34f}, {0.22f, 0.22f}, 0.05f),
                    Circle({0.19f, 0.19f}, 0.06f)});
    case Icon::Skull:
      // The two narrow slits start at 0.18, just below the jaw's edge at 0.2, so they open
      // downwards and split the jaw into three teeth.
      return Minus(Union({Circle({0.5f, 0.56f}, 0.28f), Box({0.5f, 0.3f}, {0.16f, 0.1f}, 0.04f)}),
                   Union({Circle({0.39f, 0.56f}, 0.08f), Circle({0.61f, 0.56f}, 0.08f),
                          Polygon({{0.5f, 0.46f}, {0.45f, 0.38f}, {0.55f, 0.38f}}),
                          Box({0.44f, 0.24f}, {0.015f, 0.06f}), Box({0.56f, 0.24f}, {0.015f, 0.06f})}));
    case Icon::Spinner:
      // The cut takes the ring away from straight up round to about 24 degrees above the right,
      // leaving an arc whose gap makes a turn visible. Its outer corners lie beyond the ring, so
      // only the two edges from the centre shape the ends.
      return Minus(Ring(c, 0.34f, kStroke), Polygon({{0.5f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.72f}}));
    case Icon::Coin:
      // A round coin with a square hole, and its rim.
      return Union({Ring(c, 0.34f, 0.04f), Minus(Circle(c, 0.25f), Box(c, {0.075f, 0.075f}, 0.01f))});
    case Icon::Speaker: {
      // A cone with two waves before it.
      Shape cone = Union({Box({0.27f, 0.5f}, {0.08f, 0.11f}, 0.02f),
                          Polygon({{0.3f, 0.39f}, {0.3f, 0.61f}, {0.5f, 0.78f}, {0.5f, 0.22f}}, 0.02f)});
      Shape waves = Union({Ring({0.5f, 0.5f}, 0.14f, 0.04f), Ring({0.5f, 0.5f}, 0.28f, 0.04f)});
      return Union({cone, Minus(waves, Box({0.4f, 0.5f}, {0.16f, 0.5f}))});
    }
    case Icon::Eye:
      // A squeeze factor above 1 widens the ring: 0.2 high and 0.2 * 1.7 = 0.34 to each side. The
      // line thins from 0.05 at the corners to about 0.03 at the lids.
      return Union({Ellipse(c, 0.2f, 1.7f, 0.05f), Circle(c, 0.11f)});
    case Icon::Help:
      // A question mark: the hook without its lower left quarter, the stem and the dot.
      return Union({Minus(Ring({0.5f, 0.62f}, 0.16f, 0.065f), Box({0.36f, 0.5f}, {0.14f, 0.12f})),
                    Segment({0.5f, 0.46f}, {0.5f, 0.36f}, 0.065f), Circle({0.5f, 0.2f}, 0.07f)});
    case Icon::Medal:
      // Two ribbon tails over a round medal with a hollow centre.
      return Union({Polygon({{0.3f, 0.88f}, {0.44f, 0.88f}, {0.56f, 0.56f}, {0.44f, 0.52f}}, 0.02f),
                    Polygon({{0.7f, 0.88f}, {0.56f, 0.88f}, {0.44f, 0.56f}, {0.56f, 0.52f}}, 0.02f),
                    Ring({0.5f, 0.36f}, 0.19f, 0.06f), Circle({0.5f, 0.36f}, 0.07f)});
    // IconSet::Of takes these two from the theme and does not come here for them. The cases keep
    // the switch complete, and the disc below is what a direct call would get.
    case Icon::Check:
    case Icon::Cross:
      break;
  }
  return Circle(c, 0.3f);
}

// --- the heads ---

struct HeadLook {
  Color background;
  Color shirt;
  Color skin;
  Color hair;
  // Chooses the hair in HairOf; a number without a case there gets the plain cap.
  int style;
};

// A row's position is its head index, so reordering rows changes the face behind an index. Keep
// the number of rows equal to kHeadCount: a longer list does not compile, but a shorter one does
// and leaves heads without a look.
const HeadLook kHeads[IconSet::kHeadCount] = {
    {Rgb(0x8FD3C9), Rgb(0x2E86AB), Rgb(0xF6D2B0), Rgb(0x5B3A29), 0},
    {Rgb(0xF7C59F), Rgb(0xE4572E), Rgb(0xEFC29A), Rgb(0x2B2B2B), 1},
    {Rgb(0xC3B1E1), Rgb(0x3D5A80), Rgb(0xD9A47E), Rgb(0xF4B942), 2},
    {Rgb(0xA8D5A2), Rgb(0x2FA36B), Rgb(0xF6D2B0), Rgb(0xB5542F), 3},
    {Rgb(0xFFE29A), Rgb(0x6B4E9B), Rgb(0xC98B62), Rgb(0x1F1F1F), 4},
    {Rgb(0x9FC9EB), Rgb(0x26303D), Rgb(0xEFC29A), Rgb(0x8A5A3B), 5},
    {Rgb(0xF4B6C2), Rgb(0xD1495B), Rgb(0xF6D2B0), Rgb(0x3A2418), 6},
    {Rgb(0xD6E4C3), Rgb(0x6B7888), Rgb(0xD9A47E), Rgb(0x4F6D3A), 7},
    {Rgb(0xB8E0F6), Rgb(0xF4B942), Rgb(0x8D5B3E), Rgb(0x1F1F1F), 3},
    {Rgb(0xFFD6A5), Rgb(0x2E86AB), Rgb(0xF6D2B0), Rgb(0xC0392B), 6},
    {Rgb(0xCDE7B0), Rgb(0x8E44AD), Rgb(0xEFC29A), Rgb(0xE9E4D4), 1},
    {Rgb(0xE8D1F2), Rgb(0x16A085), Rgb(0xC98B62), Rgb(0x5B3A29), 2},
};

Shape HairOf(int style) {
  // The cap is the part of a disc above 0.6. The face is a disc of radius 0.24 about the middle,
  // so its top is at 0.74 and the cap, reaching 0.82, covers the forehead and stands out above it.
  Shape cap = Both(Circle({0.5f, 0.55f}, 0.27f), Above(0.6f));
  switch (style) {
    case 1:
      return Union({cap, Circle({0.5f, 0.83f}, 0.09f)});
    case 2:
      return Union({cap, Box({0.27f, 0.46f}, {0.055f, 0.17f}, 0.05f), Box({0.73f, 0.46f}, {0.055f, 0.17f}, 0.05f)});
    case 3:
      return Union({cap, Polygon({{0.26f, 0.64f},
                                  {0.32f, 0.86f},
                                  {0.42f, 0.72f},
                                  {0.5f, 0.9f},
                                  {0.58f, 0.72f},
                                  {0.68f, 0.86f},
                                  {0.74f, 0.64f}})});
    case 4:
      return Union({Box({0.5f, 0.69f}, {0.31f, 0.05f}, 0.04f), Box({0.5f, 0.79f}, {0.19f, 0.1f}, 0.07f)});
    // Short hair starting higher, at 0.66, with a beard: the lower part of a disc slightly larger
    // than the face, 0.26 against 0.24, with a slot cut out of it.
    case 5:
      return Union(
          {Both(Circle({0.5f, 0.55f}, 0.27f), Above(0.66f)),
           Minus(Both(Circle({0.5f, 0.5f}, 0.26f), Below(0.47f)), Box({0.5f, 0.45f}, {0.08f, 0.025f}, 0.02f))});
    case 6:
      return Union({cap, Circle({0.24f, 0.62f}, 0.075f), Circle({0.76f, 0.62f}, 0.075f)});
    case 7:
      // The cut-out is exactly the face's disc, so this style frames the whole face instead of
      // covering part of it.
      return Minus(Circle({0.5f, 0.53f}, 0.33f), Circle({0.5f, 0.5f}, 0.24f));
    default:
      return cap;
  }
}

engine::ui::Sprite PaintHead(const HeadLook& look) {
  const Vec2 c(0.5f);
  Shape disc = Circle(c, 0.48f);
  // Keeps a layer inside the round background. The shirt needs it, as its box runs down to -0.14;
  // the face and its features already lie within the disc.
  auto clip = [&](Shape s) { return Both(disc, std::move(s)); };
  const Color ink = Rgb(0x26303D);
  // The order is the drawing order: hair must follow skin to cover the forehead, and eyes, cheeks
  // and mouth come last so that hair does not hide them. The cheeks' alpha of 0.3 lets the skin
  // show through, and the mouth is the bottom arc of a ring.
  std::vector<Layer> layers = {
      {disc, look.background},
      {clip(Box({0.5f, 0.06f}, {0.3f, 0.2f}, 0.17f)), look.shirt},
      {Circle({0.5f, 0.5f}, 0.24f), look.skin},
      {clip(HairOf(look.style)), look.hair},
      {Circle({0.41f, 0.5f}, 0.03f), ink},
      {Circle({0.59f, 0.5f}, 0.03f), ink},
      {Circle({0.36f, 0.43f}, 0.035f), engine::ui::WithAlpha(Rgb(0xE4572E), 0.3f)},
      {Circle({0.64f, 0.43f}, 0.035f), engine::ui::WithAlpha(Rgb(0xE4572E), 0.3f)},
      {Both(Ring({0.5f, 0.45f}, 0.07f, 0.016f), Below(0.43f)), ink},
  };
  return PaintLayers(layers);
}

// Gold, silver and bronze: a ribbon behind a rimmed disc with a star.
constexpr Color kMedalFaces[] = {Rgb(0xF4B942), Rgb(0xC3CBD3), Rgb(0xCD8A4E)};
// Same order as the faces, since one index reads both arrays.
constexpr Color kMedalRims[] = {Rgb(0xC98A12), Rgb(0x8C98A4), Rgb(0x9A5B28)};

// `place` counts from 0 for first place and must stay below kMedalCount, as it indexes the colour
// arrays unchecked.
engine::ui::Sprite PaintMedal(size_t place) {
  const Vec2 c(0.5f, 0.42f);
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    float a = (90.0f + static_cast<float>(i) * 36.0f) * std::numbers::pi_v<float> / 180.0f;
    // Ten corners, 36 degrees apart, alternate between tips at 0.17 and notches at 0.075, which
    // gives five points. Starting at 90 degrees puts the first tip straight up, at (0.5, 0.59).
    float r = i % 2 == 0 ? 0.17f : 0.075f;
    star.push_back(c + r * Vec2(std::cos(a), std::sin(a)));
  }
  std::vector<Layer> layers = {
      {Polygon({{0.3f, 0.98f}, {0.44f, 0.98f}, {0.56f, 0.62f}, {0.42f, 0.62f}}), Rgb(0x2E86AB)},
      {Polygon({{0.56f, 0.98f}, {0.7f, 0.98f}, {0.58f, 0.62f}, {0.44f, 0.62f}}), Rgb(0xE4572E)},
      {Circle(c, 0.36f), kMedalRims[place]},
      {Circle(c, 0.3f), kMedalFaces[place]},
      {Polygon(std::move(star), 0.01f), engine::ui::WithAlpha(Rgb(0xFFFFFF), 0.85f)},
  };
  engine::ui::Sprite medal = PaintLayers(layers);
  // PaintLayers sizes its sprite for a head. Three pixels a unit instead of two shrinks the same
  // 128 pixels from 64 to about 43 canvas units without repainting.
  medal.pixelsPerUnit = kMedalPixelsPerUnit;
  return medal;
}

}  // namespace

// The set is a service of the current runtime, so sprites are shared within one runtime and not
// carried over to another.
IconSet& IconSet::Get() {
  return engine::Runtime::Current().Service<IconSet>();
}

// The reference stays good while further icons are added, because a std::map does not move its
// entries.
const engine::ui::Sprite& IconSet::Of(Icon icon) {
  auto found = icons_.find(icon);
  if (found != icons_.end()) return found->second;
  engine::ui::Sprite sprite;
  if (icon == Icon::Check) {
    sprite = engine::ui::Theme::Get().CheckMark();
  } else if (icon == Icon::Cross) {
    sprite = engine::ui::Theme::Get().Cross();
  } else {
    sprite = PaintMask(ShapeOf(icon));
  }
  // The assignment yields the map's own entry, so the caller gets a reference to the stored sprite
  // and not to the local one.
  return icons_[icon] = sprite;
}

const std::vector<engine::ui::Sprite>& IconSet::Heads() {
  // An empty vector means not painted yet. The first call paints all twelve heads at once, 128 *
  // 128 pixels with nine layers each, so it costs far more than later ones. Filling the vector
  // before returning also keeps references to its elements valid afterwards.
  if (heads_.empty()) {
    for (const auto& look : kHeads) heads_.push_back(PaintHead(look));
  }
  return heads_;
}

const std::vector<engine::ui::Sprite>& IconSet::Medals() {
  if (medals_.empty()) {
    // kMedalCount has to match the length of both medal colour arrays, which PaintMedal reads at
    // each `place`.
    for (size_t place = 0; place < kMedalCount; ++place) medals_.push_back(PaintMedal(place));
  }
  return medals_;
}

}  // namespace borl::content
