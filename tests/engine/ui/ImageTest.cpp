/*
 * Draws one image on a canvas, turns the draw list into pixels in software and samples points
 * inside and outside the part that should be filled. The sliced corner test looks at the vertices
 * instead. Square puts the image's lower left corner at the canvas origin, so sample points read
 * as positions within the image, with y going up.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Theme.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using namespace engine::ui;

class ImageTest : public UiTest {
 protected:
  Image& Square(Vec2 size) {
    Object& o = Box(MakeCanvas().GetObject(), "Image", Vec2(0), Vec2(0), size);
    RectTransform::Of(o).pivot = Vec2(0);
    Image& image = *o.Get<Image>();
    image.color = Color(1, 0, 0, 1);
    return image;
  }
  borl::test::Raster Draw() {
    engine::render::DrawList2D list;
    Canvas::BuildDrawList(list);
    return borl::test::Rasterize(list, 1136, 640);
  }
  // Red sits in the lowest byte and blue in the third; green and alpha are not looked at.
  static bool Red(uint32_t c) { return (c & 0xFF) > 200 && ((c >> 16) & 0xFF) < 50; }
};

TEST_F(ImageTest, RadialFillSweepsClockwiseFromItsOrigin) {
  Image& image = Square(Vec2(200));
  image.fillMethod = FillMethod::Radial360;
  image.fillOrigin = FillOrigin::Top;
  image.fillAmount = 0.25f;
  auto r = Draw();
  EXPECT_TRUE(Red(r.At(150, 150)));  // top right quarter
  EXPECT_FALSE(Red(r.At(50, 150)));  // top left
  EXPECT_FALSE(Red(r.At(150, 50)));  // bottom right
  // 0.6 of a turn is 216 degrees clockwise from the top. Seen from the centre (100, 100), the
  // point (60, 20) lies at about 207 degrees and is filled, while (20, 120) lies at about 284 and
  // is not.
  image.fillAmount = 0.6f;
  r = Draw();
  EXPECT_TRUE(Red(r.At(150, 50)));
  EXPECT_TRUE(Red(r.At(60, 20)));  // past half way: into the bottom left
  EXPECT_FALSE(Red(r.At(20, 120)));
  image.fillClockwise = false;
  image.fillAmount = 0.25f;
  r = Draw();
  EXPECT_TRUE(Red(r.At(50, 150)));
  EXPECT_FALSE(Red(r.At(150, 150)));
}

TEST_F(ImageTest, HorizontalFillCutsTheSlicedPicture) {
  Image& image = Square(Vec2(300, 40));
  image.sprite = Theme::Get().RoundedRect(radius::kMedium);
  image.type = ImageType::Sliced;
  image.fillMethod = FillMethod::Horizontal;
  // Half of 300 puts the cut at 150, between the samples at 140 and 160.
  image.fillAmount = 0.5f;
  auto r = Draw();
  EXPECT_TRUE(Red(r.At(140, 20)));
  EXPECT_FALSE(Red(r.At(160, 20)));
  EXPECT_FALSE(Red(r.At(1, 1)));  // the corner is round
  image.fillOrigin = FillOrigin::Right;
  r = Draw();
  EXPECT_TRUE(Red(r.At(160, 20)));
  EXPECT_FALSE(Red(r.At(140, 20)));
}

TEST_F(ImageTest, SlicedCornersKeepTheirSizeWhateverTheRectangle) {
  Image& image = Square(Vec2(400, 100));
  image.sprite = Theme::Get().RoundedRect(radius::kLarge);
  image.type = ImageType::Sliced;
  engine::render::DrawList2D list;
  Canvas::BuildDrawList(list);
  ASSERT_EQ(list.vertices.size(), 36u);  // nine quads
  float margin = image.sprite.border.x / image.sprite.pixelsPerUnit;
  EXPECT_NEAR(list.vertices[2].position.x - list.vertices[0].position.x, margin, 1e-3f);  // bottom left corner
  // Smaller than its corners: the margins shrink evenly, nothing turns inside out.
  RectTransform::Of(image.GetObject()).sizeDelta = Vec2(20, 20);
  // The same list is filled again, so the bounds below hold only if the 400-wide vertices of the
  // first build are gone.
  Canvas::BuildDrawList(list);
  for (auto& v : list.vertices) {
    EXPECT_GE(v.position.x, -1e-3f);
    EXPECT_LE(v.position.x, 20.001f);
  }
}

}  // namespace
