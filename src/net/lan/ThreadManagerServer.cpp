/*
 * Actions from any thread gather in one mutex-guarded vector and run on the thread that calls
 * UpdateMain. Both are static, so queuing needs no live instance, but the drain at each physics
 * step does.
 */
#include "net/lan/ThreadManagerServer.h"

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "net/server/Server.h"

namespace borl {

void ThreadManagerServer::ExecuteOnMainThread(std::function<void()> action) {
  if (!action) {
    engine::log::Warn("No action to execute on main thread!");
    return;
  }
  std::lock_guard guard(lock_);
  executeOnMainThread_.push_back(std::move(action));
}

void ThreadManagerServer::UpdateMain() {
  std::vector<std::function<void()>> copied;
  {
    std::lock_guard guard(lock_);
    if (executeOnMainThread_.empty()) return;
    // Swapping under the lock and running after its release lets an action queue more work without
    // deadlocking on the mutex.
    copied.swap(executeOnMainThread_);
  }
  auto& runtime = engine::Runtime::Current();
  for (auto& action : copied) runtime.Guarded("ThreadManagerServer", action);
}

void ThreadManagerServer::Clear() {
  std::lock_guard guard(lock_);
  executeOnMainThread_.clear();
}

ThreadManagerServer& ThreadManagerServer::Ensure() {
  if (Instance) return *Instance;
  auto& holder = engine::Object::Create("ThreadManagerServer");
  holder.DontDestroyOnLoad();
  return holder.Add<ThreadManagerServer>();
}

void ThreadManagerServer::OnCreate() {
  if (!Instance) Instance = this;
}

void ThreadManagerServer::OnDestroy(engine::DestroyReason) {
  // A duplicate that never became Instance must not stop the server when it goes.
  if (Instance.TryGet() != this) return;
  // Nothing drains the queue any more, so the sockets that fill it go too.
  Instance.Reset();
  Server::Stop();
}

}  // namespace borl
