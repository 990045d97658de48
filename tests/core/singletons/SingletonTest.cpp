// The four singleton bases: how each finds or makes its instance, what happens to a second one, and what
// survives a scene load.
#include <gtest/gtest.h>

#include <stdexcept>

#include "core/singletons/Singleton.h"
#include "core/singletons/Singleton2.h"
#include "core/singletons/SingletonBehavior.h"
#include "core/singletons/SingletonComponent.h"
#include "core/singletons/TypeName.h"
#include "support/EngineTest.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Ref;

// Two classes without members of their own, enough to show that the instance slot belongs to the
// class and not to the shared base.
class Hub : public Singleton<Hub> {};
class Hud : public Singleton<Hud> {};

class Bridge : public Singleton2<Bridge> {
 public:
  // Counts constructions over the whole process. SetUp does not reset it, since the instance is
  // never released and no later test would make another.
  static inline int made = 0;
  int serial = ++made;

 private:
  // The constructor is private, so the base needs friendship to make the instance.
  friend class Singleton2<Bridge>;
  Bridge() = default;
};
class OtherBridge : public Singleton2<OtherBridge> {};
// A constructor that asks for its own instance would otherwise make instances without end.
class SelfAsking : public Singleton2<SelfAsking> {
 public:
  SelfAsking() { SelfAsking::Instance(); }
};

class Network : public SingletonBehavior<Network> {
 public:
  static inline int created = 0;

 protected:
  void OnCreate() override {
    // The count goes up for a duplicate too, so created tells how many components came to life,
    // not how many were registered.
    SingletonBehavior::OnCreate();
    ++created;
  }
};

// Points to the running test's notes and is null between tests. Mediation reaches it this way
// because the component has no link to the fixture.
std::vector<std::string>* g_notes = nullptr;

class Mediation : public SingletonComponent<Mediation> {
 public:
  std::string label;

 protected:
  void OnDestroy(engine::DestroyReason reason) override {
    // The base runs first so that the note shows the slot as the base leaves it: "empty" if this
    // was the registered component, "registered" if another one still holds it.
    SingletonComponent::OnDestroy(reason);
    if (g_notes) g_notes->push_back(label + (Instance() ? " destroyed, registered" : " destroyed, empty"));
  }
};

class Singletons : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    g_notes = &notes;
    Network::created = 0;
    // An empty scene. Loading it leaves just the objects that persist across scenes.
    runtime().RegisterScene("next", [] {});
  }
  void TearDown() override {
    // Order matters: components that are destroyed in the base TearDown still write their notes,
    // so the pointer is cleared afterwards.
    EngineTest::TearDown();
    g_notes = nullptr;
  }
  void LoadNext() {
    runtime().LoadScene("next");
    Step();
  }
  // Meant for a component that will be registered. A duplicate is destroyed inside Add, so setting
  // its label afterwards would touch a component that is already gone.
  Mediation& AddMediation(Object& object, std::string label) {
    Mediation& m = object.Add<Mediation>();
    m.label = std::move(label);
    return m;
  }
  std::vector<std::string> notes;
};

TEST_F(Singletons, SearchedForOnEachAccessWhileThereIsNone) {
  EXPECT_FALSE(Hub::Instance());
  Object& hidden = Object::Create("hidden");
  hidden.SetActive(false);
  hidden.Add<Hub>();
  EXPECT_FALSE(Hub::Instance()) << "only active objects are searched";

  Hub& hub = Object::Create("hub").Add<Hub>();
  // A second Hub is neither refused nor destroyed. It stays in the scene and can take over once
  // the first is gone.
  Object::Create("later").Add<Hub>();
  EXPECT_EQ(Hub::Instance().TryGet(), &hub);
  EXPECT_FALSE(Hud::Instance()) << "each class has its own slot";
  Hud& hud = Object::Create("hud").Add<Hud>();
  EXPECT_EQ(Hud::Instance().TryGet(), &hud);

  // The slot does not keep a destroyed instance: the next access searches again and finds "later".
  hub.GetObject().DestroyImmediate();
  EXPECT_EQ(Hub::Instance()->GetObject().Name(), "later");
  LoadNext();
  EXPECT_FALSE(Hub::Instance());
  EXPECT_FALSE(Hud::Instance());
}

TEST_F(Singletons, PlainObjectMadeOnceOnFirstUse) {
  Bridge& first = Bridge::Instance();
  Bridge& again = Bridge::Instance();
  EXPECT_EQ(&first, &again);
  EXPECT_EQ(Bridge::made, 1) << "made once in the whole process";
  EXPECT_EQ(Bridge::made, first.serial);
  // The two types are unrelated, so their addresses can be compared only as void pointers.
  EXPECT_NE(static_cast<void*>(&OtherBridge::Instance()), static_cast<void*>(&first));
  LoadNext();
  EXPECT_EQ(&Bridge::Instance(), &first) << "never released";

  // A request made while the instance is under construction throws instead of recursing. The
  // second call must throw in the same way, which shows that the first failure left neither an
  // instance nor a stuck marker that changes the outcome.
  EXPECT_THROW(SelfAsking::Instance(), std::logic_error);
  EXPECT_THROW(SelfAsking::Instance(), std::logic_error) << "the failed making leaves no half instance";
}

