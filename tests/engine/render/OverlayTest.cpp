// The interface's list over the scene: canvas pixels stretched to the window, clip rectangles as scissors.
#include <gtest/gtest.h>

#include "engine/render/DrawList2D.h"
#include "engine/render/RenderTest.h"
#include "engine/render/Texture.h"

namespace borl::test {
namespace {

using engine::render::DrawCommand2D;
using engine::render::DrawList2D;

// A rectangle in canvas pixels, origin bottom left.
void AddRect(DrawList2D& list, glm::vec2 lo, glm::vec2 hi, uint32_t rgba, bool clipped = false,
             glm::vec4 clip = glm::vec4(0)) {
  auto base = static_cast<uint32_t>(list.vertices.size());
  list.vertices.push_back({{lo.x, lo.y}, {0, 0}, rgba});
  list.vertices.push_back({{lo.x, hi.y}, {0, 1}, rgba});
  list.vertices.push_back({{hi.x, hi.y}, {1, 1}, rgba});
  list.vertices.push_back({{hi.x, lo.y}, {1, 0}, rgba});
  DrawCommand2D cmd;
  cmd.firstIndex = static_cast<uint32_t>(list.indices.size());
  cmd.indexCount = 6;
  cmd.clipped = clipped;
  cmd.clip = clip;
  list.indices.insert(list.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
  list.commands.push_back(cmd);
}

class OverlayTest : public RenderTest {};

TEST_F(OverlayTest, DrawsOverTheSceneInCanvasPixelsFromTheBottomLeft) {
  AddCamera({0, 0, 0}, {0, 0, 1}, {0, 0, 1, 1});
  DrawList2D list;
  // A canvas twice the window's size: the red block covers the window's lower left quarter.
  AddRect(list, {0, 0}, {kWidth, kHeight}, 0xFF0000FF);
  renderer().SubmitOverlay(list, {kWidth * 2, kHeight * 2});
  Draw();
  EXPECT_GT(Pixel(10, 10)[0], 200);
  EXPECT_LT(Pixel(10, 10)[2], 20);
  EXPECT_GT(Pixel(kWidth - 10, kHeight - 10)[2], 200) << "outside the block the scene shows";
  // The list is for one frame.
  Draw();
  EXPECT_LT(Pixel(10, 10)[0], 20);
}

TEST_F(OverlayTest, ClipRectanglesCutCommandsAndAnEmptyClipDrawsNothing) {
  AddCamera();
  DrawList2D list;
  // White over the whole canvas, clipped to a block in the middle.
  AddRect(list, {0, 0}, {kWidth, kHeight}, 0xFFFFFFFF, true, {40, 30, 80, 30});
  // Green, clipped to nothing.
  AddRect(list, {0, 0}, {kWidth, kHeight}, 0xFF00FF00, true, {10, 10, 0, 20});
  renderer().SubmitOverlay(list, {kWidth, kHeight});
  Draw();
  EXPECT_GT(Pixel(60, 45)[0], 200);
  EXPECT_LT(Pixel(30, 45)[0], 20) << "left of the clip";
  EXPECT_LT(Pixel(125, 45)[0], 20) << "right of the clip";
  EXPECT_LT(Pixel(60, 65)[0], 20) << "above the clip";
  EXPECT_LT(Pixel(60, 25)[0], 20) << "below the clip";
  EXPECT_LT(Pixel(15, 15)[1], 20) << "a clip of no width hides its command";
}

TEST_F(OverlayTest, PlainAlphaBlendsAndTexturesIgnoreTheMipLimit) {
  AddCamera({0, 0, 0}, {0, 0, 1}, {0, 0, 0, 1});
  renderer().quality.textureMipLimit = 3;
  // A mipmapped checker of single pixels: a mip limit would blur it to grey.
  auto checker = std::make_shared<engine::render::Texture>(16, 16);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t v = ((x + y) % 2) ? 255 : 0;
      const uint8_t px[4] = {v, v, v, 255};
      checker->Write(x, y, 1, 1, px);
    }
  }
  checker->filter = engine::render::TextureFilter::Mipmapped;
  DrawList2D list;
  AddRect(list, {0, 0}, {16, 16}, 0xFFFFFFFF);
  list.commands.back().texture = checker;
  AddRect(list, {100, 0}, {160, 90}, 0x80FFFFFF);  // half-transparent white
  renderer().SubmitOverlay(list, {kWidth, kHeight});
  Draw();
  int dark = Pixel(0, 0)[0], light = Pixel(1, 0)[0];
  EXPECT_GT(std::abs(dark - light), 200) << "each texel stays sharp";
  EXPECT_NEAR(Pixel(130, 45)[0], 128, 6);
}

}  // namespace
}  // namespace borl::test
