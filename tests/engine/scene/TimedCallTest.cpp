// Timed calls: once or repeating on scaled time, several pending for one method, cancel one or all, pending
// test, due order with first-in-first-out ties, firing while inactive, and ending with their component.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "Probe.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Time;

/// Writes "label.method@frame" for each call.
class Timer : public engine::Component {
 public:
  Timer(EventList& events, std::string label) : events_(events), label_(std::move(label)) {}
  std::function<void(Timer&)> onTick;

  void Tick() {
    Note("tick");
    if (onTick) onTick(*this);
  }
  void Tock() { Note("tock"); }

 private:
  void Note(const char* what) { events_.Add(label_ + "." + what + "@" + std::to_string(Time::FrameCount())); }
  EventList& events_;
  std::string label_;
};

class TimedCalls : public SceneTest {
 protected:
  static constexpr float kStep = 0.05f;  // frames of 50 ms: delays below fall well between frames
  Timer& MakeTimer(const std::string& label) { return Object::Create(label).Add<Timer>(events, label); }
  void Frames(int count) { Step(count, kStep); }
};

TEST_F(TimedCalls, OnceAndRepeatingOnScaledTime) {
  Timer& a = MakeTimer("A");
  a.Invoke(&Timer::Tock, 0.12f);
  a.InvokeRepeating(&Timer::Tick, 0.12f, 0.2f);
  Frames(12);
  EXPECT_EQ(events.Take(), (Events{"A.tock@3", "A.tick@3", "A.tick@7", "A.tick@11"}));
  // Scaled time stands still at scale 0.
  Time::SetScale(0.0f);
  Frames(20);
  EXPECT_TRUE(events.All().empty());
  Time::SetScale(1.0f);
  Frames(4);
  EXPECT_EQ(events.Take(), (Events{"A.tick@35"}));
  EXPECT_TRUE(a.IsInvoking(&Timer::Tick));
  EXPECT_FALSE(a.IsInvoking(&Timer::Tock));
}

TEST_F(TimedCalls, EveryStartsAfterOnePeriodAndZeroRateFiresOnceAFrame) {
  Timer& a = MakeTimer("A");
  a.Every(0.12f, &Timer::Tick);
  Timer& b = MakeTimer("B");
  b.InvokeRepeating(&Timer::Tock, 0.0f, 0.0f);
  Frames(6);
  // B's call of frame 3 was rescheduled in frame 2, so it is due before A's.
  EXPECT_EQ(events.Take(),
            (Events{"B.tock@1", "B.tock@2", "B.tock@3", "A.tick@3", "B.tock@4", "B.tock@5", "A.tick@5", "B.tock@6"}));
}

TEST_F(TimedCalls, SeveralPendingForOneMethodAndCancelling) {
  Timer& a = MakeTimer("A");
  a.Invoke(&Timer::Tick, 0.12f);
  a.Invoke(&Timer::Tick, 0.22f);
  a.Invoke(&Timer::Tock, 0.12f);
  EXPECT_TRUE(a.IsInvoking(&Timer::Tick));
  EXPECT_TRUE(a.IsInvoking());
  Frames(4);
  EXPECT_EQ(events.Take(), (Events{"A.tick@3", "A.tock@3"}));
  EXPECT_TRUE(a.IsInvoking(&Timer::Tick));
  a.CancelInvoke(&Timer::Tick);
  EXPECT_FALSE(a.IsInvoking(&Timer::Tick));

  a.Invoke(&Timer::Tick, 0.12f);
  a.InvokeRepeating(&Timer::Tock, 0.12f, 0.1f);
  Timer& b = MakeTimer("B");
  b.Invoke(&Timer::Tick, 0.12f);
  a.CancelInvoke();
  EXPECT_FALSE(a.IsInvoking());
  EXPECT_TRUE(b.IsInvoking());
  Frames(4);
  EXPECT_EQ(events.Take(), (Events{"B.tick@7"}));
}

TEST_F(TimedCalls, DueOrderWithFirstInFirstOutTiesInsideOneFrame) {
  Timer& a = MakeTimer("A");
  Timer& b = MakeTimer("B");
  a.Invoke(&Timer::Tick, 0.3f);
  b.Invoke(&Timer::Tick, 0.1f);
  a.Invoke(&Timer::Tock, 0.1f);
  b.Invoke(&Timer::Tock, 0.2f);
  b.Invoke(&Timer::Tock, 0.1f);
  Step(1, 0.33f);
  EXPECT_EQ(events.Take(), (Events{"B.tick@1", "A.tock@1", "B.tock@1", "B.tock@1", "A.tick@1"}));
}

