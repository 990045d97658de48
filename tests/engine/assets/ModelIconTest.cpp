/*
 * Draws the "rock" model into a small square icon, then checks that the runtime has as many roots
 * as before and that the picture's alpha channel shows a model filling the frame without touching
 * its left or right edge.
 */
#include "engine/assets/ModelIcon.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetLibrary.h"
#include "engine/render/RenderTest.h"
#include "engine/render/RenderTexture.h"

namespace borl::test {
namespace {

class ModelIconTest : public RenderTest {};

TEST_F(ModelIconTest, FillsTheSquareWithTheModelOnATransparentGround) {
  constexpr int kPixels = 64;
  size_t rootsBefore = runtime().RootCount();
  auto rock = engine::assets::AssetLibrary::Get().GetModel("rock");
  auto icon = engine::assets::ModelIcon::Draw(*rock, kPixels);
  EXPECT_EQ(runtime().RootCount(), rootsBefore) << "nothing staged for the picture stays in the scene";

  const auto& px = icon->Color()->Pixels();
  ASSERT_EQ(px.size(), static_cast<size_t>(kPixels * kPixels * 4));
  // Pixels are four bytes each, row after row, with alpha last: alpha(32, 32) reads byte (32 * 64
  // + 32) * 4 + 3 = 8323.
  auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * kPixels + static_cast<size_t>(x)) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(kPixels - 1, kPixels - 1), 0);
  EXPECT_EQ(alpha(kPixels / 2, kPixels / 2), 255);
  // Framed to fill: the model reaches close to two opposite edges of the square.
  int left = kPixels, right = -1, bottom = kPixels, top = -1;
  for (int y = 0; y < kPixels; ++y) {
    for (int x = 0; x < kPixels; ++x) {
      if (alpha(x, y) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      bottom = std::min(bottom, y);
      top = std::max(top, y);
    }
  }
  // One axis is enough, as a model need not be square. The span must exceed 48 of 64 pixels; an
  // empty picture gives -1 - 64 = -65 and fails.
  EXPECT_TRUE(right - left > kPixels * 3 / 4 || top - bottom > kPixels * 3 / 4)
      << left << ".." << right << " x " << bottom << ".." << top;
  EXPECT_GE(left, 1);
  EXPECT_LE(right, kPixels - 2);
}

}  // namespace
}  // namespace borl::test
