/*
 * Sends finger and mouse input at widgets on a canvas and checks which handlers the event system
 * calls, and in what order. Finger, MouseDown and the like queue input that is routed when Step
 * runs, so several calls before one Step land in the same frame. The recorders share the fixture's
 * one log, which keeps the order across widgets. Pointer ids are 0 and up for fingers, -1 for the
 * left mouse button and -2 for the right.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::TouchPhase;
using engine::Vec2;
using namespace engine::ui;

/// Writes down every pointer event it receives, with the object under the pointer at that moment.
struct Recorder : engine::Component,
                  PointerDownHandler,
                  PointerUpHandler,
                  PointerClickHandler,
                  PointerEnterHandler,
                  PointerExitHandler,
                  DragHandler,
                  SelectHandler {
  std::vector<std::string>* log = nullptr;
  // Builds a line such as A.up@0:B, meaning that widget A was told pointer 0 went up while B was
  // under it. Without event data the line is just A.enter. log must be set before the first event,
  // since it is dereferenced straight away.
  void Note(const std::string& what, const PointerEventData* e = nullptr) {
    std::string line = Name() + "." + what;
    if (e) line += "@" + std::to_string(e->pointerId) + (e->hovered ? ":" + e->hovered->Name() : ":none");
    log->push_back(line);
  }
  void OnPointerDown(PointerEventData& e) override { Note("down", &e); }
  void OnPointerUp(PointerEventData& e) override { Note("up", &e); }
  void OnPointerClick(PointerEventData& e) override { Note("click", &e); }
  // Enter and exit leave out the pointer id, so two fingers leaving one widget give two equal
  // lines.
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnBeginDrag(PointerEventData& e) override { Note("begin", &e); }
  void OnDrag(PointerEventData& e) override { Note("drag", &e); }
  void OnEndDrag(PointerEventData& e) override { Note("end", &e); }
  void OnSelect() override { Note("select"); }
  void OnDeselect() override { Note("deselect"); }
};

class PointerTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    root = &MakeCanvas().GetObject();
  }
  Recorder& Widget(const std::string& name, Vec2 centre, Vec2 size = Vec2(100)) {
    Object& o = Box(*root, name, Vec2(0), centre, size);
    auto& r = o.Add<Recorder>();
    r.log = &log;
    return r;
  }
  Object* root = nullptr;
  std::vector<std::string> log;
};

TEST_F(PointerTest, EachFingerKeepsItsOwnPressedWidget) {
  Widget("A", Vec2(100, 100));
  Widget("B", Vec2(400, 100));
  Finger(0, TouchPhase::Began, Vec2(100, 100));
  Finger(1, TouchPhase::Began, Vec2(400, 100));
  Step();
  log.clear();
  // Finger 0 slides over B and lifts there; finger 1 lifts off B.
  Finger(0, TouchPhase::Moved, Vec2(400, 110));
  Finger(0, TouchPhase::Ended, Vec2(400, 110));
  Finger(1, TouchPhase::Ended, Vec2(400, 100));
  Step();
  // Hover is kept per pointer: finger 0 enters B although finger 1 is already on it.
  std::vector<std::string> expected{"A.exit",    "B.enter", "A.begin@0:B", "A.drag@0:B",  "A.up@0:B",
                                    "A.end@0:B", "B.exit",  "B.up@1:B",    "B.click@1:B", "B.exit"};
  // A gets the up of finger 0 because A was pressed, but no click, because the finger lifted over
  // B. Finger 1 pressed and lifted on B, so B is clicked. The two B.exit lines are one per finger.
  EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, MouseButtonsArePressedSeparately) {
  Widget("A", Vec2(100, 100));
  MouseDown(Vec2(100, 100), 0);
  MouseDown(Vec2(100, 100), 1);
  Step();
  MouseUp(Vec2(100, 100), 1);
  Step();
  ASSERT_NE(EventSystem::Get().Pointer(engine::kMouseLeft), nullptr);
  EXPECT_EQ(EventSystem::Get().Pointer(engine::kMouseRight), nullptr);
  MouseUp(Vec2(100, 100), 0);
  Step();
  std::vector<std::string> expected{"A.enter",   "A.select",     "A.down@-1:A", "A.down@-2:A",
                                    "A.up@-2:A", "A.click@-2:A", "A.up@-1:A",   "A.click@-1:A"};
  EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, DragBeginsOnlyPastTheThreshold) {
  Widget("A", Vec2(200, 200), Vec2(300));
  Finger(0, TouchPhase::Began, Vec2(200, 200));
  Finger(0, TouchPhase::Moved, Vec2(206, 200));  // 6 pixels: still a press
  Step();
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.begin@0:A"), 0);
  // Now 12 pixels from the press, which is past the threshold. A is both the pressed and the
  // dragged widget here, so it still gets its click, between up and end.
  Finger(0, TouchPhase::Moved, Vec2(212, 200));
  Finger(0, TouchPhase::Ended, Vec2(212, 200));
  Step();
  std::vector<std::string> expected{"A.select", "A.down@0:A",  "A.begin@0:A", "A.drag@0:A",
                                    "A.up@0:A", "A.click@0:A", "A.end@0:A"};
  log.erase(std::remove(log.begin(), log.end(), "A.enter"), log.end());
  log.erase(std::remove(log.begin(), log.end(), "A.exit"), log.end());
  EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, ReleasingAwayFromThePressedWidgetIsNoClick) {
  Widget("A", Vec2(100, 100));
  Widget("B", Vec2(400, 100));
  EventSystem::Get().dragThreshold = 1000;  // no drag, so only the release place matters
  MouseDown(Vec2(100, 100));
  Step();
  MouseUp(Vec2(400, 100));
  Step();
  // The up goes to the pressed widget A, although B is under the pointer.
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.up@-1:B"), 1);
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](auto& l) { return l.find("click") != std::string::npos; }));
}

TEST_F(PointerTest, DraggingAListUnderAButtonCancelsItsClick) {
  Object& list = Box(*root, "List", Vec2(0.5f), Vec2(0), Vec2(400, 300));
  list.Add<Mask>();
  ScrollView& scroll = list.Add<ScrollView>();
  Object& content = list.AddChild("Content");
  // The content hangs from the list's top edge, as wide as the list and 1000 high, so 700 units
  // lie beyond the 300 high view.
  RectTransform::Of(content).Stretch(Vec2(0, 1), Vec2(1, 1));
  RectTransform::Of(content).pivot = Vec2(0, 1);
  RectTransform::Of(content).sizeDelta = Vec2(0, 1000);
  scroll.content = &RectTransform::Of(content);
  Object& row = Box(content, "Row", Vec2(0.5f, 1), Vec2(0, -50), Vec2(300, 80));
  int clicks = 0;
  row.Add<Button>().onClick.AddListener([&] { ++clicks; });
  Vec2 at = RectTransform::Of(row).ScreenCenter();
  Finger(0, TouchPhase::Began, at);
  Step();
  // Dragging up by 40 scrolls the content by 40, so the row follows the finger and is still under
  // it at release. It must therefore be the drag that cancels the click, not the place of release.
  Finger(0, TouchPhase::Moved, at + Vec2(0, 40));
  Finger(0, TouchPhase::Ended, at + Vec2(0, 40));
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(scroll.Offset().y, 40, 0.01f);
  // A plain tap still clicks.
  at = RectTransform::Of(row).ScreenCenter();
  // The centre was read again because the row has moved with the content. Began and Ended in the
  // same frame still make a tap.
  Finger(0, TouchPhase::Began, at);
  Finger(0, TouchPhase::Ended, at);
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, SelectionMovesOnPressBeforeTheClick) {
  Widget("A", Vec2(100, 100));
  Widget("B", Vec2(400, 100));
  Click(Vec2(100, 100));
  log.clear();
  Click(Vec2(400, 100));
  std::vector<std::string> order;
  for (auto& l : log) {
    if (l.find("enter") == std::string::npos && l.find("exit") == std::string::npos) order.push_back(l);
  }
  std::vector<std::string> expected{"A.deselect", "B.select", "B.down@-1:B", "B.up@-1:B", "B.click@-1:B"};
  EXPECT_EQ(order, expected);
  Click(Vec2(700, 500));  // empty space clears the selection
  EXPECT_EQ(EventSystem::Get().Selected(), nullptr);
  EXPECT_EQ(log.back(), "B.deselect");
}

TEST_F(PointerTest, MouseEntersAndExitsAsItMovesAndAsTheInterfaceMoves) {
  Recorder& a = Widget("A", Vec2(100, 100));
  MouseMove(Vec2(100, 100));
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter"}));
  RectTransform::Of(a.GetObject()).anchoredPosition = Vec2(600, 600);  // slides away under a resting mouse
  // No mouse input comes before this Step: hover is worked out again from where the widgets are
  // now.
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "A.exit"}));
}

TEST_F(PointerTest, ALockedCursorPointsAtNothingButAPressMadeBeforeTheLockIsReleased) {
  Widget("A", Vec2(100, 100));
  Widget("B", Vec2(400, 100));
  MouseMove(Vec2(100, 100));
  MouseDown(Vec2(100, 100), 0);
  Step();
  // The lock falls between press and release. The left button's release still reaches A and clicks
  // it, while the right button's press on B, made under the lock, leaves no line at all. A.exit
  // comes last because a locked cursor hovers over nothing.
  engine::Input::Get().SetCursorLocked(true);
  MouseUp(Vec2(100, 100), 0);
  MouseDown(Vec2(400, 100), 1);
  MouseUp(Vec2(400, 100), 1);
  Step();
  engine::Input::Get().SetCursorLocked(false);
  std::vector<std::string> expected{"A.enter", "A.select", "A.down@-1:A", "A.up@-1:A", "A.click@-1:A", "A.exit"};
  EXPECT_EQ(log, expected);
}

TEST_F(PointerTest, AHandlerThatThrowsIsCaughtAndRoutingGoesOn) {
  struct Throws : engine::Component, PointerDownHandler {
    void OnPointerDown(PointerEventData&) override { throw std::runtime_error("broken handler"); }
  };
  Recorder& a = Widget("A", Vec2(100, 100));
  // Sits on the same object as the Recorder, so the throw happens in the middle of the very press
  // that A must still turn into a click.
  a.GetObject().Add<Throws>();
  ExpectCaught("broken handler");
  Click(Vec2(100, 100));
  EXPECT_EQ(std::count(log.begin(), log.end(), "A.click@-1:A"), 1);
}

}  // namespace
