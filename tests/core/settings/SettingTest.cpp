/*
 * Exercises the rows of a settings screen: on/off, slider, drop-down, key binding and resolution.
 * Each test builds the few UI objects its row needs, assigns them to the row's fields by hand and
 * then changes the value from the row's side or from the widget's side. What counts is that
 * currentSetting, the shown widget and the number of onClick events stay in agreement, also for
 * stored values outside the valid range.
 */
#include "core/settings/Setting.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Object.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::Object;

class SettingTest : public test::EngineTest {
 protected:
  /// Counts the row's events.
  template <class Row>
  Row& Counted(Row& row) {
    // Rows wrapped by Counted in one test add to the same counter, so a test reads running totals.
    row.onClick.AddListener([this] { ++events; });
    return row;
  }
  int events = 0;
};

TEST_F(SettingTest, AnOnOffRowShowsTheMarkOfItsValueAndFlipsToOn) {
  Object& o = Object::Create("Row");
  Object& off = o.AddChild("Off");
  Object& on = o.AddChild("On");
  auto& row = Counted(o.Add<MyBoolSetting>());
  // The position in the list is the value that the mark stands for: 0 shows off, 1 shows on.
  row.checkMark = {&off, &on};
  row.SetSetting(true);
  EXPECT_TRUE(on.ActiveSelf());
  EXPECT_FALSE(off.ActiveSelf());
  EXPECT_EQ(events, 1);
  row.ToggleSetting();
  EXPECT_EQ(row.currentSetting, 0);
  EXPECT_TRUE(off.ActiveSelf());
  row.SetSetting(2);  // a stored value beyond the marks shows none of them
  EXPECT_FALSE(off.ActiveSelf());
  EXPECT_FALSE(on.ActiveSelf());
  row.ToggleSetting();
  EXPECT_EQ(row.currentSetting, 1) << "anything but 1 turns on";
  // Two SetSetting calls and two toggles raise one event each, including the call with the value
  // 2.
  EXPECT_EQ(events, 4);
}

TEST_F(SettingTest, ASliderRowHoldsTheWholeValueAndRaisesOncePerSetting) {
  Object& parent = Object::Create("Parent");
  engine::ui::Slider& slider = engine::ui::kit::MakeSlider(parent, 0, 10);
  auto& value = parent.AddChild("Value").Add<engine::ui::Text>();
  auto& row = Counted(slider.GetObject().Add<SliderSetting>());
  row.slider = &slider;
  row.value = &value;
  // Joins the widget back to the row. Since SetSettings also moves the slider, this is the path by
  // which one change could be counted twice.
  slider.onValueChanged.AddListener([&row](float) { row.UpdateSettings(); });

  row.SetSettings(4);
  EXPECT_EQ(row.currentSetting, 4);
  EXPECT_EQ(value.text, "4");
  EXPECT_EQ(events, 1) << "setting the row does not raise the slider's own change as well";
  // The fraction is cut off, not rounded: 7.9 becomes 7.
  slider.SetValue(7.9f);
  EXPECT_EQ(row.currentSetting, 7);
  EXPECT_EQ(value.text, "7");
  EXPECT_EQ(events, 2);
  row.SetSettings(12);  // a stored value beyond the slider's range
  // The slider ends at 10, so 12 is held as 10.
  EXPECT_EQ(row.currentSetting, 10);
  // Cuts toward zero at one decimal: -2.79 gives -2.7, where rounding down would give -2.8.
  EXPECT_FLOAT_EQ(SliderSetting::Truncate(-2.79f, 1), -2.7f);
}

TEST_F(SettingTest, ADropDownRowTakesItsOptionsAndKeepsAStoredIndexInThem) {
  Object& parent = Object::Create("Parent");
  engine::ui::Dropdown& dropdown = engine::ui::kit::MakeDropdown(parent, {});
  auto& row = Counted(dropdown.GetObject().Add<ScrollSettings>());
  row.dropdown = &dropdown;
  dropdown.onValueChanged.AddListener([&row](int i) { row.OnValueChange(i); });
  row.SetSettings({"关闭", "低质量", "高质量"}, 2);
  EXPECT_EQ(dropdown.options.size(), 3u);
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(events, 1);
  dropdown.SetValue(1);
  EXPECT_EQ(row.currentSetting, 1);
  EXPECT_EQ(events, 2);
  // Index 7 lies beyond three options, so the last one, index 2, is both shown and held.
  row.SetSettings({"关闭", "低质量", "高质量"}, 7);
  EXPECT_EQ(row.currentSetting, 2) << "the row holds the option it shows";
  EXPECT_EQ(dropdown.Value(), 2);
}

TEST_F(SettingTest, AKeyRowShowsTheKeysNameAndAResolutionRowStaysInItsList) {
  Object& o = Object::Create("Key");
  auto& text = o.AddChild("Text").Add<engine::ui::Text>();
  auto& key = Counted(o.Add<ControlSetting>());
  key.keyText = &text;
  key.SetSetting(engine::KeyCode::Space, "跳跃");
  EXPECT_EQ(text.text, "Space");
  EXPECT_EQ(events, 0) << "showing a binding is not a change";
  // SetKey is the actual change of a binding, so unlike SetSetting it raises the event.
  key.SetKey(static_cast<engine::KeyCode>(3));  // a code without a name
  EXPECT_EQ(text.text, "");
  EXPECT_EQ(events, 1);

  Object& r = Object::Create("Resolution");
  auto& left = r.AddChild("Left").Add<engine::ui::Image>();
  auto& right = r.AddChild("Right").Add<engine::ui::Image>();
  auto& shown = r.AddChild("Text").Add<engine::ui::Text>();
  auto& res = r.Add<ResolutionSetting>();
  res.scrollLeft = &left;
  res.scrollRight = &right;
  res.settingText = &shown;
  // With a single entry there is nowhere to scroll, so both arrows are off.
  res.SetSettings({{1280, 720, 60}}, {1280, 720, 60});
  EXPECT_FALSE(left.Enabled());
  EXPECT_FALSE(right.Enabled());
  // No entry has the rate 0, so the size alone decides. Entries 1 and 2 are both 1280 x 720, and
  // the later one wins.
  res.SetSettings({{1136, 640, 60}, {1280, 720, 60}, {1280, 720, 144}, {1920, 1080, 60}}, {1280, 720, 0});
  EXPECT_EQ(res.currentSetting, 2) << "the last entry of the current size";
  EXPECT_EQ(shown.text, "1280 x 720 @ 144Hz");
  EXPECT_TRUE(left.Enabled());
  EXPECT_TRUE(right.Enabled());
  // 2 + 5 would be 7, which is held at the last index, 3. Scrolling back by 9 from there stops at
  // 0. The arrow on the side that has been reached goes off.
  res.Scroll(5);
  EXPECT_EQ(res.currentSetting, 3);
  EXPECT_FALSE(right.Enabled());
  res.Scroll(-9);
  EXPECT_EQ(res.currentSetting, 0);
  EXPECT_FALSE(left.Enabled());
}

}  // namespace
}  // namespace borl
