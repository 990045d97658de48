// Lines and trails on screen: a ribbon that faces whichever way the camera looks, shaded from its start colour
// to its end colour, and a trail that draws the path its object took and forgets it after its time.
#include <gtest/gtest.h>

#include "engine/render/LineRenderer.h"
#include "engine/render/RenderTest.h"

namespace borl::test {
namespace {

using engine::Vec3;
using engine::Vec4;

class LineTest : public RenderTest {
 protected:
  static constexpr int kRow = kHeight / 2;
  static constexpr int kNearStart = 52;  // screen columns towards each end of a line from x = -2 to 2, 5 ahead
  static constexpr int kNearEnd = 108;
  static constexpr int kAbove = kRow + 20;
};

TEST_F(LineTest, ALineFacesTheCameraFromEitherSideAndShadesFromStartToEnd) {
  auto& camera = AddCamera({0, 0, 0});
  auto& line = engine::Object::Create("Line").Add<engine::LineRenderer>();
  line.points = {{-2, 0, 5}, {2, 0, 5}};
  line.startWidth = line.endWidth = 0.5f;
  line.startColor = {1, 0, 0, 1};
  line.endColor = {0, 0, 1, 1};
  Draw();
  auto start = Pixel(kNearStart, kRow);
  auto end = Pixel(kNearEnd, kRow);
  EXPECT_GT(start[0], 180);
  EXPECT_LT(start[2], 80);
  EXPECT_GT(end[2], 180);
  EXPECT_LT(end[0], 80);
  EXPECT_LT(Pixel(kNearStart, kAbove)[0], 10);  // no wider than its width

  // From behind, the same ribbon is seen, its start now on the right.
  camera.transform().SetPosition({0, 0, 10});
  camera.transform().SetRotation(engine::LookRotation(Vec3(0, 0, -1)));
  Draw();
  EXPECT_GT(Pixel(kNearEnd, kRow)[0], 180);
  EXPECT_GT(Pixel(kNearStart, kRow)[2], 180);
}

TEST_F(LineTest, ATrailDrawsWhereItsObjectWentAndFadesAfterItsTime) {
  AddCamera({0, 0, 0});
  auto& mover = engine::Object::Create("Mover");
  mover.transform().SetPosition({-2, 0, 5});
  auto& trail = mover.Add<engine::TrailRenderer>();
  trail.time = 0.5f;
  trail.startWidth = trail.endWidth = 0.5f;
  trail.startColor = trail.endColor = Vec4(1);
  for (int i = 1; i <= 20; ++i) {
    mover.transform().SetPosition({-2.0f + 0.2f * static_cast<float>(i), 0, 5});
    Draw();
  }
  EXPECT_GT(trail.Points().size(), 10u);
  EXPECT_GT(Pixel(kWidth / 2, kRow)[1], 180);    // the middle of the path it took
  EXPECT_GT(Pixel(kNearEnd - 4, kRow)[1], 180);  // recent points, near where it stopped
  EXPECT_LT(Pixel(kWidth / 2, kAbove)[1], 10);

  Advance(1.0f);  // standing still: the points age away
  Draw();
  EXPECT_LE(trail.Points().size(), 1u);
  EXPECT_LT(Pixel(kWidth / 2, kRow)[1], 10);
}

}  // namespace
}  // namespace borl::test
