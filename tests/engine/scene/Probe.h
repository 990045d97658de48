// A component that writes each hook it receives into a shared event list, and can run a test's action
// inside any hook, so that a test can create, hide or destroy things in the middle of the engine's walk.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Runtime.h"
#include "support/EngineTest.h"

namespace borl::test {

/// Events in the order they happened, as "label.hook".
class EventList {
 public:
  void Add(std::string event) { events_.push_back(std::move(event)); }
  /// The events so far, emptying the list.
  std::vector<std::string> Take() { return std::exchange(events_, {}); }
  const std::vector<std::string>& All() const { return events_; }

 private:
  std::vector<std::string> events_;
};

class Probe : public engine::Component {
 public:
  using Action = std::function<void(Probe&)>;

  Probe(EventList& events, std::string label) : events_(events), label_(std::move(label)) {}

  const std::string& Label() const { return label_; }
  void Note(const std::string& what) { events_.Add(label_ + "." + what); }

  Action onCreate, onEnable, onDisable, onStart, onUpdate, onFixedUpdate, onLateUpdate, onQuit;
  std::function<void(Probe&, engine::DestroyReason)> onDestroy;
  /// The per-frame hooks are written down only when a test asks for them.
  bool noteUpdate = false, noteFixed = false, noteLate = false;

  void Tick() { Note("tick"); }
  void Tock() { Note("tock"); }
  void Hear(const std::string& text) { Note("hear " + text); }
  void Vanish() {
    Note("vanish");
    GetObject().DestroyImmediate();
  }

 protected:
  void OnCreate() override { Run("create", onCreate); }
  void OnEnable() override { Run("enable", onEnable); }
  void OnDisable() override { Run("disable", onDisable); }
  void OnStart() override { Run("start", onStart); }
  void OnUpdate() override { RunFrame(noteUpdate, "update", onUpdate); }
  void OnFixedUpdate() override { RunFrame(noteFixed, "fixed", onFixedUpdate); }
  void OnLateUpdate() override { RunFrame(noteLate, "late", onLateUpdate); }
  void OnApplicationQuit() override { Run("quit", onQuit); }
  void OnDestroy(engine::DestroyReason reason) override {
    static constexpr const char* kReasons[] = {"destroy", "destroy(unload)", "destroy(quit)"};
    Note(kReasons[static_cast<int>(reason)]);
    if (onDestroy) onDestroy(*this, reason);
  }

 private:
  void Run(const char* hook, const Action& action) {
    Note(hook);
    if (action) action(*this);
  }
  void RunFrame(bool note, const char* hook, const Action& action) {
    if (note) Note(hook);
    if (action) action(*this);
  }

  EventList& events_;
  std::string label_;
};

/// A frame module that writes its hooks into an event list and can run an action in each.
class PhaseModule : public engine::Module {
 public:
  using Action = std::function<void()>;
  EventList* events = nullptr;
  Action onFrameBegin, onPhysicsStep, onPhysicsEvents, onInput, onAnimate, onAfterFrame, onDraw, onSceneUnloaded;

  void OnFrameBegin() override { Run("frame begin", onFrameBegin); }
  void OnPhysicsStep(float) override { Run("physics step", onPhysicsStep); }
  void OnPhysicsEvents() override { Run("physics events", onPhysicsEvents); }
  void OnInput() override { Run("input", onInput); }
  void OnAnimate(float) override { Run("animate", onAnimate); }
  void OnAfterFrame() override { Run("after frame", onAfterFrame); }
  void OnDraw() override { Run("draw", onDraw); }
  void OnSceneUnloaded() override { Run("scene unloaded", onSceneUnloaded); }

 private:
  void Run(const char* hook, const Action& action) {
    if (events != nullptr) events->Add(hook);
    if (action) action();
  }
};

/// Fixture for scene tests: the engine harness plus one shared event list.
class SceneTest : public EngineTest {
 protected:
  using Events = std::vector<std::string>;
  Probe& AddProbe(engine::Object& object, std::string label) { return object.Add<Probe>(events, std::move(label)); }
  /// A new root object with one probe.
  Probe& MakeProbe(std::string label) { return AddProbe(engine::Object::Create(label), label); }
  /// The frame module, writing into `events` when `record` is set.
  PhaseModule& Phases(bool record = true) {
    auto& module = runtime().Service<PhaseModule>();
    module.events = record ? &events : nullptr;
    return module;
  }
  EventList events;
};

}  // namespace borl::test
