/*
 * Checks bars and labels attached to world objects, and debug widgets, by the vertices that reach
 * the canvas draw list. The world tests first install a simple projection, so the expected pixels
 * can be worked out by hand, and they draw without stepping a frame. The debug test does step,
 * because its widgets last only for the frame in which OnUpdate asks for them.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/DebugGui.h"
#include "engine/ui/WorldOverlay.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

// Straight down the z axis from the origin: x and y map to pixels around the centre, z is the distance.
Vec3 LookAlongZ(Vec3 p) {
  return Vec3(568 + p.x * 10, 320 + p.y * 10, p.z);
}

class WorldOverlayTest : public UiTest {
 protected:
  // Starts from an empty list each time, so vertex counts are not carried over from an earlier
  // draw.
  engine::render::DrawList2D Draw() {
    engine::render::DrawList2D list;
    Canvas::BuildDrawList(list);
    return list;
  }
};

TEST_F(WorldOverlayTest, WorldBarsFollowTheirObjectAndHideBehindOrBeyondReach) {
  WorldOverlay::Get().SetProjection(LookAlongZ);
  Object& mob = Object::Create("Goblin");
  mob.transform().SetPosition(Vec3(5, 0, 20));
  WorldBar& bar = mob.Add<WorldBar>();
  bar.offset = Vec3(0, 2, 0);
  bar.fill = 0.5f;
  bar.maxDistance = 30;
  auto list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);  // back and fill
  // The bar sits at position plus offset, (5, 2, 20), which projects to (618, 340). Vertices 0 and
  // 2 are opposite corners, so their mean is the centre.
  float centreX = (list.vertices[0].position.x + list.vertices[2].position.x) / 2;
  float centreY = (list.vertices[0].position.y + list.vertices[2].position.y) / 2;
  EXPECT_NEAR(centreX, 618, 0.01f);
  EXPECT_NEAR(centreY, 340, 0.01f);
  float fullInner = bar.size.x - 3;
  EXPECT_NEAR(list.vertices[6].position.x - list.vertices[4].position.x, fullInner * 0.5f, 0.01f);

  mob.transform().SetPosition(Vec3(5, 0, 40));  // beyond its reach
  EXPECT_TRUE(Draw().vertices.empty());
  mob.transform().SetPosition(Vec3(5, 0, -3));  // behind the camera
  EXPECT_TRUE(Draw().vertices.empty());
  // Within reach again, so only the inactive object can explain the empty list.
  mob.transform().SetPosition(Vec3(5, 0, 10));
  mob.SetActive(false);
  EXPECT_TRUE(Draw().vertices.empty());
}

TEST_F(WorldOverlayTest, WorldLabelsDrawFarthestFirst) {
  WorldOverlay::Get().SetProjection(LookAlongZ);
  // Created and labelled before the far one, so drawing in creation order would fail the colour
  // checks.
  Object& near = Object::Create("Near");
  near.transform().SetPosition(Vec3(0, 0, 5));
  WorldLabel& a = near.Add<WorldLabel>();
  a.text = "近";
  a.plate = false;
  a.color = Color(1, 0, 0, 1);
  Object& far = Object::Create("Far");
  far.transform().SetPosition(Vec3(0, 0, 50));
  WorldLabel& b = far.Add<WorldLabel>();
  b.text = "远";
  b.plate = false;
  b.color = Color(0, 0, 1, 1);
  auto list = Draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].rgba, 0xFFFF0000u);  // blue, the far one, first
  EXPECT_EQ(list.vertices[4].rgba, 0xFF0000FFu);
}

TEST_F(WorldOverlayTest, DebugButtonsClickOnceAndLabelsLastOneFrame) {
  struct Overlay : engine::Component {
    int clicks = 0;
    Vec2 labelSize{0};
    void OnUpdate() override {
      labelSize = DebugGui::Get().Label(Vec2(10, 600), "16.7 ms (60 fps)");
      if (DebugGui::Get().Button(Rect{Vec2(10, 10), Vec2(120, 30)}, "console")) ++clicks;
    }
  };
  Overlay& overlay = Object::Create("Debug").Add<Overlay>();
  Step();
  EXPECT_GT(overlay.labelSize.x, 50);
  EXPECT_GT(Draw().vertices.size(), 8u);
  MouseDown(Vec2(50, 20));
  Step();
  EXPECT_EQ(overlay.clicks, 0);
  MouseUp(Vec2(60, 25));
  Step();
  // A second frame shows that the click isn't counted again.
  Step();
  EXPECT_EQ(overlay.clicks, 1);
  MouseDown(Vec2(500, 500));  // pressed elsewhere, released over it: no click
  Step();
  MouseUp(Vec2(60, 25));
  Step();
  EXPECT_EQ(overlay.clicks, 1);
  overlay.SetEnabled(false);
  // This frame drops what the last one drew, and the disabled component adds nothing new.
  Step();
  EXPECT_TRUE(Draw().vertices.empty());
}

}  // namespace
