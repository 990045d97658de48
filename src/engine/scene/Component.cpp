/*
 * Passes a component's requests on to the runtime of its object: waking and sleeping, destruction,
 * timed calls and routines. Most of these need object_, which Object::AttachComponent fills in, so
 * they cannot be used from a constructor. Message handlers are kept in the component itself and
 * can be registered before that.
 */
#include "engine/scene/Component.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Runtime.h"

namespace engine {

Component::~Component() {
  Kill();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  // Stored before the runtime is told, so hooks run by Wake or Sleep already see the new state.
  enabled_ = enabled;
  Runtime& runtime = object_->GetRuntime();
  // Enabled by a hook of an earlier component while its object wakes, it is created first.
  if (enabled) {
    runtime.Wake(*this);
  } else {
    runtime.Sleep(*this);
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && IsAlive() && object_ != nullptr && object_->ActiveInHierarchy();
}

void Component::Destroy() {
  object_->GetRuntime().QueueDestroy(*this);
}

void Component::DestroyImmediate() {
  object_->GetRuntime().DestroyNow(*this, DestroyReason::Killed);
}

// Refusing negative rates also keeps a repeating call from being mistaken for kOnce, which is -1
// and reaches Schedule only through Invoke.
float Component::CheckedRate(float rate) {
  if (!std::isfinite(rate) || rate < 0)
    throw std::invalid_argument("a repeat rate must be a finite number of seconds, 0 or more");
  return rate;
}

void Component::Schedule(Method method, float delay, float rate) {
  if (object_ == nullptr) throw std::logic_error("a component schedules calls only once it is on an object");
  // A key that is not a number would break the order of the pending calls.
  if (!std::isfinite(delay)) throw std::invalid_argument("a delay must be a finite number of seconds");
  Runtime& r = object_->GetRuntime();
  // A negative delay counts as 0: -2 asked for at time 10 is due at 10, not at 8.
  r.AddTimedCall(*this, method, r.now_ + std::max(delay, 0.0f), rate);
}

void Component::Cancel(Method method) {
  object_->GetRuntime().CancelTimedCalls(*this, method);
}

bool Component::Pending(Method method) const {
  return object_->GetRuntime().HasTimedCall(*this, method);
}

void Component::AddMessageHandler(std::string method, MessageHandler handler) {
  messageHandlers_.emplace_back(std::move(method), std::move(handler));
}

// The first handler registered under a name wins; a later one with the same name is not reached.
bool Component::ReceiveMessage(const std::string& method, const std::string& text, int number) {
  for (auto& [name, handler] : messageHandlers_) {
    if (name == method) {
      // A copy, since the handler may register more handlers and so move the list.
      MessageHandler call = handler;
      call(text, number);
      // Returning at once matters, since the loop's iterators may be invalid after the call.
      return true;
    }
  }
  return false;
}

}  // namespace engine

namespace engine {

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !IsAlive()) {
    throw std::logic_error("cannot start a routine on a component of '" + object_->Name() + "': it is being destroyed");
  }
  if (!object_->ActiveInHierarchy()) {
    throw std::logic_error("cannot start a routine on inactive object '" + object_->Name() + "'");
  }
  auto handle = routine.Release();
  // A routine with nothing to run gives an empty handle, not an error.
  if (!handle) return {};
  // Forget routines that have ended, so the list stays short.
  std::erase_if(routines_, [](const std::weak_ptr<RoutineState>& w) {
    auto s = w.lock();
    return !s || s->Finished();
  });
  auto state = object_->GetRuntime().routines_->Start(*this, handle);
  return RoutineHandle(state);
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // A handle whose routine is gone, or that belongs to another component, is ignored.
  if (auto state = handle.State().lock(); state && state->owner == this) {
    object_->GetRuntime().routines_->Cancel(state);
  }
}

void Component::StopAllRoutines() {
  // The list is taken out first, so changes to routines_ while routines are cancelled cannot
  // disturb the loop.
  auto routines = std::move(routines_);
  routines_.clear();
  for (auto& weak : routines) {
    if (auto state = weak.lock()) object_->GetRuntime().routines_->Cancel(state);
  }
}

}  // namespace engine
