/*
 * Drives the ready-made controls with simulated input and checks their state, callbacks and
 * drawing. Input arrives through the Driver, which finds controls by their visible text, or as raw
 * mouse, finger and wheel events. It is queued first and takes effect when Step runs a frame, so
 * the tests step before they check a result. The controls are built under one canvas that is made
 * anew for each test.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RecycledList.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::TouchPhase;
using engine::Vec2;
using namespace engine::ui;

class ControlsTest : public UiTest {
 protected:
  // The base set-up has to run first, since the canvas is made with what it prepares.
  void SetUp() override {
    UiTest::SetUp();
    root = &MakeCanvas().GetObject();
  }
  Object* root = nullptr;
};

TEST_F(ControlsTest, ButtonsClickThroughTheDriverAndNotWhenDisabled) {
  Button& ok = kit::MakeButton(*root, "开始游戏");
  int clicks = 0;
  ok.onClick.AddListener([&] { ++clicks; });
  Driver::Click(Driver::Find("开始游戏"));
  Step();
  Driver::Tap(Driver::Find("开始游戏"), 3);
  Step();
  EXPECT_EQ(clicks, 2);
  ok.interactable = false;
  // Clicking a disabled button is not an error for the Driver; the press simply does not reach
  // onClick.
  Driver::Click(ok.GetObject());
  Step();
  EXPECT_EQ(clicks, 2);
  ok.interactable = true;
  ok.GetObject().Add<CanvasGroup>().interactable = false;  // a group above switches it off too
  Driver::Click(ok.GetObject());
  Step();
  EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, DriverRefusesAControlThatSomethingCovers) {
  Button& under = kit::MakeButton(*root, "下面");
  // Made after the button, so as a later sibling it lies over it and takes the press.
  kit::Scrim(*root);
  EXPECT_FALSE(Driver::IsPressable(under.GetObject()));
  EXPECT_THROW(Driver::Click(under.GetObject()), std::runtime_error);
  EXPECT_THROW(Driver::Find("不存在"), std::runtime_error);
  under.GetObject().SetActive(false);
  EXPECT_EQ(Driver::FindByText("下面"), nullptr);  // hidden text is not found
}

TEST_F(ControlsTest, PressedButtonsShrinkAndTint) {
  Button& b = kit::MakeButton(*root, "按");
  // Measures the horizontal span of all vertices in the draw list. That equals the button's width
  // only because nothing else is on the canvas.
  auto drawnWidth = [] {
    engine::render::DrawList2D list;
    Canvas::BuildDrawList(list);
    float lo = 1e9f, hi = -1e9f;
    for (auto& v : list.vertices) lo = std::min(lo, v.position.x), hi = std::max(hi, v.position.x);
    return hi - lo;
  };
  float rest = drawnWidth();
  // Pressed at its very edge: it draws smaller, yet the release there still clicks.
  Rect px = RectTransform::Of(b.GetObject()).ScreenBounds();
  // One pixel inside the left edge. The pressed button draws smaller and no longer reaches this
  // point, so the click below proves that hits use the layout rectangle and not the drawn one.
  Vec2 edge(px.min.x + 1, px.Center().y);
  int clicks = 0;
  b.onClick.AddListener([&] { ++clicks; });
  MouseDown(edge);
  Step();
  EXPECT_EQ(b.State(), SelectState::Pressed);
  EXPECT_NEAR(drawnWidth(), rest * kPressedScale, 0.01f);
  EXPECT_LT(b.targetGraphic->Tint().r, 1.0f);
  MouseUp(edge);
  Step();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(drawnWidth(), rest, 0.01f);
  b.interactable = false;
  Step();
  EXPECT_EQ(b.State(), SelectState::Disabled);
  EXPECT_LT(b.DrawAlpha(), 1.0f);  // the whole control fades, label included
}

TEST_F(ControlsTest, TogglesInAGroupKeepOneOn) {
  Object& bar = kit::Element(*root, "Tabs");
  ToggleGroup& group = bar.Add<ToggleGroup>();
  Toggle& world = kit::Tab(bar, "世界", group);
  Toggle& friends = kit::Tab(bar, "好友", group);
  // Moves the second tab aside, so that neither tab covers the other when clicked.
  RectTransform::Of(friends.GetObject()).anchoredPosition = Vec2(200, 0);
  // Switched on before the listeners are attached, so this change is not in the log.
  world.SetIsOn(true);
  std::vector<std::string> log;
  world.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("world ") + (on ? "on" : "off")); });
  friends.onValueChanged.AddListener([&](bool on) { log.push_back(std::string("friends ") + (on ? "on" : "off")); });
  Driver::Click(friends.GetObject());
  Step();
  // The order matters: the old tab reports off before the new one reports on.
  EXPECT_EQ(log, (std::vector<std::string>{"world off", "friends on"}));
  EXPECT_EQ(group.ActiveToggle(), &friends);
  EXPECT_TRUE(friends.graphic->GetObject().ActiveSelf());
  EXPECT_FALSE(world.graphic->GetObject().ActiveSelf());
  Driver::Click(friends.GetObject());  // pressing the tab that is on leaves it on
  Step();
  EXPECT_TRUE(friends.IsOn());
  group.allowSwitchOff = true;
  Driver::Click(friends.GetObject());
  // With allowSwitchOff the same press that changed nothing above now turns the tab off, and the
  // group is left with no active toggle.
  Step();
  EXPECT_EQ(group.ActiveToggle(), nullptr);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndKeepsToItsRange) {
  Slider& s = kit::MakeSlider(*root, 0, 10);
  s.wholeNumbers = true;
  float last = -1;
  s.onValueChanged.AddListener([&](float v) { last = v; });
  Rect px = RectTransform::Of(s.GetObject()).ScreenBounds();
  // 31 percent along a range of 0 to 10 gives 3.1, which whole numbers bring to 3.
  Finger(0, TouchPhase::Began, Vec2(px.min.x + px.size.x * 0.31f, px.Center().y));
  Step();
  EXPECT_EQ(s.Value(), 3);
  // The finger has left the slider in both directions. The drag still belongs to the slider, and
  // its value stops at 10.
  Finger(0, TouchPhase::Moved, Vec2(px.Max().x + 200, px.Center().y + 80));  // dragged past the end
  Finger(0, TouchPhase::Ended, Vec2(px.Max().x + 200, px.Center().y + 80));
  Step();
  EXPECT_EQ(s.Value(), 10);
  EXPECT_EQ(last, 10);
  EXPECT_EQ(s.handleRect->anchorMin.x, 1.0f);
  // Values set from code are held to the range as well: -4 becomes 0.
  s.SetValue(-4);
  EXPECT_EQ(s.Value(), 0);
}

TEST_F(ControlsTest, DropdownOpensOverEverythingAndPicksAnOption) {
  Dropdown& d = kit::MakeDropdown(*root, {"简单", "普通", "困难"});
  int picked = -1;
  d.onValueChanged.AddListener([&](int v) { picked = v; });
  // A later sibling placed just below the dropdown, where the list opens. It would cover the
  // options and block the click if the open list were not raised above its siblings.
  kit::MakeButton(*root, "Below").GetObject();
  RectTransform::Of(root->Child(root->ChildCount() - 1)).anchoredPosition = Vec2(0, -70);
  EXPECT_EQ(d.caption->text, "简单");
  Driver::Click(d.GetObject());
  Step();
  ASSERT_TRUE(d.IsExpanded());
  // The option is the third, so the index reported is 2.
  Driver::Click(Driver::Find("困难"));
  Step();
  EXPECT_EQ(picked, 2);
  EXPECT_EQ(d.caption->text, "困难");
  EXPECT_FALSE(d.IsExpanded());
  // A press outside an open list only closes it.
  Driver::Click(d.GetObject());
  Step();
  // An empty spot near the corner: the press closes the list and the value stays at 2.
  Click(Vec2(20, 20));
  EXPECT_FALSE(d.IsExpanded());
  EXPECT_EQ(d.Value(), 2);
}

TEST_F(ControlsTest, LongListsKeepOnlyTheRowsInSight) {
  ScrollView& scroll = kit::ScrollList(*root);
  // Automatic layout is turned off before the recycled list takes charge of this content, since it
  // positions its rows by index.
  scroll.content->GetObject().Get<ColumnLayout>()->SetEnabled(false);
  scroll.content->GetObject().Get<ContentFitter>()->SetEnabled(false);
  RecycledList& list = scroll.GetObject().Add<RecycledList>();
  list.scroll = &scroll;
  list.rowHeight = 50;
  list.spacing = 10;  // 300 high: five rows and a part in sight
  int binds = 0;
  list.makeRow = [](Object& row) { kit::Label(row, "", type::kBody).GetObject().SetName("Name"); };
  // Rows are reused for other indices, so binding has to set everything that depends on the index,
  // here the text.
  list.bindRow = [&](Object& row, int index) {
    row.Find("Name")->Get<Text>()->text = "玩家 " + std::to_string(index);
    ++binds;
  };
  list.SetCount(10000);
  EXPECT_EQ(list.RowCount(), 6);
  // Each row takes 60 with its spacing, less the 10 after the last row and the 300 in sight:
  // 599690 units of travel.
  EXPECT_NEAR(scroll.Range().y, 10000 * 60 - 10 - 300, 0.5f);
  list.ScrollTo(5000);
  Step();
  // At most one row more than at the start, however far the list has moved.
  EXPECT_LE(list.RowCount(), 7);
  ASSERT_NE(list.RowFor(5000), nullptr);
  EXPECT_EQ(list.RowFor(0), nullptr);
  EXPECT_NE(Driver::FindByText("玩家 5001"), nullptr);
  EXPECT_EQ(Driver::FindByText("玩家 4000"), nullptr);
  // Three rows need 3 * 60 - 10 = 170 units, less than the 300 in sight, so no scrolling is left.
  list.SetCount(3);  // shrinking pulls the view back to the top
  Step();
  EXPECT_EQ(scroll.Offset().y, 0);
  EXPECT_NE(Driver::FindByText("玩家 2"), nullptr);
  EXPECT_EQ(Driver::FindByText("玩家 3"), nullptr);
  EXPECT_GT(binds, 0);
}

TEST_F(ControlsTest, WheelScrollsTheListUnderTheMouse) {
  ScrollView& scroll = kit::ScrollList(*root);
  // Enough buttons to overflow the view; without overflow the wheel would have nothing to move.
  for (int i = 0; i < 20; ++i) kit::MakeButton(scroll.content->GetObject(), "行 " + std::to_string(i));
  Step();
  // The wheel goes to what lies under the mouse, so the pointer has to be over the list first.
  MouseMove(RectTransform::Of(scroll.GetObject()).ScreenCenter());
  input().InjectWheel(Vec2(0, -2));
  Step();
  EXPECT_NEAR(scroll.Offset().y, 2 * scroll.wheelStep, 0.01f);
  // Ten notches up after two down would overshoot the top, so the offset stops at 0, where
  // VerticalPosition is 1.
  input().InjectWheel(Vec2(0, 10));
  Step();
  EXPECT_EQ(scroll.Offset().y, 0);
  EXPECT_EQ(scroll.VerticalPosition(), 1);
}

}  // namespace
