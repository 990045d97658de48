// The runtime: owns the scene tree and runs the frame.
//
// One frame, in order:
//   1. posted closures and queued messages, then each module's frame start (network pumps)
//   2. physics steps of Time::kFixedStep: components' fixed updates, the module step, then its contact events
//   3. input
//   4. updates
//   5. timed calls, then routines
//   6. animation
//   7. after-frame hooks (OnLateUpdate)
//   8. destruction, then a pending scene load
//   9. drawing
//  10. each module's frame end (the key-value store commits what the frame wrote)
// The start queue is drained after a scene load and after every phase. Scenes are functions registered by
// name; their build index is the order of registration.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace engine {

/// An engine service that takes part in the frame (physics, navigation, input, animation, drawing, sound).
class Module {
 public:
  virtual ~Module() = default;
  virtual void OnFrameBegin() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnPhysicsEvents() {}
  /// After the frame's physics steps, also in a frame without one (interpolated poses).
  virtual void OnAfterPhysics() {}
  virtual void OnInput() {}
  virtual void OnAnimate(float /*dt*/) {}
  virtual void OnAfterFrame() {}
  virtual void OnDraw() {}
  /// Everything of the frame has run, drawing included.
  virtual void OnFrameEnd() {}
  /// The old scene's objects are gone and the new scene is about to be built.
  virtual void OnSceneUnloaded() {}
};

/// An asynchronous scene load: its progress holds at 0.9 until activation is allowed.
class SceneLoad {
 public:
  /// Where the progress waits while activation is not allowed.
  static constexpr float kHeldProgress = 0.9f;
  float Progress() const { return progress_; }
  bool IsDone() const { return done_; }
  bool allowActivation = true;

 private:
  friend class Runtime;
  int sceneIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
  uint64_t startFrame_ = 0;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static bool Exists();

  // --- the frame ---
  /// Runs one frame that took `realSeconds` of real time, capped at Time::kMaxFrameTime; a reading below zero
  /// or not a number counts as no time.
  void Frame(float realSeconds);
  void AddModule(Module& module);
  void RemoveModule(Module& module);

  /// The runtime's one instance of an engine service (the physics world, the navigation mesh, the window...),
  /// made on first use and released after every object is gone. A service that is a Module joins the frame.
  template <class T>
  T& Service() {
    if (void* found = FindServiceOf(typeid(T))) return *static_cast<T*>(found);
    std::shared_ptr<T> made;
    if constexpr (std::is_constructible_v<T, Runtime&>) {
      made = std::make_shared<T>(*this);
    } else {
      made = std::make_shared<T>();
    }
    services_.push_back(ServiceSlot{&typeid(T), made});
    if constexpr (std::is_base_of_v<Module, T>) AddModule(*made);
    return *made;
  }
  template <class T>
  T* FindService() const {
    return static_cast<T*>(FindServiceOf(typeid(T)));
  }

  // --- scenes ---
  void RegisterScene(std::string name, std::function<void()> build);
  /// Loads at the end of this frame; a load asked for while a scene is being built waits for the next frame.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<SceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);
  const std::string& SceneName() const;
  int SceneIndex() const { return sceneIndex_; }
  int SceneCount() const { return static_cast<int>(scenes_.size()); }
  int SceneIndexOf(std::string_view name) const;
  bool IsTearingDown() const { return tearingDown_; }

  // --- finding objects ---
  size_t RootCount() const { return roots_.size(); }
  Object& RootAt(size_t index) const { return *roots_[index]; }
  /// The first active object with this name, roots first, then depth first; nullptr when none.
  Object* Find(std::string_view name) const;
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    for (const auto& root : roots_) {
      if (T* found = root->GetInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& root : roots_) {
      auto part = root->GetAllInChildren<T>(includeInactive);
      out.insert(out.end(), part.begin(), part.end());
    }
    return out;
  }

  // --- messages and other threads ---
  /// Queues a message to the active object of that name; delivered between frames.
  void SendMessage(std::string objectName, std::string method, std::string text = {}, int number = 0);
  /// Queues work from any thread; it runs on the main thread at the start of the next frame.
  void Post(std::function<void()> work);

  // --- quitting ---
  /// Asks the main loop to stop; quit hooks run at once, while connections can still be flushed. When the
  /// runtime ends without having been asked, the hooks run first thing in its destructor.
  void Quit();
  bool QuitRequested() const { return quitRequested_; }

  // --- the safety net ---
  /// Runs `work`; an exception is logged with `where` and counted, and the frame goes on.
  void Guard(const char* where, const std::function<void()>& work);
  template <class F>
  void Guarded(const char* where, F&& work) {
    try {
      work();
    } catch (const std::exception& e) {
      ReportCaught(where, e.what());
    } catch (...) {
      ReportCaught(where, "unknown exception");
    }
  }
  /// Called for each caught exception; tests use it to fail on any they did not expect.
  std::function<void(const std::string& where, const std::string& what)> onCaught;
  uint64_t CaughtCount() const { return caughtCount_; }

