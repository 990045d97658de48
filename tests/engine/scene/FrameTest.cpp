// The frame: its phases in order, the start queue drained after each, physics steps of the fixed size, the
// time scale, the cap on frame time, and hidden objects that cost nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "Probe.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Time;

// Lets probes and a phase module write into one event list, then checks the order and number of
// calls in a frame. Most tests step one frame first, to get start hooks out of the way, clear the
// list and measure the next. Probes report their own hooks, while the module reports the phases
// around them. Frame lengths are passed to Step by hand, so physics steps, scaled time and the
// frame cap can be worked out exactly.
engine::Routine NoteEachFrame(Probe& probe) {
  while (true) {
    // The wait comes before the note, so starting the routine writes nothing by itself.
    co_await engine::NextFrame();
    probe.Note("routine");
  }
}

class Frame : public SceneTest {};

TEST_F(Frame, PhasesRunInOrder) {
  auto& phases = Phases(false);
  runtime().RegisterScene("next", [this] { events.Add("build"); });
  Probe& a = MakeProbe("A");
  // Keeps A through the scene change, so no teardown of A mixes into the expected list.
  a.GetObject().DontDestroyOnLoad();
  a.noteUpdate = a.noteFixed = a.noteLate = true;
  a.InvokeRepeating(&Probe::Tick, 0.0f, 0.0f);
  a.StartRoutine(NoteEachFrame(a));
  Probe& doomed = MakeProbe("D");
  doomed.OnMessage("Hear", &Probe::Hear);
  Step(1, Time::kFixedStep);

  // The module starts noting phases only now, after the first frame has run the start hooks.
  phases.events = &events;
  events.Take();
  runtime().SendMessage("D", "Hear", "news");
  doomed.GetObject().Destroy();
  // These three requests are made together but served at different points: the message before the
  // frame begins, the destroy after the after-frame phase, the scene change after that. D is
  // already gone by then, so it counts as destroyed and not as unloaded.
  runtime().LoadScene("next");
  Step(1, Time::kFixedStep);
  EXPECT_EQ(events.Take(), (Events{"D.hear news", "frame begin", "A.fixed", "physics step", "physics events", "input",
                                   "A.update", "A.tick", "A.routine", "animate", "A.late", "after frame", "D.disable",
                                   "D.destroy", "scene unloaded", "build", "draw"}));
}

TEST_F(Frame, TheStartQueueIsDrainedAfterEveryPhase) {
  auto& phases = Phases();
  std::set<std::string> made;
  auto spawn = [&](const std::string& label) {
    // Each label is made once per clearing of the set, however often its hook runs. Create and
    // enable are noted during the call; the start waits for the next drain.
    if (made.insert(label).second) MakeProbe(label);
  };
  phases.onFrameBegin = [&] { spawn("begin"); };
  phases.onPhysicsStep = [&] { spawn("step"); };
  phases.onPhysicsEvents = [&] { spawn("events"); };
  phases.onInput = [&] { spawn("input"); };
  phases.onAnimate = [&] { spawn("animate"); };
  phases.onAfterFrame = [&] { spawn("after"); };
  Probe& host = MakeProbe("host");
  host.onUpdate = [&](Probe&) { spawn("update"); };
  host.onLateUpdate = [&](Probe&) { spawn("late"); };
  // Silences the module during the first frame, which is there to start the host.
  phases.events = nullptr;
  Step();
  events.Take();
  // Forgets the labels of the first frame, so that every phase makes its probe again in the
  // measured one.
  made.clear();
  phases.events = &events;
  runtime().Post([&] { spawn("posted"); });
  Step(1, Time::kFixedStep);
  auto created = [](const std::string& l) { return std::vector<std::string>{l + ".create", l + ".enable"}; };
  Events expected = created("posted");
  auto add = [&](std::vector<std::string> more) { expected.insert(expected.end(), more.begin(), more.end()); };
  add({"posted.start", "frame begin"});
  add(created("begin"));
  add({"begin.start", "physics step"});
  add(created("step"));
  add({"step.start", "physics events"});
  add(created("events"));
  add({"events.start", "input"});
  add(created("input"));
  add({"input.start"});
  add(created("update"));
  add({"update.start", "animate"});
  add(created("animate"));
  add({"animate.start"});
  add(created("late"));
  add({"after frame"});
  add(created("after"));
  // The probe made in the late updates isn't started before the after-frame phase. It shares the
  // next drain with the probe made there, so both starts stand side by side.
  add({"late.start", "after.start", "draw"});
  EXPECT_EQ(events.Take(), expected);
}

