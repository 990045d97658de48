// The host's main-thread queue. The LAN host's socket thread cuts frames and queues the work of handling them
// here; the queue is drained once per physics step, so every handler runs on the main thread, in arrival order.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class ThreadManagerServer : public engine::Component {
 public:
  static inline engine::Ref<ThreadManagerServer> Instance;

  /// Queues `action` for the next physics step; any thread.
  static void ExecuteOnMainThread(std::function<void()> action);
  /// Runs every action queued so far, in order. Actions queued meanwhile wait for the next drain.
  static void UpdateMain();
  /// Drops everything queued (the LAN host stopped).
  static void Clear();

  /// The persistent queue, made when none exists.
  static ThreadManagerServer& Ensure();

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override { UpdateMain(); }
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  static inline std::mutex lock_;
  static inline std::vector<std::function<void()>> executeOnMainThread_;
};

}  // namespace borl
