// The base of every behaviour attached to an object.
//
// A component is written the same way everywhere: authored fields first, then a short OnStart, then events as
// named methods, with tuning in data. Hooks, in the order the engine calls them:
//   OnCreate   once, when the component first becomes part of an active object (never while inactive)
//   OnEnable   each time it becomes active and enabled; always paired with OnDisable
//   OnStart    once, from the runtime's start queue, before the first update or trigger event
//   OnFixedUpdate, OnUpdate, OnLateUpdate   per physics step, per frame, after the frame's animation
//   OnDestroy  once, when it is destroyed; the reason tells a kill from a scene being torn down
// Every hook, timed call and routine step runs inside the engine's safety net: an exception is logged and the
// frame goes on.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class Collider;
struct Collision;
struct RoutineState;

enum class DestroyReason {
  Killed,       ///< Destroy() or DestroyImmediate() on it or an ancestor
  SceneUnload,  ///< its scene is being replaced
  Quit,         ///< the process is shutting down
};

class Component : public Lifetime {
 public:
  Component() = default;
  ~Component() override;

  Object& GetObject() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  const std::string& Name() const { return object_->Name(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool HasStarted() const { return started_; }

  /// Destroys this component alone at the end of the frame.
  void Destroy();
  void DestroyImmediate();

  // --- timed calls, on scaled time; they fire while the object is inactive too and end with the component ---
  // Calls that come due in the same frame run in due order, ties first in, first out. A delay below 0 counts
  // as 0; a delay or rate that is not a finite number, or a rate below 0, throws std::invalid_argument. A call
  // scheduled while the frame's calls run comes at the earliest in the next frame.
  template <class C>
  void Invoke(void (C::*method)(), float delay) {
    Schedule(static_cast<Method>(method), delay, kOnce);
  }
  /// Repeats every `rate` seconds after the first call; a rate of 0 calls once in each frame.
  template <class C>
  void InvokeRepeating(void (C::*method)(), float delay, float rate) {
    Schedule(static_cast<Method>(method), delay, CheckedRate(rate));
  }
  /// Calls `method` every `rate` seconds, the first time after one `rate`.
  template <class C>
  void Every(float rate, void (C::*method)()) {
    Schedule(static_cast<Method>(method), rate, CheckedRate(rate));
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    Cancel(static_cast<Method>(method));
  }
  void CancelInvoke() { Cancel(nullptr); }
  template <class C>
  bool IsInvoking(void (C::*method)()) const {
    return Pending(static_cast<Method>(method));
  }
  bool IsInvoking() const { return Pending(nullptr); }

  // --- routines ---
  /// Runs the routine's first step at once; it belongs to this component. Throws std::logic_error when the
  /// object is inactive or the component is being destroyed.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // --- messages by name (queued messages, animation events, phone callbacks) ---
  using MessageHandler = std::function<void(const std::string& text, int number)>;
  /// Registers a handler for messages with this method name sent to this component's object.
  template <class C>
  void OnMessage(std::string method, void (C::*handler)(const std::string&)) {
    AddMessageHandler(std::move(method),
                      [this, handler](const std::string& text, int) { (static_cast<C*>(this)->*handler)(text); });
  }
  template <class C>
  void OnMessage(std::string method, void (C::*handler)(int)) {
    AddMessageHandler(std::move(method),
                      [this, handler](const std::string&, int n) { (static_cast<C*>(this)->*handler)(n); });
  }
  /// A handler of both the text and the number, for answers that carry a code beside their text.
  template <class C>
  void OnMessage(std::string method, void (C::*handler)(const std::string&, int)) {
    AddMessageHandler(std::move(method),
                      [this, handler](const std::string& text, int n) { (static_cast<C*>(this)->*handler)(text, n); });
  }
  template <class C>
  void OnMessage(std::string method, void (C::*handler)()) {
    AddMessageHandler(std::move(method),
                      [this, handler](const std::string&, int) { (static_cast<C*>(this)->*handler)(); });
  }
  /// Delivers a message now; returns whether this component has a handler for it.
  bool ReceiveMessage(const std::string& method, const std::string& text, int number);

  // --- physics events, reported to both sides ---
  /// The six physics hooks, for asking whether a component's class overrides one.
  enum class ContactHook : uint8_t {
    TriggerEnter,
    TriggerStay,
    TriggerExit,
    CollisionEnter,
    CollisionStay,
    CollisionExit
  };
  static constexpr uint8_t kAllContactHooks = 0x3f;
  /// Whether the component's class overrides `hook`: one that does not is not called for it.
  bool Hears(ContactHook hook) const { return (contactHooks_ & (1u << static_cast<unsigned>(hook))) != 0; }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDestroy(DestroyReason /*reason*/) {}
  /// Runs while connections can still be flushed, before the process ends.
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class Runtime;
  friend struct RoutineScheduler;
  using Method = void (Component::*)();
  static constexpr float kOnce = -1.0f;  // the rate of a call that does not repeat

  void Schedule(Method method, float delay, float rate);
  static float CheckedRate(float rate);
  void Cancel(Method method);
  bool Pending(Method method) const;
  void AddMessageHandler(std::string method, MessageHandler handler);

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool enableDelivered_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool destroyPending_ = false;
  bool destroyed_ = false;
  bool ticks_ = true;                        // overrides a per-frame hook; set when added
  uint8_t contactHooks_ = kAllContactHooks;  // the physics hooks it overrides, one bit each; set when added
  int updateSlot_ = -1;                      // index in the runtime's update list while active and enabled
  std::vector<std::pair<std::string, MessageHandler>> messageHandlers_;
  std::vector<std::weak_ptr<RoutineState>> routines_;
};

namespace detail {

// Re-declares the per-frame hooks in public, so their member pointers show in which class they were declared:
// a component that overrides none of them never joins the frame's update list.
template <class T>
struct TickProbe : T {
  using T::OnFixedUpdate;
  using T::OnLateUpdate;
  using T::OnUpdate;
};

template <class T>
constexpr bool Ticks() {
  if constexpr (std::is_final_v<T>) {
    return true;
  } else {
    using Hook = void (Component::*)();
    return !(std::is_same_v<decltype(&TickProbe<T>::OnUpdate), Hook> &&
             std::is_same_v<decltype(&TickProbe<T>::OnFixedUpdate), Hook> &&
             std::is_same_v<decltype(&TickProbe<T>::OnLateUpdate), Hook>);
  }
}

// The same for the physics hooks: the bits of the ones that T overrides, in the order of ContactHook. These are
// public, so a final class is read as well; a hook that T hides from view counts as overridden.
template <class T>
constexpr uint8_t ContactHooks() {
  using Trigger = void (Component::*)(Collider&);
  using Contact = void (Component::*)(const Collision&);
  uint8_t bits = 0;
  auto mark = [&bits](bool overridden, Component::ContactHook hook) {
    if (overridden) bits = static_cast<uint8_t>(bits | (1u << static_cast<unsigned>(hook)));
  };
  using enum Component::ContactHook;
  if constexpr (requires { &T::OnTriggerEnter; }) {
    mark(!std::is_same_v<decltype(&T::OnTriggerEnter), Trigger>, TriggerEnter);
  } else {
    mark(true, TriggerEnter);
  }
  if constexpr (requires { &T::OnTriggerStay; }) {
    mark(!std::is_same_v<decltype(&T::OnTriggerStay), Trigger>, TriggerStay);
  } else {
    mark(true, TriggerStay);
  }
  if constexpr (requires { &T::OnTriggerExit; }) {
    mark(!std::is_same_v<decltype(&T::OnTriggerExit), Trigger>, TriggerExit);
  } else {
    mark(true, TriggerExit);
  }
  if constexpr (requires { &T::OnCollisionEnter; }) {
    mark(!std::is_same_v<decltype(&T::OnCollisionEnter), Contact>, CollisionEnter);
  } else {
    mark(true, CollisionEnter);
  }
  if constexpr (requires { &T::OnCollisionStay; }) {
    mark(!std::is_same_v<decltype(&T::OnCollisionStay), Contact>, CollisionStay);
  } else {
    mark(true, CollisionStay);
  }
  if constexpr (requires { &T::OnCollisionExit; }) {
    mark(!std::is_same_v<decltype(&T::OnCollisionExit), Contact>, CollisionExit);
  } else {
    mark(true, CollisionExit);
  }
  return bits;
}

}  // namespace detail

template <class T, class... Args>
T& Object::Add(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "only components can be added to objects");
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  component->ticks_ = detail::Ticks<T>();
  component->contactHooks_ = detail::ContactHooks<T>();
  T& ref = *component;
  AttachComponent(std::move(component));
  return ref;
}

}  // namespace engine

#include "engine/scene/Object.inl"
