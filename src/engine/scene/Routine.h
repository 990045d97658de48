// Routines: step-by-step behaviour written as C++ coroutines.
//
//   engine::Routine Blink() {
//     while (true) { light->SetEnabled(!light->Enabled()); co_await engine::Seconds(0.5f); }
//   }
//   StartRoutine(Blink());
//
// A routine runs its first step at once, inside StartRoutine. It can wait for the next frame, for scaled or
// real seconds, for a condition, or for another routine. Every wait, even one of no seconds, resumes in a later
// frame than the one it began in, and waits that end in the same frame resume in the order they began (a wait
// on another routine resumes as soon as that one ends). A routine ends when it returns, when it is stopped, or
// when its object is deactivated or destroyed; one that is stopped while it runs ends at its next wait.
#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

class Routine {
 public:
  struct promise_type {
    std::shared_ptr<RoutineState> state;
    Routine get_return_object();
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
    std::exception_ptr error;
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  /// Waiting on a routine inside another starts it at once (owned by the same component) and resumes the
  /// waiting one as soon as it ends.
  bool await_ready() const noexcept { return false; }
  bool await_suspend(std::coroutine_handle<promise_type> waiting);
  void await_resume() const noexcept {}

  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_ = nullptr;
};

/// Identifies a started routine so that it can be stopped; reads as finished once it has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
  bool Running() const;
  std::weak_ptr<RoutineState> State() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

/// Resumes in the next frame, never the current one.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes after this many seconds of scaled time (stops while time scale is 0).
struct Seconds {
  float seconds;
  explicit Seconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes after this many seconds of real time, whatever the time scale.
struct RealSeconds {
  float seconds;
  explicit RealSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

/// Resumes in the first frame (after this one) in which the condition holds.
///
/// g++ 12 releases the captures of a lambda written inside a `co_await Until(...)` in a nested block twice.
/// Build the condition in a plain function that returns the Until, and await its result:
///   static engine::Until Ready(Loader* l) { return engine::Until([l] { return l->done; }); }
///   co_await Ready(this);
struct Until {
  std::function<bool()> condition;
  explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
  void await_resume() const noexcept {}
};

}  // namespace engine