  // --- time, read through engine::Time ---
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double now() const { return now_; }
  double unscaledNow() const { return unscaledNow_; }
  float timeScale() const { return timeScale_; }
  /// Below 0 counts as 0, above Time::kMaxScale as that; not a number is refused.
  void SetTimeScale(float scale);
  uint64_t frameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  /// Drains the start queue; the runtime does this after every phase.
  void DrainStarts();
  /// How many components take part in the per-frame passes: the active and enabled ones. Hidden objects add none.
  size_t UpdatingCount() const;

 private:
  friend class Object;
  friend class Component;
  friend struct RoutineScheduler;
  friend class Routine;
  friend struct NextFrame;
  friend struct Seconds;
  friend struct RealSeconds;
  friend struct Until;

  struct ServiceSlot {
    const std::type_info* type;
    std::shared_ptr<void> object;
  };
  struct SceneDef {
    std::string name;
    std::function<void()> build;
  };
  struct TimedCall {
    Component* component;
    std::shared_ptr<LifeToken> life;
    Component::Method method;
    float rate;  // below 0: once
    uint64_t seq;
  };
  using CallKey = std::pair<double, uint64_t>;
  struct Message {
    std::string object;
    std::string method;
    std::string text;
    int number;
  };

  void ReportCaught(const char* where, const std::string& what);
  /// The service of this type, or null. Engine code asks for services many thousands of times a frame.
  void* FindServiceOf(const std::type_info& type) const;
  void FreeTheDead();
  // objects and components
  Object& NewRoot(std::string name);
  void AdoptRoot(std::unique_ptr<Object> object);
  std::unique_ptr<Object> ReleaseRoot(Object& object);
  void QueueStart(Component& component);
  /// Runs the creation hook if it has not run, then the enable hook if the component is active and enabled.
  void Wake(Component& component);
  /// Runs the disable hook if the enable hook ran.
  void Sleep(Component& component);
  void AddToUpdates(Component& component);
  void RemoveFromUpdates(Component& component);
  void QueueDestroy(Object& object);
  void QueueDestroy(Component& component);
  void DestroyNow(Object& object, DestroyReason reason);
  void DestroyNow(Component& component, DestroyReason reason);
  void ForgetComponent(Component& component);
  // phases
  void DeliverMessages();
  void RunPhysicsSteps(float scaledDelta);
  void RunComponentPhase(void (Component::*hook)(), const char* where);
  void RunTimedCalls();
  void AddTimedCall(Component& component, Component::Method method, double due, float rate);
  void CancelTimedCalls(const Component& component, Component::Method method);
  bool HasTimedCall(const Component& component, Component::Method method) const;
  /// Takes a call out of both the queue and the index of its component.
  std::map<CallKey, TimedCall>::iterator EraseTimedCall(std::map<CallKey, TimedCall>::iterator it);
  void RunDestruction();
  void RunSceneLoad();
  void BuildScene(int index);
  void TearDownScene(DestroyReason reason);
  void ForEachModule(const std::function<void(Module&)>& call, const char* where);

  static Runtime* current_;

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<Component*> updates_;  // null entries are compacted after each pass
  bool updatesDirty_ = false;
  std::vector<Ref<Component>> startQueue_;
  size_t startHead_ = 0;
  bool draining_ = false;
  std::vector<Ref<Object>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  // What was destroyed stays allocated until the end of the frame's destruction phase, so that a caller still
  // inside one of its methods never touches freed memory; Refs to it read empty at once.
  std::vector<std::unique_ptr<Object>> deadObjects_;
  std::vector<std::unique_ptr<Component>> deadComponents_;
  std::vector<Module*> modules_;
  std::vector<ServiceSlot> services_;

  std::vector<SceneDef> scenes_;
  int sceneIndex_ = -1;
  int pendingScene_ = -1;
  std::shared_ptr<SceneLoad> pendingAsync_;
  bool buildingScene_ = false;
  std::vector<Ref<Object>> sceneHeld_;  // roots made by the scene build, woken when it returns
  bool tearingDown_ = false;

  std::map<CallKey, TimedCall> timedCalls_;
  // The keys of each component's pending calls, so that cancelling or asking about one component's calls does
  // not walk everyone's. A component that died keeps its entries until its calls come due and are dropped.
  std::unordered_multimap<const Component*, CallKey> callsOf_;
  uint64_t callSeq_ = 0;

  std::vector<Message> messages_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;

  float deltaTime_ = 0;
  float unscaledDeltaTime_ = 0;
  double now_ = 0;
  double unscaledNow_ = 0;
  double physicsAccumulator_ = 0;
  float timeScale_ = 1;
  uint64_t frameCount_ = 0;
  bool inPhysicsStep_ = false;
  bool quitRequested_ = false;
  uint64_t caughtCount_ = 0;

  std::unique_ptr<struct RoutineScheduler> routines_;
};

}  // namespace engine
