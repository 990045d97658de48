// Routines: the first step at once; waits for a frame, scaled or real seconds, a condition or another routine;
// the end with their object's deactivation or destruction, with every suspended frame released.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace borl::test {
namespace {

using engine::NextFrame;
using engine::Object;
using engine::RealSeconds;
using engine::Routine;
using engine::Seconds;
using engine::Time;

// Stamps an event with the frame it happened in, so "A1" noted in frame 1 becomes "A1@1".
std::string At(const std::string& what) {
  return what + "@" + std::to_string(Time::FrameCount());
}

/// Notes when the routine's frame is released, however it ends.
struct Freed {
  // The destructor writes here while the routine's frame is being released, so the list must
  // outlive the routine.
  EventList& events;
  std::string name;
  ~Freed() { events.Add(name + " freed"); }
};

// The name is taken by value so that the coroutine frame holds its own copy across waits. With 3
// steps it notes 0, 1 and 2, waiting after each, and notes the end on the fourth resume.
Routine Counting(EventList& events, std::string name, int steps) {
  for (int i = 0; i < steps; ++i) {
    events.Add(At(name + std::to_string(i)));
    co_await NextFrame();
  }
  events.Add(At(name + " end"));
}

// It has no end of its own, so its "freed" event appears only when something outside ends the
// routine.
Routine Forever(EventList& events, std::string name) {
  Freed freed{events, name};
  while (true) {
    events.Add(At(name));
    co_await NextFrame();
  }
}

class Routines : public SceneTest {
 protected:
  Probe& Owner(const std::string& label = "owner") { return MakeProbe(label); }
};

TEST_F(Routines, FirstStepAtOnceAndFrameWaitsInTheOrderTheyBegan) {
  Probe& a = Owner("a");
  Probe& b = Owner("b");
  a.StartRoutine(Counting(events, "A", 3));
  EXPECT_EQ(events.All().back(), "A0@0");
  // B begins its wait in frame 1's update pass, before A begins its second wait in frame 1's routine pass.
  b.onUpdate = [this](Probe& self) {
    self.onUpdate = nullptr;
    self.StartRoutine(Counting(events, "B", 3));
  };
  events.Take();
  Step(4);
  // In frame 1 B queues its wait first, then A1 runs and queues behind it, so B leads A from frame
  // 2 on. B's wait, begun in frame 1, is not resumed by that frame's routine pass, hence B1@2.
  EXPECT_EQ(events.Take(),
            (Events{"a.start", "b.start", "B0@1", "A1@1", "B1@2", "A2@2", "B2@3", "A end@3", "B end@4"}));
}

TEST_F(Routines, ScaledAndRealSecondsAndTheTimeScale) {
  Probe& owner = Owner();
  auto waits = [this](float s, bool real) -> Routine {
    events.Add(At(real ? "real" : "scaled"));
    if (real) {
      co_await RealSeconds(s);
    } else {
      co_await Seconds(s);
    }
    events.Add(At(real ? "real done" : "scaled done"));
  };
  owner.StartRoutine(waits(0.12f, false));
  owner.StartRoutine(waits(0.12f, true));
  events.Take();
  // With the scale at zero only real time advances: after frames of 0.05 it stands at 0.05, 0.10
  // and 0.15, passing 0.12 in frame 3. The scaled wait has gained nothing by frame 4, so it needs
  // three more frames at scale one and ends in frame 7.
  Time::SetScale(0.0f);
  Step(4, 0.05f);
  EXPECT_EQ(events.Take(), (Events{"owner.start", "real done@3"}));
  Time::SetScale(1.0f);
  Step(3, 0.05f);
  EXPECT_EQ(events.Take(), (Events{"scaled done@7"}));
}

TEST_F(Routines, NoWaitEndsInTheFrameItBegan) {
  Probe& owner = Owner();
  auto zero = [this](int kind) -> Routine {
    events.Add(At("begin " + std::to_string(kind)));
    if (kind == 0) co_await Seconds(0.0f);
    if (kind == 1) co_await RealSeconds(-1.0f);
    if (kind == 2) co_await engine::Until([] { return true; });
    events.Add(At("end " + std::to_string(kind)));
  };
  owner.onUpdate = [&](Probe& self) {
    self.onUpdate = nullptr;
    for (int kind = 0; kind < 3; ++kind) self.StartRoutine(zero(kind));
  };
  events.Take();
  Step(2);
  // A wait that is already over still suspends the routine until the next frame. All three begin
  // in frame 1's update and end in frame 2, in the order they were started.
  EXPECT_EQ(events.Take(),
            (Events{"owner.start", "begin 0@1", "begin 1@1", "begin 2@1", "end 0@2", "end 1@2", "end 2@2"}));
}

TEST_F(Routines, UntilAConditionHolds) {
  Probe& owner = Owner();
  bool open = false;
  // A lambda routine reads its captures through the closure, so the closure must outlive the routine.
  auto waitForOpen = [&]() -> Routine {
    co_await engine::Until([&] { return open; });
    events.Add(At("opened"));
  };
  owner.StartRoutine(waitForOpen());
  events.Take();
  Step(3);
  // The condition is polled as frames run, so setting it after frame 3 is first noticed in frame
  // 4.
  open = true;
  Step(2);
  EXPECT_EQ(events.Take(), (Events{"owner.start", "opened@4"}));
}

TEST_F(Routines, WaitingForAnotherRoutine) {
  Probe& owner = Owner();
  auto child = [this](bool quick) -> Routine {
    events.Add(At("child begins"));
    if (!quick) co_await NextFrame();
    events.Add(At("child ends"));
  };
  auto parent = [&, this](bool quick) -> Routine {
    events.Add(At("parent begins"));
    // The child's first step runs inside this await. If it finishes without suspending, the parent
    // goes on in the same call; otherwise the parent resumes in the frame the child ends, with no
    // extra frame between them.
    co_await child(quick);
    events.Add(At("parent goes on"));
  };
  owner.StartRoutine(parent(true));
  EXPECT_EQ(events.Take(), (Events{"owner.create", "owner.enable", "parent begins@0", "child begins@0", "child ends@0",
                                   "parent goes on@0"}));
  owner.StartRoutine(parent(false));
  Step(2);
  EXPECT_EQ(events.Take(),
            (Events{"parent begins@0", "child begins@0", "owner.start", "child ends@1", "parent goes on@1"}));
}

TEST_F(Routines, EndWhenTheirObjectIsDeactivatedOrDestroyed) {
  Probe& shown = Owner("shown");
  Probe& killed = Owner("killed");
  Probe& stopped = Owner("stopped");
  shown.StartRoutine(Forever(events, "S"));
  killed.StartRoutine(Forever(events, "K"));
  auto handle = stopped.StartRoutine(Forever(events, "T"));
  EXPECT_TRUE(handle.Running());
  Step();
  events.Take();
  // The three endings differ in timing. Deactivation and StopRoutine release the frame at once,
  // the former before the disable hook, while Destroy waits for the end of the frame, so K still
  // takes its step in frame 2.
  shown.GetObject().SetActive(false);
  killed.GetObject().Destroy();
  stopped.StopRoutine(handle);
  EXPECT_FALSE(handle.Running());
  Step();
  // Showing the object again runs its enable hook but does not revive the routine that
  // deactivation ended.
  shown.GetObject().SetActive(true);
  Step(2);
  EXPECT_EQ(events.Take(), (Events{"S freed", "shown.disable", "T freed", "K@2", "K freed", "killed.disable",
                                   "killed.destroy", "shown.enable"}));
  // A disabled component keeps its routines; only the object's deactivation ends them.
  stopped.StartRoutine(Forever(events, "D"));
  stopped.SetEnabled(false);
  Step();
  EXPECT_EQ(events.Take(), (Events{"D@4", "stopped.disable", "D@5"}));
}

TEST_F(Routines, StoppedOrDestroyedFromInsideItsOwnStep) {
  Probe& owner = Owner();
  // The handle is filled in only after the routine's first step has returned from StartRoutine.
  // The routine therefore waits a frame before using it.
  engine::RoutineHandle self;
  auto stopsItself = [&]() -> Routine {
    Freed freed{events, "stopper"};
    co_await NextFrame();
    // A running step cannot have its own frame released beneath it, so the stop takes effect at
    // the next wait, and "stopper freed" comes after the line that follows.
    owner.StopRoutine(self);
    events.Add("runs on to its next wait");
    co_await NextFrame();
    events.Add("never");
  };
  self = owner.StartRoutine(stopsItself());
  Probe& doomed = Owner("doomed");
  auto killsItsOwner = [&]() -> Routine {
    Freed freed{events, "killer"};
    co_await NextFrame();
    // The disable and destroy hooks run inside this call, but the routine's frame lasts until its
    // next wait. From here on the body must not touch doomed, which is gone.
    doomed.GetObject().DestroyImmediate();
    events.Add("after the kill");
    co_await NextFrame();
    events.Add("never");
  };
  doomed.StartRoutine(killsItsOwner());
  events.Take();
  Step(3);
  EXPECT_EQ(events.Take(), (Events{"owner.start", "doomed.start", "runs on to its next wait", "stopper freed",
                                   "doomed.disable", "doomed.destroy", "after the kill", "killer freed"}));
}

TEST_F(Routines, AnOwnerKilledUnderALoopOfQuickRoutinesStopsTheLoop) {
  Probe& owner = Owner();
  int rounds = 0;
  int loops = 0;
  auto quick = [&]() -> Routine {
    if (++rounds == 3) owner.GetObject().DestroyImmediate();
    co_return;
  };
  // The limit makes the test fail instead of hanging if the owner's death does not stop the loop.
  auto loop = [&]() -> Routine {
    while (++loops < 1000) co_await quick();
  };
  owner.StartRoutine(loop());
  // The step that killed the owner goes on to its next wait, and ends there.
  EXPECT_EQ(rounds, 3);
  // The third quick routine destroys the owner, and the loop then counts to 4 and reaches its next
  // wait. It ends there before the fourth quick body runs, so rounds stays at 3.
  EXPECT_EQ(loops, 4);
}

TEST_F(Routines, ErrorsAreCaughtAndStartingNeedsAnActiveLiveOwner) {
  Probe& owner = Owner();
  ExpectCaught("broken step");
  auto broken = []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("broken step");
  };
  // The first step only reaches the wait, so the exception is thrown in frame 1, inside Step, and
  // is caught and logged there instead of reaching the test.
  owner.StartRoutine(broken());
  Step(2);
  EXPECT_TRUE(Logged("broken step"));

  owner.GetObject().SetActive(false);
  // A refused start throws straight to the caller, unlike an error inside a routine's step.
  EXPECT_THROW(owner.StartRoutine(Forever(events, "hidden")), std::logic_error);
  owner.GetObject().SetActive(true);

  // The component alone goes, so its object is still active in its destroy hook.
  ExpectCaught("being destroyed");
  owner.onDestroy = [this](Probe& self, engine::DestroyReason) { self.StartRoutine(Forever(events, "late")); };
  owner.Destroy();
  Step();
  // Had the refused routine taken even one step, a "late" event would follow the destroy; creating
  // a routine does not run its body.
  EXPECT_EQ(events.Take().back(), "owner.destroy");

  // An empty routine is nothing to wait for.
  auto waitsOnNothing = [this]() -> Routine {
    co_await Routine();
    events.Add("went on");
  };
  MakeProbe("other").StartRoutine(waitsOnNothing());
  // No Step is needed: awaiting an empty routine continues within the same call.
  EXPECT_EQ(events.All().back(), "went on");
}

}  // namespace
}  // namespace borl::test