TEST_F(TimedCalls, FireAndCanBeScheduledWhileInactive) {
  Timer& a = MakeTimer("A");
  a.GetObject().SetActive(false);
  a.Invoke(&Timer::Tick, 0.12f);
  Timer& b = MakeTimer("B");
  b.SetEnabled(false);
  b.Invoke(&Timer::Tock, 0.12f);
  Frames(3);
  EXPECT_EQ(events.Take(), (Events{"A.tick@3", "B.tock@3"}));
}

TEST_F(TimedCalls, EndWithTheirComponent) {
  Timer& a = MakeTimer("A");
  Timer& b = MakeTimer("B");
  a.InvokeRepeating(&Timer::Tick, 0.0f, 0.05f);
  b.Invoke(&Timer::Tock, 0.12f);
  engine::Ref<Timer> ra = a;
  Frames(1);
  a.Destroy();
  EXPECT_TRUE(a.IsInvoking()) << "still pending until the end of the frame";
  b.GetObject().DestroyImmediate();
  Frames(4);
  EXPECT_EQ(events.Take(), (Events{"A.tick@1", "A.tick@2"}));
  EXPECT_FALSE(ra);
}

TEST_F(TimedCalls, ACallMayCancelOrRescheduleItself) {
  Timer& a = MakeTimer("A");
  a.onTick = [](Timer& self) { self.CancelInvoke(&Timer::Tick); };
  a.InvokeRepeating(&Timer::Tick, 0.0f, 0.05f);
  Timer& b = MakeTimer("B");
  int left = 2;
  b.onTick = [&left](Timer& self) {
    if (--left > 0) self.Invoke(&Timer::Tick, 0.0f);
  };
  b.Invoke(&Timer::Tick, 0.0f);
  Frames(4);
  // A call scheduled while the calls of a frame run waits for the next frame.
  EXPECT_EQ(events.Take(), (Events{"A.tick@1", "B.tick@1", "B.tick@2"}));
}

TEST_F(TimedCalls, ARepeatingCallThatFiredOftenIsCancelledByAnotherComponent) {
  Timer& a = MakeTimer("A");
  a.InvokeRepeating(&Timer::Tick, 0.0f, 0.05f);
  a.Invoke(&Timer::Tock, 0.5f);
  Timer& b = MakeTimer("B");
  b.onTick = [&a](Timer&) { a.CancelInvoke(&Timer::Tick); };
  b.Invoke(&Timer::Tick, 0.225f);
  Frames(8);
  // Each firing rescheduled A's tick; the cancel must find the latest of them, and only it.
  EXPECT_EQ(events.Take(), (Events{"A.tick@1", "A.tick@2", "A.tick@3", "A.tick@4", "A.tick@5", "B.tick@5"}));
  EXPECT_FALSE(a.IsInvoking(&Timer::Tick));
  EXPECT_TRUE(a.IsInvoking(&Timer::Tock));
  EXPECT_FALSE(b.IsInvoking());
  Frames(4);
  EXPECT_EQ(events.Take(), (Events{"A.tock@10"}));
  EXPECT_FALSE(a.IsInvoking());
}

TEST_F(TimedCalls, BadTimesAreRefused) {
  Timer& a = MakeTimer("A");
  float nan = std::numeric_limits<float>::quiet_NaN();
  float inf = std::numeric_limits<float>::infinity();
  EXPECT_THROW(a.Invoke(&Timer::Tick, nan), std::invalid_argument);
  EXPECT_THROW(a.InvokeRepeating(&Timer::Tick, 0.1f, nan), std::invalid_argument);
  EXPECT_THROW(a.InvokeRepeating(&Timer::Tick, inf, 1.0f), std::invalid_argument);
  EXPECT_THROW(a.InvokeRepeating(&Timer::Tick, 0.1f, -1.0f), std::invalid_argument);
  EXPECT_FALSE(a.IsInvoking());
  a.Invoke(&Timer::Tick, -5.0f);  // a delay in the past means as soon as possible
  Frames(1);
  EXPECT_EQ(events.Take(), (Events{"A.tick@1"}));
}

}  // namespace
}  // namespace borl::test
