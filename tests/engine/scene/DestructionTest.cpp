// Destruction: at the end of the frame (found and readable until then) or at once, every reference empty
// afterwards, also static ones, and safe when hooks destroy things in the middle of the walk.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/scene/Runtime.h"

namespace borl::test {
namespace {

using engine::DestroyReason;
using engine::Object;
using engine::Ref;

Ref<Probe> g_kept;  // a static reference must empty like any other

class Destruction : public SceneTest {
 protected:
  void TearDown() override {
    g_kept.Reset();
    SceneTest::TearDown();
  }
};

TEST_F(Destruction, AtTheEndOfTheFrameAfterLateUpdatesAndBeforeDrawing) {
  auto& phases = Phases(false);
  Object& parent = Object::Create("parent");
  Probe& p = AddProbe(parent, "P");
  AddProbe(parent.AddChild("child"), "C");
  g_kept = p;
  Ref<Object> child = parent.Find("child");
  bool aliveAfterFrame = false;
  bool goneAtDraw = false;
  phases.onAfterFrame = [&] { aliveAfterFrame = g_kept && child; };
  phases.onDraw = [&] { goneAtDraw = !g_kept && !child; };
  Step();
  events.Take();

  p.noteLate = true;
  p.onUpdate = [](Probe& self) { self.GetObject().Destroy(); };
  Step();
  EXPECT_TRUE(aliveAfterFrame);
  EXPECT_TRUE(goneAtDraw);
  EXPECT_EQ(events.Take(), (Events{"P.late", "P.disable", "C.disable", "C.destroy", "P.destroy"}));
  EXPECT_FALSE(g_kept);
  EXPECT_THROW(g_kept->Note("x"), engine::EmptyRef);
  EXPECT_EQ(runtime().Find("parent"), nullptr);
}

TEST_F(Destruction, StillFoundAndReadableUntilThen) {
  Probe& p = MakeProbe("P");
  Object& object = p.GetObject();
  object.Destroy();
  object.Destroy();
  EXPECT_TRUE(object.IsDestroying());
  EXPECT_EQ(runtime().Find("P"), &object);
  EXPECT_EQ(object.Get<Probe>(), &p);
  EXPECT_EQ(p.Label(), "P");
  Step();
  EXPECT_EQ(runtime().Find("P"), nullptr);
  EXPECT_EQ(events.Take(), (Events{"P.create", "P.enable", "P.start", "P.disable", "P.destroy"}));
}

TEST_F(Destruction, ASingleComponentGoesAloneAndItsTimedCallsAndRoutinesEnd) {
  Object& object = Object::Create("object");
  Probe& a = AddProbe(object, "A");
  Probe& b = AddProbe(object, "B");
  Ref<Probe> ra = a;
  a.InvokeRepeating(&Probe::Tick, 0.0f, 0.0f);
  Step();
  a.Destroy();
  EXPECT_TRUE(ra);
  events.Take();
  Step(3);
  EXPECT_EQ(events.Take(), (Events{"A.tick", "A.disable", "A.destroy"}));
  EXPECT_FALSE(ra);
  EXPECT_EQ(object.Get<Probe>(), &b);
  EXPECT_EQ(object.ComponentCount(), 1u);
}

TEST_F(Destruction, ImmediateFormEmptiesReferencesAtOnce) {
  Object& parent = Object::Create("parent");
  AddProbe(parent, "P");
  Object& child = parent.AddChild("child");
  g_kept = &AddProbe(child, "C");
  Ref<Object> childRef = child;
  events.Take();
  parent.DestroyImmediate();
  EXPECT_FALSE(g_kept);
  EXPECT_FALSE(childRef);
  EXPECT_EQ(runtime().RootCount(), 0u);
  EXPECT_EQ(events.Take(), (Events{"P.disable", "C.disable", "C.destroy", "P.destroy"}));
  Step();
  EXPECT_TRUE(events.All().empty());
}

TEST_F(Destruction, HooksTellAKillFromASceneTeardown) {
  runtime().RegisterScene("next", [] {});
  Probe& killed = MakeProbe("killed");
  MakeProbe("unloaded");
  Probe& hidden = MakeProbe("hidden");
  hidden.GetObject().SetActive(false);
  Object& never = Object::Create("never");
  never.SetActive(false);
  AddProbe(never, "never");  // never created, so it gets no destroy hook
  MakeProbe("kept").GetObject().DontDestroyOnLoad();
  Step();
  events.Take();
  killed.GetObject().Destroy();
  runtime().LoadScene("next");
  Step();
  EXPECT_EQ(events.Take(), (Events{"killed.disable", "killed.destroy", "unloaded.disable", "unloaded.destroy(unload)",
                                   "hidden.destroy(unload)"}));
  EXPECT_NE(runtime().Find("kept"), nullptr);
}

TEST_F(Destruction, AHookThatDestroysItsOwnObjectAtOnce) {
  Object& object = Object::Create("object");
  Probe& a = AddProbe(object, "A");
  AddProbe(object, "B");
  a.onDestroy = [](Probe& self, DestroyReason) { self.GetObject().DestroyImmediate(); };
  Ref<Object> ref = object;
  events.Take();
  a.DestroyImmediate();
  EXPECT_FALSE(ref);
  EXPECT_EQ(events.Take(), (Events{"A.disable", "A.destroy", "B.disable", "B.destroy"}));
}

TEST_F(Destruction, AChildThatDestroysItsParentWhileBeingDestroyed) {
  Object& parent = Object::Create("parent");
  AddProbe(parent, "P");
  Object& child = parent.AddChild("child");
  Probe& c = AddProbe(child, "C");
  c.onDisable = [&parent](Probe&) { parent.DestroyImmediate(); };
  Ref<Object> ref = parent;
  events.Take();
  child.Destroy();
  Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(runtime().RootCount(), 0u);
  EXPECT_EQ(events.Take(), (Events{"P.start", "C.start", "C.disable", "P.disable", "P.destroy", "C.destroy"}));
}

TEST_F(Destruction, DestroyingOthersDuringTheWalks) {
  Probe& a = MakeProbe("A");
  Probe& b = MakeProbe("B");
  Probe& c = MakeProbe("C");
  for (Probe* p : {&a, &b, &c}) p->noteUpdate = true;
  Step();
  events.Take();
  // A kills B at once in the update pass; B must not update afterwards; C goes on.
  a.onUpdate = [&b](Probe&) { b.GetObject().DestroyImmediate(); };
  // C's destroy hook at the end of the frame queues A, which goes in the same frame.
  c.onDestroy = [&a](Probe&, DestroyReason) { a.GetObject().Destroy(); };
  c.GetObject().Destroy();
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.update", "B.disable", "B.destroy", "C.update", "C.disable", "C.destroy",
                                   "A.disable", "A.destroy"}));
  EXPECT_EQ(runtime().RootCount(), 0u);
}

TEST_F(Destruction, ItselfInsideItsOwnHooks) {
  // In its creation hook, as a duplicate that refuses to exist does.
  Probe* made = nullptr;
  Object& clone = Object::Instantiate([&](Object& root) {
    made = &AddProbe(root, "dup");
    made->onCreate = [](Probe& self) { self.GetObject().DestroyImmediate(); };
    AddProbe(root, "after");
  });
  Ref<Object> cloneRef = clone;
  EXPECT_FALSE(cloneRef);
  // "after" was never created, so it gets no destroy hook either.
  EXPECT_EQ(events.Take(), (Events{"dup.create", "dup.destroy"}));

  // In its update, at once: the other components of the frame still run.
  Probe& self = MakeProbe("self");
  Probe& next = MakeProbe("next");
  next.noteUpdate = true;
  self.onUpdate = [](Probe& p) { p.DestroyImmediate(); };
  Step();
  EXPECT_EQ(events.Take(), (Events{"self.create", "self.enable", "next.create", "next.enable", "self.start",
                                   "next.start", "self.disable", "self.destroy", "next.update"}));
}

}  // namespace
}  // namespace borl::test