TEST_F(Frame, PhysicsStepsAreFixedAndFollowTheTimeScale) {
  Probe& p = MakeProbe("P");
  int fixed = 0;
  int updates = 0;
  float fixedDelta = 0;
  // Starts at a value no case expects, since 0 is the right answer when the scale is 0.
  float updateDelta = -1;
  p.onFixedUpdate = [&](Probe&) {
    ++fixed;
    // Inside a fixed update the delta is the physics step; inside an ordinary update it is the
    // scaled frame time.
    fixedDelta = Time::DeltaTime();
  };
  p.onUpdate = [&](Probe&) {
    ++updates;
    updateDelta = Time::DeltaTime();
  };
  Step();
  struct Case {
    float scale;
    float frame;
    int steps;
  };
  // Steps follow scaled time: 0.5 * 0.08 = 0.04 s gives 2 steps of 0.02 s, and 2.0 * 0.05 = 0.1 s
  // gives 5. At scale 0 physics stands still while the update still runs.
  for (Case c : {Case{1.0f, 0.1f, 5}, Case{0.5f, 0.08f, 2}, Case{0.0f, 0.1f, 0}, Case{2.0f, 0.05f, 5}}) {
    SCOPED_TRACE(c.scale);
    fixed = 0;
    updates = 0;
    Time::SetScale(c.scale);
    double before = Time::Now();
    Step(1, c.frame);
    EXPECT_EQ(fixed, c.steps);
    EXPECT_EQ(updates, 1) << "updates run whatever the scale";
    EXPECT_FLOAT_EQ(updateDelta, c.frame * c.scale);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.frame);
    EXPECT_NEAR(Time::Now() - before, c.frame * c.scale, 1e-6);
    if (c.steps > 0) {
      EXPECT_FLOAT_EQ(fixedDelta, Time::kFixedStep);
    }
  }
  Time::SetScale(-3.0f);
  EXPECT_EQ(Time::Scale(), 0.0f);
  EXPECT_THROW(Time::SetScale(std::numeric_limits<float>::quiet_NaN()), std::invalid_argument);
}

TEST_F(Frame, FrameTimeIsCappedAndBadClockReadingsCountAsNothing) {
  uint64_t frames = Time::FrameCount();
  Step(1, 5.0f);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), Time::kMaxFrameTime);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::kMaxFrameTime);
  double now = Time::Now();
  for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    Step(1, bad);
    EXPECT_TRUE(std::isfinite(Time::Now()));
  }
  // Of the three readings, -1 and NaN add nothing and infinity adds one full cap, so the clock
  // moves by a single cap.
  EXPECT_NEAR(Time::Now(), now + Time::kMaxFrameTime, 1e-6) << "infinity is capped like any long stall";
  // One capped frame and three bad ones: a frame that adds no time is still counted.
  EXPECT_EQ(Time::FrameCount(), frames + 4);
}

TEST_F(Frame, HiddenObjectsCostNothingAndStayReadable) {
  // Whatever already updates is counted first, so the checks below measure only the probes.
  size_t base = runtime().UpdatingCount();
  std::vector<Probe*> probes;
  for (int i = 0; i < 50; ++i) probes.push_back(&MakeProbe("p" + std::to_string(i)));
  EXPECT_EQ(runtime().UpdatingCount(), base + 50);
  int updates = 0;
  for (Probe* p : probes) p->onUpdate = [&updates](Probe&) { ++updates; };
  for (Probe* p : probes) p->GetObject().SetActive(false);
  EXPECT_EQ(runtime().UpdatingCount(), base);
  Step(2);
  EXPECT_EQ(updates, 0);
  EXPECT_EQ(runtime().Find("p7"), nullptr);
  // The flag brings in hidden objects, which the lookup by name above leaves out.
  EXPECT_EQ(runtime().FindAll<Probe>(true).size(), 50u);
  EXPECT_EQ(probes[7]->GetObject().Get<Probe>()->Label(), "p7");
  probes[7]->GetObject().SetActive(true);
  EXPECT_EQ(runtime().UpdatingCount(), base + 1);
  Step();
  EXPECT_EQ(updates, 1);
}

// Only components that override a per-frame hook take part in the frame; the rest cost nothing however many.
struct Idle : engine::Component {
  void OnStart() override { started = true; }
  bool started = false;
};
struct LateOnly : engine::Component {
  void OnLateUpdate() override { ++lateCalls; }
  int lateCalls = 0;
};

TEST_F(Frame, ComponentsWithoutFrameHooksStayOutOfTheUpdateList) {
  size_t base = runtime().UpdatingCount();
  auto& object = engine::Object::Create("o");
  auto& idle = object.Add<Idle>();
  auto& late = object.Add<LateOnly>();
  // Two components were added but only the one with a late update joins; the idle one still gets
  // its start hook.
  EXPECT_EQ(runtime().UpdatingCount(), base + 1);
  Step(2);
  EXPECT_TRUE(idle.started);
  EXPECT_EQ(late.lateCalls, 2);
}

TEST_F(Frame, AModuleRemovedByAnEarlierOneIsNotCalled) {
  auto& first = Phases();
  auto second = std::make_unique<PhaseModule>();
  EventList secondEvents;
  second->events = &secondEvents;
  // The runtime is handed a reference and the test keeps the ownership, which lets the hook below
  // delete the module.
  runtime().AddModule(*second);
  first.onInput = [&] {
    runtime().RemoveModule(*second);
    // The module is freed while the runtime is still walking its modules for this phase. If the
    // walk went on to the removed entry, it would call into freed memory.
    second.reset();
  };
  Step();
  // It heard the frame begin, then missed input and everything after it. The default frame is too
  // short for a physics step, so nothing stands between the two.
  EXPECT_EQ(secondEvents.Take(), (Events{"frame begin"}));
}

}  // namespace
}  // namespace borl::test
