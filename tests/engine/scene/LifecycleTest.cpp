/*
 * Records a component's hooks, from creation to destruction, as "label.hook" strings and compares
 * the sequence after each change or frame. The probe writes through a global pointer to a vector
 * that the fixture owns, so a probe may be added only once SetUp has set that pointer. Nothing
 * empties the vector within a test, so a later comparison also includes the earlier events.
 */
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::Object;

std::vector<std::string>* g_events = nullptr;

struct Probe : engine::Component {
  std::string label;
  explicit Probe(std::string l) : label(std::move(l)) {}
  void Note(const std::string& what) { g_events->push_back(label + "." + what); }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnDisable() override { Note("disable"); }
  void OnStart() override { Note("start"); }
  void OnUpdate() override { Note("update"); }
  void OnDestroy(engine::DestroyReason) override { Note("destroy"); }
};

class Lifecycle : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_events = &events;
  }
  std::vector<std::string> events;
};

TEST_F(Lifecycle, CreateAndEnableAtOnceStartBeforeFirstUpdate) {
  Object& a = Object::Create("a");
  a.Add<Probe>("A");
  EXPECT_EQ(events, (std::vector<std::string>{"A.create", "A.enable"}));
  Step();
  EXPECT_EQ(events, (std::vector<std::string>{"A.create", "A.enable", "A.start", "A.update"}));
}

TEST_F(Lifecycle, InactiveObjectRunsNoHooksUntilShown) {
  Object& a = Object::Create("a");
  a.SetActive(false);
  a.Add<Probe>("A");
  Step();
  EXPECT_TRUE(events.empty());
  a.SetActive(true);
  // Showing the object runs the held-back create and enable inside SetActive itself; start is
  // absent because no frame has run since.
  EXPECT_EQ(events, (std::vector<std::string>{"A.create", "A.enable"}));
}

TEST_F(Lifecycle, DestroyHappensAtEndOfFrameAndEmptiesRefs) {
  Object& a = Object::Create("a");
  engine::Ref<Probe> probe = &a.Add<Probe>("A");
  engine::Ref<Object> object = &a;
  a.Destroy();
  EXPECT_TRUE(object);  // still found and readable until the frame ends
  Step();
  EXPECT_FALSE(object);
  EXPECT_FALSE(probe);
  // An emptied reference throws when dereferenced, so the call never reaches the destroyed probe.
  EXPECT_THROW(probe->Note("x"), engine::EmptyRef);
  EXPECT_EQ(events.back(), "A.destroy");
}

}  // namespace
