/*
 * Turns an image's rectangle, sprite and fill settings into quads or a triangle fan for the
 * painter. Populate first fits the rectangle to the sprite's proportions if asked, then either
 * hands over to PopulateRadial or builds up to nine pieces and cuts them to a window sized by the
 * fill amount. Positions and texture coordinates are cut together, so a partial fill uncovers the
 * picture instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace engine::ui {
namespace {

struct Piece {
  Rect pos;
  Vec4 uv;
};

// The nine pieces of a sliced sprite; margins shrink evenly when the rectangle is smaller than they are.
void SlicePieces(const Rect& r, const Sprite& s, std::vector<Piece>& out) {
  Vec4 uv = s.Uv();
  Vec2 texSize = s.texture ? Vec2(s.rect.z, s.rect.w) : Vec2(1);
  Vec4 b = s.border / s.pixelsPerUnit;  // left, bottom, right, top in units
  // Margins of 20 and 20 in a width of 30 scale by 0.75 to 15 each, which leaves the middle column
  // no width.
  float sx = (b.x + b.z) > r.size.x && (b.x + b.z) > 0 ? r.size.x / (b.x + b.z) : 1.0f;
  float sy = (b.y + b.w) > r.size.y && (b.y + b.w) > 0 ? r.size.y / (b.y + b.w) : 1.0f;
  float xs[4] = {r.min.x, r.min.x + b.x * sx, r.Max().x - b.z * sx, r.Max().x};
  float ys[4] = {r.min.y, r.min.y + b.y * sy, r.Max().y - b.w * sy, r.Max().y};
  float du = uv.z - uv.x;
  float dv = uv.w - uv.y;
  // Texture cuts use the unshrunk border in pixels, so a shrunken corner still shows its whole
  // picture.
  float us[4] = {uv.x, uv.x + du * s.border.x / texSize.x, uv.z - du * s.border.z / texSize.x, uv.z};
  float vs[4] = {uv.y, uv.y + dv * s.border.y / texSize.y, uv.w - dv * s.border.w / texSize.y, uv.w};
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      Rect p = Rect::FromMinMax(Vec2(xs[i], ys[j]), Vec2(xs[i + 1], ys[j + 1]));
      if (p.size.x <= 0 || p.size.y <= 0) continue;
      out.push_back({p, Vec4(us[i], vs[j], us[i + 1], vs[j + 1])});
    }
  }
}

// Cuts a piece to a window, moving its texture coordinates with it.
bool ClipPiece(Piece& p, const Rect& window) {
  Rect cut = p.pos.Intersect(window);
  // Leaving here also keeps remap from dividing by a zero size.
  if (cut.size.x <= 0 || cut.size.y <= 0) return false;
  // Linear: a piece starting at 10, 40 wide, with u from 0 to 0.5, gets u 0.25 when cut at 30.
  auto remap = [](float v, float lo, float size, float a, float b) { return a + (b - a) * (v - lo) / size; };
  Vec4 uv(remap(cut.min.x, p.pos.min.x, p.pos.size.x, p.uv.x, p.uv.z),
          remap(cut.min.y, p.pos.min.y, p.pos.size.y, p.uv.y, p.uv.w),
          remap(cut.Max().x, p.pos.min.x, p.pos.size.x, p.uv.x, p.uv.z),
          remap(cut.Max().y, p.pos.min.y, p.pos.size.y, p.uv.y, p.uv.w));
  p = {cut, uv};
  return true;
}

}  // namespace

void Image::Populate(Painter& painter) {
  Rect r = GetRect().LocalRect();
  Color c = DrawColor();
  if (c.a <= 0) return;
  if (preserveAspect && type == ImageType::Simple && !sprite.Empty()) {
    Vec2 native = sprite.NativeSize();
    // The smaller ratio fits both sides: a 200 by 100 sprite in a 100 by 100 rectangle becomes 100
    // by 50, centred.
    float k = std::min(r.size.x / native.x, r.size.y / native.y);
    Vec2 size = native * k;
    r = Rect{r.Center() - size * 0.5f, size};
  }
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod == FillMethod::Radial360) {
    PopulateRadial(painter, r, sprite.Uv(), c);
    return;
  }
  std::vector<Piece> pieces;
  if (type == ImageType::Sliced && !sprite.Empty()) {
    SlicePieces(r, sprite, pieces);
  } else {
    pieces.push_back({r, sprite.Uv()});
  }
  Rect window = r;
  if (fillMethod == FillMethod::Horizontal) {
    window.size.x *= amount;
    // At 0.3 of a width of 100 the window runs from 70 to 100. Any origin but Right fills from the
    // left.
    if (fillOrigin == FillOrigin::Right) window.min.x = r.Max().x - window.size.x;
  } else if (fillMethod == FillMethod::Vertical) {
    window.size.y *= amount;
    if (fillOrigin == FillOrigin::Top) window.min.y = r.Max().y - window.size.y;
  }
  for (auto& p : pieces) {
    if (fillMethod != FillMethod::None && !ClipPiece(p, window)) continue;
    painter.Quad(p.pos, c, sprite.texture, p.uv);
  }
}

// Draws a fan around the centre, with rim points at the start, the end and each corner passed
// between them.
void Image::PopulateRadial(Painter& painter, const Rect& r, Vec4 uv, Color c) {
  constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (amount <= 0) return;
  Vec2 center = r.Center();
  Vec2 half = r.size * 0.5f;
  if (half.x <= 0 || half.y <= 0) return;
  float start = 0;
  switch (fillOrigin) {
    case FillOrigin::Right:
      start = 0;
      break;
    case FillOrigin::Top:
      start = kTau / 4;
      break;
    case FillOrigin::Left:
      start = kTau / 2;
      break;
    case FillOrigin::Bottom:
      start = 3 * kTau / 4;
      break;
  }
  float sweep = amount * kTau;
  float dir = fillClockwise ? -1.0f : 1.0f;
  auto boundary = [&](float angle) {
    Vec2 d(std::cos(angle), std::sin(angle));
    // Distance along the ray to the nearer side; 1e9 rules out a side the ray runs parallel to.
    float t = std::min(std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f,
                       std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f);
    return center + d * t;
  };
  // The sweep passes corners of the rectangle; each becomes a point of the fan.
  std::vector<float> steps{0.0f};
  for (Vec2 corner : {Vec2(half.x, half.y), Vec2(-half.x, half.y), Vec2(-half.x, -half.y), Vec2(half.x, -half.y)}) {
    float a = std::atan2(corner.y, corner.x);
    // How far along the sweep the corner lies; the two added turns keep fmod's input positive.
    // Clockwise from the top of a square at 0.5, the right-hand corners lie at 45 and 135 degrees
    // and are kept, while the left-hand ones lie beyond 180.
    float s = std::fmod(dir * (a - start) + 2 * kTau, kTau);
    if (s > 0 && s < sweep) steps.push_back(s);
  }
  steps.push_back(sweep);
  std::sort(steps.begin(), steps.end());
  auto uvAt = [&](Vec2 p) {
    Vec2 f = (p - r.min) / r.size;
    return Vec2(uv.x + (uv.z - uv.x) * f.x, uv.y + (uv.w - uv.y) * f.y);
  };
  std::vector<LocalVertex> vertices{{center, uvAt(center), c}};
  std::vector<uint32_t> indices;
  for (float s : steps) {
    Vec2 p = boundary(start + dir * s);
    vertices.push_back({p, uvAt(p), c});
  }
  // Each triangle joins the centre, vertex 0, to two neighbouring rim points.
  for (uint32_t i = 1; i + 1 < vertices.size(); ++i) {
    indices.insert(indices.end(), {0u, i, i + 1});
  }
  painter.Mesh(vertices, indices, sprite.texture);
}

}  // namespace engine::ui
