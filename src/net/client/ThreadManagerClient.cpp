/*
 * Collects actions from other threads and runs them in one batch per frame from UpdateMain. The
 * queue and its lock are static, so actions can be queued before a component exists and wait until
 * one is updated.
 */
#include "net/client/ThreadManagerClient.h"

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

namespace borl {

void ThreadManagerClient::ExecuteOnMainThread(std::function<void()> action) {
  if (!action) {
    engine::log::Warn("No action to execute on main thread!");
    return;
  }
  std::lock_guard guard(lock_);
  executeOnMainThread_.push_back(std::move(action));
}

void ThreadManagerClient::UpdateMain() {
  std::vector<std::function<void()>> copied;
  {
    std::lock_guard guard(lock_);
    if (executeOnMainThread_.empty()) return;
    // Takes the whole batch and frees the lock before running it, so an action can queue another
    // without deadlocking on lock_. Clear no longer reaches actions taken here.
    copied.swap(executeOnMainThread_);
  }
  auto& runtime = engine::Runtime::Current();
  for (auto& action : copied) runtime.Guarded("ThreadManagerClient", action);
}

void ThreadManagerClient::Clear() {
  std::lock_guard guard(lock_);
  executeOnMainThread_.clear();
}

ThreadManagerClient& ThreadManagerClient::Ensure() {
  if (Instance) return *Instance;
  auto& holder = engine::Object::Create("ThreadManagerClient");
  holder.DontDestroyOnLoad();
  return holder.Add<ThreadManagerClient>();
}

void ThreadManagerClient::OnCreate() {
  if (!Instance) Instance = this;
}

void ThreadManagerClient::OnDestroy(engine::DestroyReason) {
  if (Instance.TryGet() == this) Instance.Reset();
}

}  // namespace borl
