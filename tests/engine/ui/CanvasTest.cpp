/*
 * Tests canvas layout, hit testing and drawing against hand-computed rectangles. Anchors, offsets
 * and pivots are resolved in canvas units with y pointing up, and the canvas scale turns them into
 * screen pixels. Hit testing walks the same tree as drawing, so sibling order, canvas order,
 * masks, groups and active flags decide both what is seen and what is pressed. The last test
 * follows a small tree into the draw list and on to rasterized pixels.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using namespace engine::ui;

class CanvasTest : public UiTest {};

// A 100 x 40 element 20 units in from the top right corner, at the three shipped window sizes.
TEST_F(CanvasTest, AnchoredRectanglesScaleWithTheWindow) {
  struct Case {
    Vec2 screen;
    float scale;
  };
  // The scale is the window width over 1136, so at 1280 it is about 1.127: the 20 unit margin
  // becomes 22.5 pixels and the 100 unit box is 112.7 pixels wide.
  const Case cases[] = {{{1136, 640}, 1.0f}, {{1280, 720}, 1280.0f / 1136.0f}, {{1920, 1080}, 1920.0f / 1136.0f}};
  for (const auto& c : cases) {
    SetScreen(c.screen.x, c.screen.y);
    Canvas& canvas = MakeCanvas();
    Object& corner = Box(canvas.GetObject(), "Corner", Vec2(1, 1), Vec2(-20, -20), Vec2(100, 40));
    Object& stretched = canvas.GetObject().AddChild("Bottom Bar");
    // Anchored to the whole bottom edge, 10 units in on either side and 60 high, so its width
    // follows the window while its height only scales.
    RectTransform::Of(stretched).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(10, 0), Vec2(-10, 60));

    EXPECT_NEAR(canvas.ScaleFactor(), c.scale, 1e-4f);
    EXPECT_NEAR(canvas.Size().x, Canvas::kReferenceWidth, 0.01f);
    Rect px = RectTransform::Of(corner).ScreenBounds();
    EXPECT_NEAR(px.Max().x, c.screen.x - 20 * c.scale, 0.01f) << c.screen.x;
    EXPECT_NEAR(px.Max().y, c.screen.y - 20 * c.scale, 0.01f);
    EXPECT_NEAR(px.size.x, 100 * c.scale, 0.01f);
    Rect bar = RectTransform::Of(stretched).ScreenBounds();
    EXPECT_NEAR(bar.min.x, 10 * c.scale, 0.01f);
    EXPECT_NEAR(bar.size.x, c.screen.x - 20 * c.scale, 0.01f);
    EXPECT_NEAR(bar.size.y, 60 * c.scale, 0.01f);
    // Removes this canvas before the next window size gets its own, so that they do not pile up.
    canvas.GetObject().DestroyImmediate();
  }
}

// Scaling by width alone would give 2560 / 1136 = 2.25 and leave a canvas only about 479 units
// high. The height takes over here, and the canvas grows wider than the reference instead.
TEST_F(CanvasTest, WideWindowsScaleByHeightSoNothingFallsOffTheBottom) {
  SetScreen(2560, 1080);
  Canvas& canvas = MakeCanvas();
  EXPECT_NEAR(canvas.Size().y, Canvas::kMinimumHeight, 0.01f);
  EXPECT_GT(canvas.Size().x, Canvas::kReferenceWidth);
}

TEST_F(CanvasTest, PivotScaleAndRotationMoveTheCorners) {
  Canvas& canvas = MakeCanvas();
  Object& box = Box(canvas.GetObject(), "Box", Vec2(0), Vec2(100, 100), Vec2(40, 20));
  RectTransform& r = RectTransform::Of(box);
  // With the pivot in the lower left corner, scaling and turning leave the point (100, 100) where
  // it is.
  r.pivot = Vec2(0, 0);
  r.anchoredPosition = Vec2(100, 100);
  EXPECT_EQ(r.CanvasBounds(), (Rect{Vec2(100, 100), Vec2(40, 20)}));
  box.transform().SetLocalScale(engine::Vec3(2));
  EXPECT_EQ(r.CanvasBounds(), (Rect{Vec2(100, 100), Vec2(80, 40)}));
  box.transform().SetLocalScale(engine::Vec3(1));
  box.transform().SetLocalEulerAngles(engine::Vec3(0, 0, 90));
  // A quarter turn counterclockwise about (100, 100) swings the 40 x 20 box up and to the left: x
  // now runs from 80 to 100 and y from 100 to 140.
  Rect turned = r.CanvasBounds();
  EXPECT_NEAR(turned.min.x, 80, 1e-3f);
  EXPECT_NEAR(turned.size.y, 40, 1e-3f);
  EXPECT_TRUE(r.ContainsCanvasPoint(Vec2(90, 130)));
  // This point lay inside the box before it was turned, so the test works on the turned shape and
  // not on the old rectangle.
  EXPECT_FALSE(r.ContainsCanvasPoint(Vec2(130, 110)));
}

TEST_F(CanvasTest, HitsFollowDrawingOrder) {
  Canvas& canvas = MakeCanvas();
  Object& root = canvas.GetObject();
  Object& back = Box(root, "Back", Vec2(0.5f), Vec2(0), Vec2(400, 400));
  Object& child = Box(back, "Child", Vec2(0.5f), Vec2(0), Vec2(100, 100));
  Object& front = Box(root, "Front", Vec2(0.5f), Vec2(150, 0), Vec2(200, 200));
  Object& ghost = Box(root, "Ghost", Vec2(0.5f), Vec2(-150, 0), Vec2(100, 100));
  ghost.Get<Image>()->raycastTarget = false;
  // Half of 1136 x 640, the size at which one canvas unit is one pixel, so the offsets below can
  // be read in either.
  Vec2 centre(568, 320);
  auto& es = EventSystem::Get();
  EXPECT_EQ(es.ObjectUnder(centre), &child);                 // a child lies over its parent
  EXPECT_EQ(es.ObjectUnder(centre + Vec2(150, 0)), &front);  // a later sibling over an earlier one
  EXPECT_EQ(es.ObjectUnder(centre + Vec2(-150, 0)), &back);  // a graphic that lets the pointer through
  EXPECT_EQ(es.ObjectUnder(Vec2(5, 5)), nullptr);

  // A group that does not block lets presses through to what lies behind it.
  front.Add<CanvasGroup>().blocksRaycasts = false;
  EXPECT_EQ(es.ObjectUnder(centre + Vec2(150, 0)), &back);
  // A mask cuts off the parts of its children outside it, for hits as for drawing.
  Object& overhang = Box(child, "Overhang", Vec2(1, 0.5f), Vec2(40, 0), Vec2(60, 20));
  // Child reaches 50 units from the centre, so 70 is on the part of Overhang outside it. Front
  // covers this point too, but its group no longer blocks.
  EXPECT_EQ(es.ObjectUnder(centre + Vec2(70, 0)), &overhang);
  child.Add<Mask>();
  EXPECT_EQ(es.ObjectUnder(centre + Vec2(70, 0)), &back);
  // An inactive element is neither drawn nor hit.
  child.SetActive(false);
  // Overhang goes with its inactive parent, which leaves Back as the topmost hit.
  EXPECT_EQ(es.ObjectUnder(centre), &back);
}

TEST_F(CanvasTest, CanvasesStackBySortOrder) {
  Canvas& hud = MakeCanvas("Hud");
  Canvas& popup = MakeCanvas("Popup");
  Object& a = Box(hud.GetObject(), "A", Vec2(0.5f), Vec2(0), Vec2(100, 100));
  Object& b = Box(popup.GetObject(), "B", Vec2(0.5f), Vec2(0), Vec2(100, 100));
  Vec2 centre(568, 320);
  // With equal sort orders the canvas made later is on top; raising sortOrder on the earlier one
  // then reverses this.
  EXPECT_EQ(EventSystem::Get().ObjectUnder(centre), &b);
  hud.sortOrder = 1;
  EXPECT_EQ(EventSystem::Get().ObjectUnder(centre), &a);
}

TEST_F(CanvasTest, DrawListCarriesPixelsGroupAlphaAndMaskClips) {
  SetScreen(1280, 720);
  Canvas& canvas = MakeCanvas();
  Object& panel = Box(canvas.GetObject(), "Panel", Vec2(0), Vec2(0), Vec2(200, 100));
  RectTransform::Of(panel).pivot = Vec2(0);
  panel.Get<Image>()->color = Color(1, 0, 0, 1);
  panel.Add<Mask>();
  panel.Add<CanvasGroup>().alpha = 0.5f;
  Object& inside = Box(panel, "Inside", Vec2(0), Vec2(0), Vec2(400, 50));
  RectTransform::Of(inside).pivot = Vec2(0);

  engine::render::DrawList2D list;
  Canvas::BuildDrawList(list);
  // The panel and its child need separate commands because a mask clips its children but not the
  // panel that carries it.
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FALSE(list.commands[0].clipped);
  EXPECT_TRUE(list.commands[1].clipped);
  float k = 1280.0f / 1136.0f;
  // The panel starts at the origin, so its clip ends at 200 * 1.127 = 225 pixels although the
  // child is 400 units wide.
  EXPECT_NEAR(list.commands[1].clip.z, 200 * k, 1e-3f);
  EXPECT_NEAR(list.vertices[2].position.x, 200 * k, 1e-3f);  // top right corner of the panel, in pixels
  // Red sits in the lowest byte and alpha in the highest; the group's 0.5 becomes 0x80.
  EXPECT_EQ(list.vertices[0].rgba, 0x800000FFu);             // red at half alpha

  auto raster = borl::test::Rasterize(list, 1280, 720);
  // Unit 300 lies within the child's width but beyond the panel's 200, so the pixel keeps the
  // opaque black background.
  EXPECT_EQ(raster.At(static_cast<int>(300 * k), 20), 0xFF000000u);  // the child is clipped at the panel's edge
  EXPECT_NE(raster.At(static_cast<int>(150 * k), 20), 0xFF000000u);
}

}  // namespace
