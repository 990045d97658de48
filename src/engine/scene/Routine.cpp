#include "engine/scene/Routine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scene/Component.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Runtime.h"

namespace engine {

Routine Routine::promise_type::get_return_object() {
  return Routine(Handle::from_promise(*this));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, nullptr);
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

bool Routine::await_suspend(std::coroutine_handle<promise_type> waiting) {
  if (!handle_) return false;  // an empty routine: nothing to wait for
  auto parent = waiting.promise().state;
  if (!parent) throw std::logic_error("a routine must be started with StartRoutine");
  // Stopped during this step, or its owner is gone: it starts nothing more and ends at this wait.
  if (parent->Finished() || !parent->ownerLife->alive) return true;
  auto& scheduler = *Runtime::Current().routines_;
  auto child = scheduler.Start(*parent->owner, Release(), parent);
  if (child->Finished()) return false;  // finished in its first step: carry on at once
  parent->child = child;
  child->waitingParent = parent;
  return true;
}

bool RoutineHandle::Running() const {
  auto s = state_.lock();
  return s && !s->Finished();
}

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Runtime::Current().routines_->Add(RoutineScheduler::Kind::Frame, h, 0);
}

void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Runtime& r = Runtime::Current();
  r.routines_->Add(RoutineScheduler::Kind::Scaled, h, r.now() + seconds);
}

void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Runtime& r = Runtime::Current();
  r.routines_->Add(RoutineScheduler::Kind::Real, h, r.unscaledNow() + seconds);
}

void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
  Runtime::Current().routines_->Add(RoutineScheduler::Kind::Condition, h, 0, condition);
}

// --- the scheduler ---

RoutineScheduler::~RoutineScheduler() {
  Clear();
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component& owner, Routine::Handle handle,
                                                      std::shared_ptr<RoutineState> parent) {
  auto state = std::make_shared<RoutineState>();
  state->handle = handle;
  state->owner = &owner;
  state->ownerLife = owner.Life();
  handle.promise().state = state;
  owner.routines_.push_back(state);
  (void)parent;
  Resume(state);
  return state;
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
  if (state->Finished() || !state->handle) return;
  if (!state->ownerLife->alive) {
    Cancel(state);
    return;
  }
  state->running = true;
  state->handle.resume();
  state->running = false;
  // An owner that went during the step without stopping its routines ends this one too.
  if (!state->cancelled && !state->ownerLife->alive) Cancel(state);
  if (state->cancelled) {
    // Stopped during its own step: end it now that it has suspended.
    if (state->handle) {
      state->handle.destroy();
      state->handle = nullptr;
    }
    return;
  }
  if (!state->handle.done()) return;
  std::exception_ptr error = state->handle.promise().error;
  state->done = true;
  state->handle.destroy();
  state->handle = nullptr;
  auto parent = std::move(state->waitingParent);
  if (error) {
    runtime.Guarded("routine step", [&] { std::rethrow_exception(error); });
  }
  if (parent && !parent->Finished()) Resume(parent);
}

void RoutineScheduler::Add(Kind kind, Routine::Handle handle, double due, std::function<bool()> condition) {
  auto state = handle.promise().state;
  if (!state) throw std::logic_error("a routine must be started with StartRoutine");
  waits.push_back(Wait{kind, ++seq, runtime.frameCount(), due, std::move(condition), std::move(state)});
}

void RoutineScheduler::Cancel(const std::shared_ptr<RoutineState>& state) {
  if (state->Finished()) return;
  state->cancelled = true;
  if (auto child = state->child.lock()) {
    child->waitingParent.reset();
    Cancel(child);
  }
  if (!state->running && state->handle) {
    state->handle.destroy();
    state->handle = nullptr;
  }
  // A parent waiting on a routine that was stopped alone carries on in the next frame.
  if (auto parent = std::move(state->waitingParent); parent && !parent->Finished() && parent->handle) {
    waits.push_back(Wait{Kind::Frame, ++seq, runtime.frameCount(), 0, {}, parent});
  }
}

void RoutineScheduler::RunDue() {
  uint64_t lastSeq = seq;
  uint64_t frame = runtime.frameCount();
  std::vector<std::shared_ptr<RoutineState>> ready;
  // Every wait ends in a later frame than the one in which it began, whatever its length.
  auto isDue = [&](Wait& w) {
    if (w.seq > lastSeq || w.frame >= frame) return false;
    switch (w.kind) {
      case Kind::Frame:
        return true;
      case Kind::Scaled:
        return runtime.now() >= w.due;
      case Kind::Real:
        return runtime.unscaledNow() >= w.due;
      case Kind::Condition: {
        bool met = false;
        runtime.Guarded("routine condition", [&] { met = w.condition(); });
        return met;
      }
    }
    return false;
  };
  std::vector<Wait> current = std::move(waits);
  waits.clear();
  std::vector<Wait> keep;
  std::vector<std::shared_ptr<RoutineState>> orphans;
  keep.reserve(current.size());
  for (auto& w : current) {
    if (w.state->Finished()) continue;
    if (!w.state->ownerLife->alive) {
      orphans.push_back(w.state);
    } else if (isDue(w)) {
      ready.push_back(w.state);
    } else {
      keep.push_back(std::move(w));
    }
  }
  // Waits added while the conditions ran stay for later frames.
  for (auto& w : waits) keep.push_back(std::move(w));
  waits = std::move(keep);
  // A suspended routine holds its own state, so one whose owner is gone must be ended here or it is never freed.
  for (auto& state : orphans) Cancel(state);
  for (auto& state : ready) Resume(state);
}

void RoutineScheduler::Clear() {
  // Ending a routine runs the destructors of its locals, which may start or stop others; a parent that waited
  // on an ended routine comes back as a wait of its own and ends in the next round.
  while (!waits.empty()) {
    auto current = std::move(waits);
    waits.clear();
    for (auto& w : current) {
      if (!w.state->running) Cancel(w.state);
    }
  }
}

}  // namespace engine
