// Scene loads by name and index at the end of the frame, the asynchronous load held at 0.9, persistent
// objects, and the quit hook.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/scene/Runtime.h"

namespace borl::test {
namespace {

using engine::Object;

class SceneLoad : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    // The index follows the order of registration, so menu is 0 and island is 1. The builder runs
    // only when a load is carried out, not here.
    runtime().RegisterScene("menu", [this] { Build("menu"); });
    runtime().RegisterScene("island", [this] { Build("island"); });
  }
  void Build(const std::string& name) {
    events.Add("build " + name);
    Object& root = Object::Create(name);
    AddProbe(root, name);
    // The probe has just been added, yet the last event must still be the build line: create and
    // enable wait until the builder has returned.
    EXPECT_TRUE(events.All().back() == "build " + name) << "objects of a scene wake after its build";
    if (duringBuild) duringBuild();
  }
  // An optional action run at the end of a build, for either scene; a test that loads both gets it
  // twice.
  std::function<void()> duringBuild;
};

TEST_F(SceneLoad, ByNameAndIndexAtTheEndOfTheFrame) {
  auto& phases = Phases();
  runtime().LoadScene("menu");
  // An index of -1 stands for no scene loaded yet.
  EXPECT_EQ(runtime().SceneIndex(), -1) << "nothing happens before the end of the frame";
  Step();
  // The whole load fits between "after frame" and "draw", including the new objects' starts. The
  // unload hook is sent even though no scene was loaded before.
  EXPECT_EQ(events.Take(), (Events{"frame begin", "input", "animate", "after frame", "scene unloaded", "build menu",
                                   "menu.create", "menu.enable", "menu.start", "draw"}));
  EXPECT_EQ(runtime().SceneName(), "menu");
  EXPECT_EQ(runtime().SceneIndex(), 0);

  phases.events = nullptr;
  runtime().LoadScene(1);
  Step();
  EXPECT_EQ(events.Take(), (Events{"menu.disable", "menu.destroy(unload)", "build island", "island.create",
                                   "island.enable", "island.start"}));
  EXPECT_EQ(runtime().SceneName(), "island");
  EXPECT_EQ(runtime().SceneIndexOf("menu"), 0);
  EXPECT_EQ(runtime().SceneCount(), 2);

  // Bad names and indices are refused at the call, not at the end of the frame. With two scenes
  // registered, the valid indices are 0 and 1.
  EXPECT_THROW(runtime().LoadScene("nowhere"), std::invalid_argument);
  EXPECT_THROW(runtime().LoadScene(2), std::out_of_range);
  EXPECT_THROW(runtime().LoadScene(-1), std::out_of_range);
  EXPECT_THROW(runtime().LoadSceneAsync("nowhere"), std::invalid_argument);
}

TEST_F(SceneLoad, AsynchronousLoadHoldsAtNinetyPercentUntilAllowed) {
  auto load = runtime().LoadSceneAsync("island");
  load->allowActivation = false;
  EXPECT_EQ(load->Progress(), 0.0f);
  Step(3);
  // However many frames pass, progress stays at 0.9 and the current scene is left alone while
  // activation is withheld. Once it is allowed, a single frame completes the load.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(runtime().SceneIndex(), -1);
  load->allowActivation = true;
  Step();
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(runtime().SceneName(), "island");
}

TEST_F(SceneLoad, PersistentObjectsSurvive) {
  Object& keeper = Object::Create("keeper");
  // The call is made on the child, but it makes the whole tree persistent from its root, as the
  // check on keeper shows.
  AddProbe(keeper.AddChild("inner"), "inner").GetObject().DontDestroyOnLoad();
  MakeProbe("loose");
  EXPECT_TRUE(keeper.IsPersistent());
  runtime().LoadScene("menu");
  Step();
  runtime().LoadScene("island");
  Step();
  EXPECT_NE(runtime().Find("inner"), nullptr);
  EXPECT_EQ(runtime().Find("loose"), nullptr);
  EXPECT_EQ(runtime().Find("menu"), nullptr);
  EXPECT_NE(runtime().Find("island"), nullptr);
}

TEST_F(SceneLoad, DetachingFromAPersistentObjectKeepsItsPersistence) {
  Object& keeper = Object::Create("keeper");
  keeper.DontDestroyOnLoad();
  Object& part = keeper.AddChild("part");
  Object& loose = Object::Create("loose");
  // Joining the persistent tree marks loose as persistent too, and detaching clears nothing. Both
  // former children therefore survive the load as roots, while other, which never joined, does
  // not.
  loose.SetParent(&keeper);
  part.SetParent(nullptr);
  loose.SetParent(nullptr);
  Object& other = Object::Create("other");
  runtime().LoadScene("menu");
  Step();
  EXPECT_NE(runtime().Find("part"), nullptr);
  EXPECT_NE(runtime().Find("loose"), nullptr) << "it joined the persistent tree before it was detached";
  EXPECT_EQ(runtime().Find("other"), nullptr);
  (void)other;
}