TEST_F(Singletons, BehaviourMadeOnDemandOnceNamedAfterItsClass) {
  Network& made = Network::Instance();
  EXPECT_EQ(&Network::GetInstance(), &made);
  EXPECT_EQ(made.GetObject().Name(), "Network");
  // The repeated access added no further object, as there is still one root.
  EXPECT_EQ(runtime().RootCount(), 1u);
  EXPECT_EQ(Network::created, 1);
  EXPECT_TRUE(made.GetObject().IsPersistent());
  LoadNext();
  EXPECT_EQ(&Network::Instance(), &made);
  EXPECT_EQ(runtime().RootCount(), 1u);
}

TEST_F(Singletons, BehavioursPlacedInScenesFirstWinsAndAllSurvive) {
  runtime().RegisterScene("two", [] {
    Object::Create("first").Add<Network>();
    // The component sits on a child here. Persistence has to reach the root, or the load would
    // take "second" away together with its child.
    Object::Create("second").AddChild("inner").Add<Network>();
  });
  runtime().LoadScene("two");
  Step();
  EXPECT_EQ(Network::created, 2);
  EXPECT_EQ(Network::Instance().GetObject().Name(), "first");
  LoadNext();
  LoadNext();
  ASSERT_NE(runtime().Find("first"), nullptr);
  ASSERT_NE(runtime().Find("second"), nullptr);
  EXPECT_NE(runtime().Find("second")->FindChild("inner"), nullptr);
  EXPECT_EQ(Network::Instance().GetObject().Name(), "first");
  // Unlike SingletonComponent, this base leaves a duplicate alive. Instance just keeps returning
  // the first.
  EXPECT_EQ(runtime().FindAll<Network>().size(), 2u);
}

TEST_F(Singletons, BehaviourAskedForDuringASceneBuildIsTheOneMade) {
  Network* seen = nullptr;
  // The instance is made while the scene is still being built. It must neither be dropped when the
  // load finishes nor be made again by the next access.
  runtime().RegisterScene("asks", [&] { seen = &Network::Instance(); });
  runtime().LoadScene("asks");
  Step();
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(&Network::Instance(), seen);
  EXPECT_EQ(Network::created, 1);
  EXPECT_TRUE(seen->GetObject().IsPersistent());
}

TEST_F(Singletons, ASecondComponentTakesItsObjectAtOnceAndTheFirstStaysRegistered) {
  Object& first = Object::Create("first");
  Mediation& registered = AddMediation(first, "first");
  EXPECT_EQ(Mediation::Instance().TryGet(), &registered);

  Object& second = Object::Create("second");
  second.AddChild("child");
  // Taken before the Add below, because the plain references are dead after it. A Ref turns false
  // once its object is gone.
  Ref<Object> secondRef = second;
  Ref<Object> childRef = second.Find("child");
  second.Add<Mediation>();
  EXPECT_FALSE(secondRef) << "destroyed in the same call";
  EXPECT_FALSE(childRef);
  // The label is empty because the component was destroyed before anybody could set one.
  EXPECT_EQ(notes, (std::vector<std::string>{" destroyed, registered"}));
  EXPECT_EQ(Mediation::Instance().TryGet(), &registered);

  // A duplicate in a template or an inactive object goes when it is created, at activation.
  Object& made = Object::Instantiate([](Object& root) { root.Add<Mediation>(); });
  Ref<Object> madeRef = made;
  EXPECT_FALSE(madeRef);
  Object& hidden = Object::Create("hidden");
  // Switched off before the component is added, so the duplicate check has not run yet. The frame
  // stepped below does not trigger it either, but SetActive(true) does, within the call.
  hidden.SetActive(false);
  hidden.Add<Mediation>();
  Ref<Object> hiddenRef = hidden;
  Step();
  EXPECT_TRUE(hiddenRef);
  hidden.SetActive(true);
  EXPECT_FALSE(hiddenRef);
  EXPECT_EQ(Mediation::Instance().TryGet(), &registered);
  EXPECT_TRUE(first.IsAlive());
}

TEST_F(Singletons, DestroyingTheRegisteredComponentEmptiesTheSlot) {
  Mediation& registered = AddMediation(Object::Create("first"), "first");
  // An ordinary Destroy waits for the end of the frame, unlike the removal of a duplicate, which
  // happens at once.
  registered.Destroy();
  EXPECT_TRUE(Mediation::Instance()) << "still registered until the end of the frame";
  Step();
  EXPECT_FALSE(Mediation::Instance());
  EXPECT_EQ(notes, (std::vector<std::string>{"first destroyed, empty"}));

  // The emptied slot can be taken again by a new component, which is then registered like the
  // first.
  Mediation& next = AddMediation(Object::Create("next"), "next");
  EXPECT_EQ(Mediation::Instance().TryGet(), &next);
  EXPECT_FALSE(next.GetObject().IsPersistent());
  LoadNext();
  EXPECT_FALSE(Mediation::Instance()) << "gone with its scene";
  EXPECT_EQ(runtime().RootCount(), 0u);
}

TEST(TypeName, WithoutTheNamespaces) {
  EXPECT_EQ(UnqualifiedTypeName(typeid(Network)), "Network");
  EXPECT_EQ(UnqualifiedTypeName(typeid(engine::Object)), "Object");
  // Only the qualifier of the outer name is removed; those inside the template arguments stay.
  // Cutting at the last "::" would therefore give the wrong result. The expected spelling depends
  // on how the toolchain writes type names.
  EXPECT_EQ(UnqualifiedTypeName(typeid(std::vector<engine::Object>)),
            "vector<engine::Object, std::allocator<engine::Object> >");
  EXPECT_EQ(UnqualifiedTypeName(typeid(int)), "int");
}

}  // namespace
}  // namespace borl::test
