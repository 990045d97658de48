// The start queue: first in, first out, drained together with the starts it adds, after the creator has
// returned and before the component's first update or physics event; a hidden component waits to be shown.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace borl::test {
namespace {

using engine::Object;

class StartQueue : public SceneTest {
 protected:
  Probe& Counted(std::string label) {
    Probe& p = MakeProbe(std::move(label));
    p.noteUpdate = true;
    return p;
  }
};

TEST_F(StartQueue, FirstInFirstOutTogetherWithWhatTheStartsAdd) {
  Probe& a = Counted("A");
  Counted("B");
  Counted("C");
  a.onStart = [this](Probe&) { Counted("D"); };
  events.Take();
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.start", "D.create", "D.enable", "B.start", "C.start", "D.start", "A.update",
                                   "B.update", "C.update", "D.update"}));
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.update", "B.update", "C.update", "D.update"}));
}

TEST_F(StartQueue, StartsAfterTheCreatorReturnedAndBeforeTheFirstUpdate) {
  Probe& a = Counted("A");
  Counted("B");
  Step();
  events.Take();
  bool once = true;
  a.onUpdate = [&](Probe&) {
    if (std::exchange(once, false)) {
      Counted("X");
      events.Add("A returns");
    }
  };
  Step();
  // X misses this frame's update pass, which had begun before it existed, but starts before the pass after it.
  EXPECT_EQ(events.Take(), (Events{"A.update", "X.create", "X.enable", "A returns", "B.update", "X.start"}));
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.update", "B.update", "X.update"}));
}

TEST_F(StartQueue, AComponentHiddenBeforeItsStartWaitsUntilShown) {
  // B is queued first and hides A before the queue reaches A.
  Probe& b = Counted("B");
  Probe& a = Counted("A");
  b.onStart = [&a](Probe&) { a.GetObject().SetActive(false); };
  events.Take();
  Step(3);
  EXPECT_FALSE(a.HasStarted());
  EXPECT_EQ(events.Take(), (Events{"B.start", "A.disable", "B.update", "B.update", "B.update"}));
  a.GetObject().SetActive(true);
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.enable", "A.start", "B.update", "A.update"}));

  // Hidden between its creation and the next frame.
  Probe& c = Counted("C");
  c.GetObject().SetActive(false);
  Step();
  EXPECT_FALSE(c.HasStarted());
  c.GetObject().SetActive(true);
  events.Take();
  Step();
  EXPECT_EQ(events.Take(), (Events{"C.start", "B.update", "A.update", "C.update"}));
}

TEST_F(StartQueue, StartRunsOnceAndNeverForAComponentDestroyedFirst) {
  Probe& a = Counted("A");
  Probe& gone = MakeProbe("gone");
  Step();
  a.SetEnabled(false);
  a.SetEnabled(true);
  gone.GetObject().DestroyImmediate();
  Probe& late = MakeProbe("late");
  late.DestroyImmediate();
  events.Take();
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.update"}));
}

TEST_F(StartQueue, StartsComeBeforeTheFirstFixedUpdateAndPhysicsEvent) {
  auto& phases = Phases(false);
  Probe* made = nullptr;
  bool startedAtEvents = false;
  auto noteAll = [](Probe& p) { p.noteUpdate = p.noteFixed = p.noteLate = true; };
  phases.onPhysicsStep = [&] {
    if (made != nullptr) return;
    made = &MakeProbe("P");
    noteAll(*made);
  };
  phases.onPhysicsEvents = [&] { startedAtEvents = made != nullptr && made->HasStarted(); };
  noteAll(MakeProbe("A"));
  events.Take();
  Step(1, engine::Time::kFixedStep);
  EXPECT_TRUE(startedAtEvents);
  EXPECT_EQ(events.Take(), (Events{"A.start", "A.fixed", "P.create", "P.enable", "P.start", "A.update", "P.update",
                                   "A.late", "P.late"}));
}

}  // namespace
}  // namespace borl::test
