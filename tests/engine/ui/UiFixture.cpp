/*
 * Sets a screen size, builds small canvas trees, injects pointer input and turns draw lists into
 * pixels in plain memory. The pointer helpers only inject, and leave the frame to the test; Click
 * alone also steps one. Rasterize walks the commands in list order, fills their triangles with the
 * help of Unpack and Texel, and blends them into a Raster. Its first row is the bottom one, a
 * layout that At and WritePng depend on.
 */
#include "UiFixture.h"

#include <algorithm>
#include <cmath>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace borl::test {

using engine::Vec2;

void UiTest::SetUp() {
  EngineTest::SetUp();
  SetScreen(1136, 640);
}

void UiTest::SetScreen(float width, float height) {
  engine::Input::Get().SetScreenSize(Vec2(width, height));
}

engine::ui::Canvas& UiTest::MakeCanvas(const std::string& name) {
  return engine::Object::Create(name).Add<engine::ui::Canvas>();
}

engine::Object& UiTest::Box(engine::Object& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                            bool hittable) {
  engine::Object& o = parent.AddChild(name);
  engine::ui::RectTransform::Of(o).Place(anchor, position, size);
  // The image is also what tests fetch with Get<Image>(), so those need hittable left at true.
  if (hittable) o.Add<engine::ui::Image>();
  return o;
}

void UiTest::MouseMove(Vec2 p) {
  input().InjectMouseMove(p);
}

void UiTest::MouseDown(Vec2 p, int button) {
  // The move comes first so that the press counts at p and not where the pointer was last.
  input().InjectMouseMove(p);
  input().InjectMouseButton(button, true);
}

void UiTest::MouseUp(Vec2 p, int button) {
  input().InjectMouseMove(p);
  input().InjectMouseButton(button, false);
}

void UiTest::Click(Vec2 p) {
  MouseDown(p);
  MouseUp(p);
  Step();
}

void UiTest::Finger(int id, engine::TouchPhase phase, Vec2 p) {
  input().InjectFinger(id, phase, p);
}

uint32_t Raster::At(int x, int y) const {
  size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
  // Alpha is widened first: a byte promotes to int, and 255 shifted left by 24 doesn't fit a
  // signed 32-bit int.
  return rgba[i] | (rgba[i + 1] << 8) | (rgba[i + 2] << 16) | (static_cast<uint32_t>(rgba[i + 3]) << 24);
}

// PNG rows run from the top down, so the rows are copied in reverse: with height 4, output row 0
// comes from row 3.
void Raster::WritePng(const std::string& path) const {
  std::vector<uint8_t> flipped(rgba.size());
  size_t row = static_cast<size_t>(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(rgba.data() + static_cast<size_t>(height - 1 - y) * row, row,
                flipped.data() + static_cast<size_t>(y) * row);
  }
  stbi_write_png(path.c_str(), width, height, 4, flipped.data(), static_cast<int>(row));
}

