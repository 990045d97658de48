// Which side is the front, which way is up in a texture, and which way the screen runs: faults here turn the
// whole picture inside out or upside down, so they are checked on real pixels.
#include <gtest/gtest.h>

#include "engine/render/RenderTest.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

namespace borl::test {
namespace {

using engine::Vec3;
using engine::Vec4;
using engine::render::Mesh;

// One triangle in front of a camera at the origin looking along +z, its corners in the given order.
std::shared_ptr<Mesh> Triangle(bool clockwiseFromCamera) {
  auto m = std::make_shared<Mesh>();
  // Seen from the camera: left, top, right runs clockwise.
  m->positions = {{-1, -1, 0}, {0, 1, 0}, {1, -1, 0}};
  m->indices = clockwiseFromCamera ? std::vector<uint32_t>{0, 1, 2} : std::vector<uint32_t>{0, 2, 1};
  m->RecalculateBounds();
  return m;
}

class OrientationTest : public RenderTest {};

TEST_F(OrientationTest, ClockwiseCornersFaceTheCameraAndBackFacesAreCulled) {
  AddCamera();
  auto& front = AddRenderer(Triangle(true), Unlit({1, 0, 0, 1}), {0, 0, 4});
  Draw();
  EXPECT_GT(Centre()[0], 200) << "a clockwise triangle is its front and is drawn";

  front.mesh = Triangle(false);
  Draw();
  EXPECT_LT(Centre()[0], 20) << "the same triangle seen from behind is culled";
}

TEST_F(OrientationTest, ShapesFaceOutwards) {
  AddCamera({0, 0, -4});
  auto& r = AddRenderer(engine::render::Shapes::Box(), Unlit({0, 1, 0, 1}), {0, 0, 0});
  Draw();
  EXPECT_GT(Centre()[1], 200) << "a box is seen from outside";
  r.mesh = engine::render::Shapes::Sphere(1.0f);
  Draw();
  EXPECT_GT(Centre()[1], 200) << "a sphere is seen from outside";
  // From inside, every face is a back face.
  r.GetObject().transform().SetLocalScale(Vec3(20));
  Draw();
  EXPECT_LT(Centre()[1], 20);
}

TEST_F(OrientationTest, ScreenRowsRunUpAndColumnsRightWhereTheCameraProjects) {
  auto& camera = AddCamera();
  // A small square up and to the right of the view's centre.
  const Vec3 spot{1.0f, 0.6f, 4};
  AddRenderer(engine::render::Shapes::Quad(0.5f), Unlit({1, 1, 1, 1}), spot);
  Draw();
  Vec3 p = camera.WorldToScreenPoint(spot);
  EXPECT_GT(p.x, kWidth / 2 + 10);
  EXPECT_GT(p.y, kHeight / 2 + 10);
  EXPECT_FLOAT_EQ(p.z, 4.0f);
  EXPECT_GT(Pixel(int(p.x), int(p.y))[0], 200);
  EXPECT_LT(Pixel(kWidth - int(p.x), kHeight - int(p.y))[0], 20) << "the mirrored spot stays empty";
  auto ray = camera.ScreenPointToRay({p.x, p.y});
  Vec3 hit = ray.origin + ray.direction * ((4.0f - ray.origin.z) / ray.direction.z);
  EXPECT_NEAR(hit.x, spot.x, 0.05f);
  EXPECT_NEAR(hit.y, spot.y, 0.05f);
}

TEST_F(OrientationTest, TextureRowZeroIsTheBottom) {
  // Bottom half red, top half blue.
  auto texture = std::make_shared<engine::render::Texture>(2, 2);
  const uint8_t rows[16] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 0, 255, 255, 0, 0, 255, 255};
  texture->Write(0, 0, 2, 2, rows);
  texture->filter = engine::render::TextureFilter::Nearest;
  auto material = Unlit({1, 1, 1, 1});
  material->SetMainTexture(texture);
  AddCamera();
  AddRenderer(engine::render::Shapes::Quad(2.0f), material, {0, 0, 2});
  Draw();
  auto low = Pixel(kWidth / 2, kHeight / 2 - 10);
  auto high = Pixel(kWidth / 2, kHeight / 2 + 10);
  EXPECT_GT(low[0], 200);
  EXPECT_LT(low[2], 20);
  EXPECT_GT(high[2], 200);
  EXPECT_LT(high[0], 20);
}

TEST_F(OrientationTest, ARenderTextureReadsBackBottomRowFirst) {
  auto& camera = AddCamera();
  camera.targetTexture = engine::RenderTexture::Create(32, 32);
  // Only the lower half of the view holds the square.
  AddRenderer(engine::render::Shapes::Quad(2.0f), Unlit({0, 1, 0, 1}), {0, -1.0f, 2});
  Step();
  const auto& px = renderer().ReadPixels(*camera.targetTexture);
  ASSERT_EQ(px.size(), 32u * 32u * 4u);
  auto green = [&](int x, int y) { return px[(static_cast<size_t>(y) * 32 + static_cast<size_t>(x)) * 4 + 1]; };
  EXPECT_GT(green(16, 4), 200) << "row 4 is near the bottom";
  EXPECT_LT(green(16, 28), 20);
}

}  // namespace
}  // namespace borl::test
