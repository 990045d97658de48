// Inside the runtime: where suspended routines wait, and how they are resumed.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace engine {

class Component;
class Runtime;

struct RoutineState {
  Routine::Handle handle = nullptr;
  Component* owner = nullptr;
  std::shared_ptr<LifeToken> ownerLife;
  std::shared_ptr<RoutineState> waitingParent;  // suspended on this routine
  std::weak_ptr<RoutineState> child;            // this routine is suspended on it
  bool running = false;
  bool cancelled = false;
  bool done = false;

  bool Finished() const { return done || cancelled; }
};

struct RoutineScheduler {
  enum class Kind { Frame, Scaled, Real, Condition };
  struct Wait {
    Kind kind;
    uint64_t seq;
    uint64_t frame;  // the frame in which the wait began
    double due;
    std::function<bool()> condition;
    std::shared_ptr<RoutineState> state;
  };

  explicit RoutineScheduler(Runtime& r) : runtime(r) {}
  ~RoutineScheduler();

  std::shared_ptr<RoutineState> Start(Component& owner, Routine::Handle handle,
                                      std::shared_ptr<RoutineState> parent = nullptr);
  void Resume(const std::shared_ptr<RoutineState>& state);
  void Add(Kind kind, Routine::Handle handle, double due, std::function<bool()> condition = {});
  void Cancel(const std::shared_ptr<RoutineState>& state);
  /// Resumes every routine whose wait is over, in the order the waits began.
  void RunDue();
  void Clear();

  Runtime& runtime;
  std::vector<Wait> waits;
  uint64_t seq = 0;
};

}  // namespace engine