namespace {

struct Sample {
  float r, g, b, a;
};

Sample Unpack(uint32_t c) {
  return {static_cast<float>(c & 0xFF) / 255.0f, static_cast<float>((c >> 8) & 0xFF) / 255.0f,
          static_cast<float>((c >> 16) & 0xFF) / 255.0f, static_cast<float>(c >> 24) / 255.0f};
}

// Texel centres lie at half positions, hence the 0.5 taken off below: with width 4, uv.x 0.5 gives
// 1.5, an even mix of columns 1 and 2.
Sample Texel(const engine::render::Texture& t, Vec2 uv) {
  // Bilinear, clamped to the edge, like the renderer's linear filtering.
  float x = uv.x * static_cast<float>(t.Width()) - 0.5f;
  float y = uv.y * static_cast<float>(t.Height()) - 0.5f;
  // Uses floor and not a plain cast because x is -0.5 at the left edge: floor gives column -1 and
  // fraction 0.5, a cast would give 0 and -0.5. The lambda then clamps the column to 0.
  int x0 = static_cast<int>(std::floor(x));
  int y0 = static_cast<int>(std::floor(y));
  float fx = x - static_cast<float>(x0);
  float fy = y - static_cast<float>(y0);
  auto at = [&](int px, int py) {
    px = std::clamp(px, 0, t.Width() - 1);
    py = std::clamp(py, 0, t.Height() - 1);
    const uint8_t* p =
        t.Pixels().data() + (static_cast<size_t>(py) * static_cast<size_t>(t.Width()) + static_cast<size_t>(px)) * 4;
    return Sample{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  };
  Sample a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  auto mix = [](float p, float q, float f) { return p + (q - p) * f; };
  auto lerp = [&](Sample s, Sample u, float f) {
    return Sample{mix(s.r, u.r, f), mix(s.g, u.g, f), mix(s.b, u.b, f), mix(s.a, u.a, f)};
  };
  return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

}  // namespace

Raster Rasterize(const engine::render::DrawList2D& list, int width, int height, uint32_t background) {
  Raster out;
  out.width = width;
  out.height = height;
  out.rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  // Alpha is set to opaque whatever the background holds, and the blend below leaves it alone.
  for (size_t i = 0; i < out.rgba.size(); i += 4) {
    out.rgba[i] = background & 0xFF;
    out.rgba[i + 1] = (background >> 8) & 0xFF;
    out.rgba[i + 2] = (background >> 16) & 0xFF;
    out.rgba[i + 3] = 0xFF;
  }
  for (const auto& cmd : list.commands) {
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(width), cy1 = static_cast<float>(height);
    // The clip holds x, y, width and height. Only its overlap with the raster is kept, so the
    // pixel loops can't leave the buffer.
    if (cmd.clipped) {
      cx0 = std::max(cx0, cmd.clip.x);
      cy0 = std::max(cy0, cmd.clip.y);
      cx1 = std::min(cx1, cmd.clip.x + cmd.clip.z);
      cy1 = std::min(cy1, cmd.clip.y + cmd.clip.w);
    }
    for (uint32_t i = cmd.firstIndex; i + 3 <= cmd.firstIndex + cmd.indexCount; i += 3) {
      const auto* p0 = &list.vertices[list.indices[i]];
      const auto* p1 = &list.vertices[list.indices[i + 1]];
      const auto* p2 = &list.vertices[list.indices[i + 2]];
      float area = (p1->position.x - p0->position.x) * (p2->position.y - p0->position.y) -
                   (p2->position.x - p0->position.x) * (p1->position.y - p0->position.y);
      // A triangle without area covers nothing and would make the weights divide by zero.
      if (std::abs(area) < 1e-8f) continue;
      if (area < 0) {  // one winding for all, so the fill rule below sees edges the same way
        std::swap(p1, p2);
        area = -area;
      }
      const auto& v0 = *p0;
      const auto& v1 = *p1;
      const auto& v2 = *p2;
      // A pixel centre exactly on an edge shared by two triangles is drawn by only one of them.
      auto owns = [](float w, Vec2 a, Vec2 b) {
        Vec2 e = b - a;
        // Two triangles of the same winding run along a shared edge in opposite directions, so at
        // w == 0 just one of them passes: the one whose edge points down, or right when level.
        return w > 0 || (w == 0 && (e.y < 0 || (e.y == 0 && e.x > 0)));
      };
      int x0 = std::max(static_cast<int>(std::floor(std::min({v0.position.x, v1.position.x, v2.position.x}))),
                        static_cast<int>(cx0));
      int x1 = std::min(static_cast<int>(std::ceil(std::max({v0.position.x, v1.position.x, v2.position.x}))),
                        static_cast<int>(std::ceil(cx1)));
      int y0 = std::max(static_cast<int>(std::floor(std::min({v0.position.y, v1.position.y, v2.position.y}))),
                        static_cast<int>(cy0));
      int y1 = std::min(static_cast<int>(std::ceil(std::max({v0.position.y, v1.position.y, v2.position.y}))),
                        static_cast<int>(std::ceil(cy1)));
      Sample c0 = Unpack(v0.rgba), c1 = Unpack(v1.rgba), c2 = Unpack(v2.rgba);
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          Vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
          // The loop bounds are rounded outwards, so the centre is tested again: with cx0 at 10.7
          // the loop may start at 10, and centre 10.5 is skipped.
          if (p.x < cx0 || p.x > cx1 || p.y < cy0 || p.y > cy1) continue;
          // Each weight is a sub-triangle's signed area over the whole: 1 at its own vertex, 0 on
          // the opposite edge, negative beyond it.
          float w0 =
              ((v1.position.x - p.x) * (v2.position.y - p.y) - (v2.position.x - p.x) * (v1.position.y - p.y)) / area;
          float w1 =
              ((v2.position.x - p.x) * (v0.position.y - p.y) - (v0.position.x - p.x) * (v2.position.y - p.y)) / area;
          float w2 = 1 - w0 - w1;
          if (!owns(w0, v1.position, v2.position) || !owns(w1, v2.position, v0.position) ||
              !owns(w2, v0.position, v1.position)) {
            continue;
          }
          Sample col{c0.r * w0 + c1.r * w1 + c2.r * w2, c0.g * w0 + c1.g * w1 + c2.g * w2,
                     c0.b * w0 + c1.b * w1 + c2.b * w2, c0.a * w0 + c1.a * w1 + c2.a * w2};
          if (cmd.texture) {
            Vec2 uv = v0.uv * w0 + v1.uv * w1 + v2.uv * w2;
            Sample t = Texel(*cmd.texture, uv);
            col = {col.r * t.r, col.g * t.g, col.b * t.b, col.a * t.a};
          }
          uint8_t* d =
              out.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
          for (int k = 0; k < 3; ++k) {
            float s = k == 0 ? col.r : k == 1 ? col.g : col.b;
            // Straight-alpha blending over what is already there, so later commands cover earlier
            // ones. White at alpha 0.5 over black gives 127.5, rounded to 128.
            float mixed = s * col.a + (static_cast<float>(d[k]) / 255.0f) * (1 - col.a);
            d[k] = static_cast<uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
          }
        }
      }
    }
  }
  return out;
}

}  // namespace borl::test