TEST_F(SceneLoad, WhatDestroyHooksMakeDuringTheTeardownGoesWithTheScene) {
  Probe& spawner = MakeProbe("spawner");
  // The debris is created in the middle of the teardown, wakes at once, and is then torn down
  // itself before the new build begins, so it cannot leak into the next scene.
  spawner.onDestroy = [this](Probe&, engine::DestroyReason) { MakeProbe("debris"); };
  Step();
  events.Take();
  runtime().LoadScene("menu");
  Step();
  EXPECT_EQ(runtime().Find("debris"), nullptr);
  EXPECT_EQ(events.Take(),
            (Events{"spawner.disable", "spawner.destroy(unload)", "debris.create", "debris.enable", "debris.disable",
                    "debris.destroy(unload)", "build menu", "menu.create", "menu.enable", "menu.start"}));
}

TEST_F(SceneLoad, ObjectsArrangedDuringTheBuildAllWake) {
  duringBuild = [this] {
    Object& parent = Object::Create("parent");
    Object& moved = Object::Create("moved");
    AddProbe(moved, "moved");
    moved.SetParent(&parent);
    Object& hidden = Object::Create("hidden");
    AddProbe(hidden, "hidden");
    // Hidden before the build returns, this object is not woken with the rest, so its probe has no
    // events at all.
    hidden.SetActive(false);
    Object::Instantiate([this](Object& root) { AddProbe(root, "made"); });
    // An instantiated object wakes inside Instantiate, even during a build.
    EXPECT_EQ(events.All().back(), "made.enable");
  };
  runtime().LoadScene("menu");
  Step();
  // Instantiate wakes "made" first; the others wake after the build in creation order, and moved
  // is not lost by having gained a parent. Starts then follow the order of waking, which puts made
  // ahead of menu.
  EXPECT_EQ(events.Take(), (Events{"build menu", "made.create", "made.enable", "menu.create", "menu.enable",
                                   "moved.create", "moved.enable", "made.start", "menu.start", "moved.start"}));
  ASSERT_NE(runtime().Find("parent")->Find("moved"), nullptr);
  EXPECT_TRUE(runtime().Find("parent")->Find("moved")->ActiveInHierarchy());
}

TEST_F(SceneLoad, ALoadAskedForDuringABuildWaitsForTheNextFrame) {
  bool again = true;
  duringBuild = [&] {
    // The island build runs this action too, so the flag keeps island from requesting itself
    // again: it reads true once, during the menu build, and false after that.
    if (std::exchange(again, false)) runtime().LoadScene("island");
  };
  runtime().LoadScene("menu");
  Step();
  EXPECT_EQ(runtime().SceneName(), "menu");
  Step();
  EXPECT_EQ(runtime().SceneName(), "island");
}

TEST_F(SceneLoad, StartsOfTheNewSceneRunBeforeDrawing) {
  auto& phases = Phases(false);
  bool startedAtDraw = false;
  phases.onDraw = [&] {
    // The action runs inside the same Step as the load, so it sees whether start had already run
    // when drawing began.
    if (auto* root = runtime().Find("menu")) startedAtDraw = root->Get<Probe>()->HasStarted();
  };
  runtime().LoadScene("menu");
  Step();
  EXPECT_TRUE(startedAtDraw);
}

TEST_F(SceneLoad, QuitHooksRunAtOnceForEveryCreatedComponent) {
  Probe& shown = MakeProbe("shown");
  MakeProbe("hidden").GetObject().SetActive(false);
  Object& never = Object::Create("never");
  // Deactivated before its probe is added, this object never has the create hook run, so it gets
  // no quit hook. The "hidden" probe was created first and gets one although it is inactive.
  never.SetActive(false);
  AddProbe(never, "never");
  // The scene is still whole while quit hooks run, so a hook can look up components; the search
  // finds shown itself.
  shown.onQuit = [](Probe& self) { self.GetObject().GetRuntime().FindFirst<Probe>()->Note("still here"); };
  events.Take();
  runtime().Quit();
  // A second request must not run the hooks again.
  runtime().Quit();
  EXPECT_TRUE(runtime().QuitRequested());
  EXPECT_EQ(events.Take(), (Events{"shown.quit", "shown.still here", "hidden.quit"}));
}

// The test owns its runtime here, and leaving the inner block destroys it. The event list is
// declared outside so that it outlives the runtime and receives what the teardown writes.
TEST(RuntimeEnd, RunsQuitHooksThenTearsEverythingDown) {
  EventList events;
  {
    engine::Runtime runtime;
    Object& keeper = Object::Create("keeper");
    keeper.DontDestroyOnLoad();
    keeper.Add<Probe>(events, "keeper");
    Object::Create("scene").Add<Probe>(events, "scene");
    runtime.Frame(1.0f / 60);
    events.Take();
  }
  // Every quit hook runs before anything is destroyed. The scene's objects then go first and the
  // persistent ones last, although keeper was created earlier.
  EXPECT_EQ(events.Take(), (std::vector<std::string>{"keeper.quit", "scene.quit", "scene.disable",
                                                     "scene.destroy(quit)", "keeper.disable", "keeper.destroy(quit)"}));
  EXPECT_FALSE(engine::Runtime::Exists());
}

}  // namespace
}  // namespace borl::test
