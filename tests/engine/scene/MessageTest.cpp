// Messages to a named object: a method name and one text, queued and delivered between frames.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/scene/Runtime.h"

namespace borl::test {
namespace {

using engine::Object;

class Messages : public SceneTest {};

TEST_F(Messages, QueuedAndDeliveredBeforeTheNextFrameBegins) {
  auto& phases = Phases(false);
  Probe& a = MakeProbe("target");
  a.OnMessage("Hear", &Probe::Hear);
  a.OnMessage("Tick", &Probe::Tick);
  Probe& b = AddProbe(a.GetObject(), "second");
  b.OnMessage("Hear", &Probe::Hear);
  // This frame uses up the start hooks while the module still has no list, so the events recorded
  // below come from the messages and the next frame alone.
  Step();
  phases.events = &events;
  events.Take();

  runtime().SendMessage("target", "Hear", "one");
  runtime().SendMessage("target", "Tick");
  runtime().SendMessage("target", "Unknown", "ignored");
  runtime().SendMessage("nobody", "Hear", "lost");
  EXPECT_TRUE(events.All().empty());
  Step();
  // The queue is worked through message by message: "Hear" reaches both probes in the order they
  // were added before "Tick" is looked at. An unknown method or object name leaves no event and
  // does not stop the messages behind it.
  EXPECT_EQ(events.Take(), (Events{"target.hear one", "second.hear one", "target.tick", "frame begin", "physics step",
                                   "physics events", "input", "animate", "after frame", "draw"}));
}

TEST_F(Messages, SentDuringDeliveryWaitForTheNextFrameAndGoToActiveObjectsOnly) {
  Object& hidden = Object::Create("target");
  AddProbe(hidden, "hidden").OnMessage("Hear", &Probe::Hear);
  hidden.SetActive(false);
  Probe& a = MakeProbe("target");
  a.OnMessage("Hear", &Probe::Hear);
  a.onUpdate = [](Probe& self) {
    // Clearing the action makes it send once; the message is delivered only in the second Step.
    self.onUpdate = nullptr;
    self.GetObject().GetRuntime().SendMessage("target", "Hear", "from update");
  };
  Step();
  events.Take();
  Step();
  EXPECT_EQ(events.Take(), (Events{"target.hear from update"}));
}

TEST_F(Messages, AHandlerMayDestroyItsObjectAtOnce) {
  Probe& a = MakeProbe("target");
  a.OnMessage("Go", &Probe::Vanish);
  AddProbe(a.GetObject(), "b").OnMessage("Go", &Probe::Hear);
  Step();
  events.Take();
  runtime().SendMessage("target", "Go", "once");
  runtime().SendMessage("target", "Go", "twice");
  Step();
  // The first message destroys the object under its own handler, so b is torn down without hearing
  // it, and the second message finds no target.
  EXPECT_EQ(events.Take(), (Events{"target.vanish", "target.disable", "b.disable", "b.destroy", "target.destroy"}));
}

}  // namespace
}  // namespace borl::test
