/*
 * Gives a parent a layout component and some sized children, runs UpdateLayouts by hand and
 * compares the rectangles that come out. Changes to the children come first and positions are read
 * only after that call. Group pins its lower left corner to the canvas origin and y goes up, so
 * the first row or the first child of a column has the highest y.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using namespace engine::ui;

class LayoutTest : public UiTest {
 protected:
  Object& Group(Vec2 size) {
    Object& g = MakeCanvas().GetObject().AddChild("Group");
    RectTransform::Of(g).Place(Vec2(0), Vec2(0), size);
    RectTransform::Of(g).pivot = Vec2(0);
    return g;
  }
  Object& Child(Object& parent, const std::string& name, Vec2 size) {
    Object& c = parent.AddChild(name);
    RectTransform::Of(c).sizeDelta = size;
    return c;
  }
  Rect At(Object& o) { return RectTransform::Of(o).CanvasBounds(); }
};

TEST_F(LayoutTest, RowPlacesActiveChildrenAndSkipsInactiveOnes) {
  Object& g = Group(Vec2(500, 100));
  RowLayout& row = g.Add<RowLayout>();
  // The first two numbers are the sides and the last two the top and bottom. In a group 100 high,
  // a child 40 high then starts at 100 - 5 - 40 = 55.
  row.padding = Padding{10, 10, 5, 5};
  row.spacing = 20;
  row.controlHeight = false;
  Object& a = Child(g, "a", Vec2(50, 40));
  Object& hidden = Child(g, "hidden", Vec2(70, 40));
  Object& b = Child(g, "b", Vec2(60, 40));
  Object& ignored = Child(g, "ignored", Vec2(10, 10));
  ignored.Add<LayoutElement>().ignoreLayout = true;
  hidden.SetActive(false);
  EventSystem::Get().UpdateLayouts();
  EXPECT_EQ(At(a), (Rect{Vec2(10, 55), Vec2(50, 40)}));  // top left, below the top padding
  EXPECT_EQ(At(b), (Rect{Vec2(80, 55), Vec2(60, 40)}));  // the hidden child takes no room
  EXPECT_EQ(row.PreferredWidth(), 10 + 50 + 20 + 60 + 10.0f);
  hidden.SetActive(true);
  EventSystem::Get().UpdateLayouts();
  // 10 + 50 + 20 + 70 + 20 = 170: the child shown again brings its width and one more gap.
  EXPECT_EQ(At(b).min.x, 170);
}

TEST_F(LayoutTest, ColumnExpandsWidthAndSharesSpareHeightByFlexibility) {
  Object& g = Group(Vec2(300, 400));
  ColumnLayout& column = g.Add<ColumnLayout>();
  column.expandWidth = true;
  column.spacing = 10;
  Object& a = Child(g, "a", Vec2(10, 100));
  Object& b = Child(g, "b", Vec2(10, 100));
  b.Add<LayoutElement>().flexibleHeight = 1;
  Child(g, "off", Vec2(10, 100)).SetActive(false);
  EventSystem::Get().UpdateLayouts();
  EXPECT_EQ(At(a), (Rect{Vec2(0, 300), Vec2(300, 100)}));
  // The spare height goes to b alone: 400 less 100 for a and 10 for spacing leaves 290.
  EXPECT_EQ(At(b), (Rect{Vec2(0, 0), Vec2(300, 290)}));
}

TEST_F(LayoutTest, CentredAlignmentAndTextSizedChildren) {
  Object& g = Group(Vec2(400, 100));
  RowLayout& row = g.Add<RowLayout>();
  row.childAlignment = TextAlign::Center;
  Object& label = Child(g, "label", Vec2(0));
  Text& t = label.Add<Text>();
  t.text = "背包";
  t.fontSize = 20;
  t.wrap = false;
  EventSystem::Get().UpdateLayouts();
  Rect r = At(label);
  EXPECT_NEAR(r.size.x, 40, 0.5f);
  EXPECT_NEAR(r.Center().x, 200, 0.5f);
  EXPECT_NEAR(r.Center().y, 50, 0.5f);
}

TEST_F(LayoutTest, GridFillsRowsAndSkipsInactiveCells) {
  Object& g = Group(Vec2(330, 500));
  GridLayout& grid = g.Add<GridLayout>();
  // Three cells and two gaps take 320 of the 330 units; a fourth would need 430. Cells 0, 2 and 3
  // fill the top row, and cell 4 starts the next one at 500 - 100 - 10 - 100 = 290.
  grid.cellSize = Vec2(100);
  grid.cellSpacing = Vec2(10);
  std::vector<Object*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child(g, "c" + std::to_string(i), Vec2(1)));
  cells[1]->SetActive(false);
  EventSystem::Get().UpdateLayouts();
  EXPECT_EQ(At(*cells[0]).min, Vec2(0, 400));
  EXPECT_EQ(At(*cells[2]).min, Vec2(110, 400));
  EXPECT_EQ(At(*cells[3]).min, Vec2(220, 400));
  EXPECT_EQ(At(*cells[4]).min, Vec2(0, 290));
  EXPECT_EQ(grid.PreferredHeight(330), 210);
}

TEST_F(LayoutTest, FitterGrowsContentWithItsRows) {
  Object& g = Group(Vec2(300, 10));
  ColumnLayout& column = g.Add<ColumnLayout>();
  column.spacing = 5;
  column.padding = Padding{0, 0, 8, 8};
  // The fitter replaces the starting height of 10 with what the column needs, 8 + 200 + 15 + 8 =
  // 231.
  g.Add<ContentFitter>();
  for (int i = 0; i < 4; ++i) Child(g, "row", Vec2(300, 50));
  EventSystem::Get().UpdateLayouts();
  EXPECT_EQ(RectTransform::Of(g).Size().y, 8 + 4 * 50 + 3 * 5 + 8.0f);
}

}  // namespace
