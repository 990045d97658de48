// Creation and enable hooks: at once inside instantiation, adding a component or first activation, never
// while inactive, and enable and disable always in pairs, also when a hook changes the tree under the walk.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/scene/Runtime.h"

namespace borl::test {
namespace {

using engine::Object;

// Records the hooks of labelled probes in one event list and compares their exact order. Each test
// builds a small tree, switches objects or components on and off, and takes the list, which also
// empties it for the next check. Create and enable are expected inside the call that causes them,
// while start hooks wait for a frame step. Several tests change the tree from within a hook, to
// pin down what the walk does when its own ground shifts.
class Creation : public SceneTest {};

TEST_F(Creation, InstantiateRunsCreateAndEnableDepthFirstBeforeItReturns) {
  Object& made = Object::Instantiate([&](Object& root) {
    AddProbe(root, "A");
    AddProbe(root.AddChild("child"), "C");
    AddProbe(root, "B");
    EXPECT_TRUE(events.All().empty()) << "no hook may run while the template fills its object";
  });
  // B comes before C although it was added later: an object's own components go first, in the
  // order added, and then its children.
  EXPECT_EQ(events.Take(), (Events{"A.create", "A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
  EXPECT_TRUE(made.ActiveInHierarchy());
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.start", "B.start", "C.start"}));
}

TEST_F(Creation, NothingRunsWhileInactiveAndFirstActivationRunsBoth) {
  Object& parent = Object::Create("parent");
  parent.SetActive(false);
  Object& child = parent.AddChild("child");
  Probe& a = AddProbe(child, "A");
  Probe& b = AddProbe(child, "B");
  b.SetEnabled(false);
  Object& hidden = Object::Instantiate([&](Object& root) {
    AddProbe(root, "H");
    // Hidden inside the template, so Instantiate returns without having run a hook.
    root.SetActive(false);
  });
  Step(3);
  EXPECT_TRUE(events.All().empty());
  EXPECT_FALSE(a.GetObject().ActiveInHierarchy());

  parent.SetActive(true);
  // A disabled component is created with its object but not enabled.
  EXPECT_EQ(events.Take(), (Events{"A.create", "A.enable", "B.create"}));
  b.SetEnabled(true);
  EXPECT_EQ(events.Take(), (Events{"B.enable"}));
  hidden.SetActive(true);
  EXPECT_EQ(events.Take(), (Events{"H.create", "H.enable"}));
}

TEST_F(Creation, EnableAndDisableComeInPairs) {
  Object& parent = Object::Create("parent");
  Object& child = parent.AddChild("child");
  Probe& a = AddProbe(parent, "A");
  AddProbe(child, "C");
  // Drops the create and enable notes, so the list below starts with the first disable.
  events.Take();

  a.SetEnabled(false);
  a.SetEnabled(false);
  child.SetActive(false);
  parent.SetActive(false);  // A is disabled and C's object is already hidden: no second disable for either
  a.SetEnabled(true);       // still hidden: the enable waits for the object
  parent.SetActive(true);
  child.SetActive(true);
  parent.Destroy();
  // The destroy is queued, so this frame still runs both starts. After that, disables go from
  // parent to child and destroys from child to parent.
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.disable", "C.disable", "A.enable", "C.enable", "A.start", "C.start", "A.disable",
                                   "C.disable", "C.destroy", "A.destroy"}));
}

TEST_F(Creation, ComponentEnabledByAnEarlierOneIsCreatedFirst) {
  Object::Instantiate([&](Object& root) {
    Probe& a = AddProbe(root, "A");
    Probe& b = AddProbe(root, "B");
    b.SetEnabled(false);
    // Runs before the walk has reached B, which has no create hook behind it yet. Enabling it must
    // create it first, and the walk must not repeat either hook afterwards.
    a.onEnable = [&b](Probe&) { b.SetEnabled(true); };
  });
  EXPECT_EQ(events.Take(), (Events{"A.create", "A.enable", "B.create", "B.enable"}));
}

TEST_F(Creation, ComponentAddedInsideAHookIsCreatedAtOnceAndOnlyOnce) {
  Object::Instantiate([&](Object& root) {
    Probe& a = AddProbe(root, "A");
    AddProbe(root, "B");
    // N goes through create and enable inside A's create hook, before A itself is enabled; the
    // walk that follows must pass over it.
    a.onCreate = [this](Probe& self) { AddProbe(self.GetObject(), "N"); };
  });
  EXPECT_EQ(events.Take(), (Events{"A.create", "N.create", "N.enable", "A.enable", "B.create", "B.enable"}));
}

TEST_F(Creation, HidingDuringActivationStopsTheWalk) {
  bool hide = true;
  Object& made = Object::Instantiate([&](Object& root) {
    Probe& a = AddProbe(root, "A");
    AddProbe(root, "B");
    AddProbe(root.AddChild("child"), "C");
    a.onEnable = [&hide](Probe& self) {
      // The exchange lets the hook hide the object once only; otherwise the second activation
      // below would be undone too.
      if (std::exchange(hide, false)) self.GetObject().SetActive(false);
    };
  });
  EXPECT_EQ(events.Take(), (Events{"A.create", "A.enable", "A.disable"}));
  made.SetActive(true);
  // A was created the first time and only gets its enable, while B and C, cut off before, now get
  // both hooks.
  EXPECT_EQ(events.Take(), (Events{"A.enable", "B.create", "B.enable", "C.create", "C.enable"}));
}

TEST_F(Creation, ShowingDuringDeactivationLeavesEveryComponentEnabled) {
  Object& object = Object::Create("object");
  Probe& a = AddProbe(object, "A");
  Probe& b = AddProbe(object, "B");
  // The flag lives in the lambda itself, which is why it is mutable; it stops the hook from
  // showing the object at every disable.
  a.onDisable = [show = true](Probe& self) mutable {
    if (std::exchange(show, false)) self.GetObject().SetActive(true);
  };
  events.Take();
  object.SetActive(false);
  // A's hook shows the object before the walk comes to B, so B was never disabled and gets no
  // events. The outer walk must not go on to disable it.
  EXPECT_EQ(events.Take(), (Events{"A.disable", "A.enable"}));
  EXPECT_TRUE(object.ActiveSelf());
  EXPECT_TRUE(b.IsActiveAndEnabled());
  b.noteUpdate = true;
  Step();
  EXPECT_EQ(events.Take(), (Events{"A.start", "B.start", "B.update"}));
}

TEST_F(Creation, ReparentingFollowsTheNewParentsActivity) {
  Object& shown = Object::Create("shown");
  Object& hidden = Object::Create("hidden");
  hidden.SetActive(false);
  Object& item = Object::Create("item");
  AddProbe(item, "I");
  events.Take();
  item.SetParent(&hidden);
  item.SetParent(&shown);
  item.SetParent(nullptr);
  // Three moves but one pair: going from a shown parent to the root changes nothing in activity,
  // so no hook runs.
  EXPECT_EQ(events.Take(), (Events{"I.disable", "I.enable"}));
  EXPECT_THROW(shown.SetParent(&shown), std::logic_error);
  item.SetParent(&shown);
  // The item is now below this object, so the move would close a loop in the tree.
  EXPECT_THROW(shown.SetParent(&item), std::logic_error);
}

TEST_F(Creation, AFailingTemplateLeavesNothingBehind) {
  size_t roots = runtime().RootCount();
  EXPECT_THROW(Object::Instantiate([&](Object& root) {
                 AddProbe(root, "A");
                 throw std::runtime_error("broken template");
               }),
               std::runtime_error);
  Step();
  EXPECT_EQ(runtime().RootCount(), roots);
  // The template threw before any hook ran, so the half-built probe owes no destroy hook either.
  EXPECT_TRUE(events.All().empty());
}

TEST_F(Creation, DestroyedObjectsTakeNoNewParts) {
  Object& doomed = Object::Create("doomed");
  Object& other = Object::Create("other");
  engine::Ref<Object> ref = doomed;
  doomed.DestroyImmediate();
  EXPECT_FALSE(ref);
  // The plain reference is still called after the destroy, so these checks need the object's
  // memory to outlast it; the frame is stepped only after them.
  EXPECT_THROW(doomed.AddChild("late"), std::logic_error);
  EXPECT_THROW(AddProbe(doomed, "late"), std::logic_error);
  EXPECT_THROW(other.SetParent(&doomed), std::logic_error);
  Step();
}

}  // namespace
}  // namespace borl::test
