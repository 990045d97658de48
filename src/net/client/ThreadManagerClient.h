// A client's main-thread queue. The LAN client's socket thread cuts frames and queues the work of handling them
// here; the queue is drained once per frame, so every handler runs on the main thread, in arrival order, one
// frame after its bytes arrived at the earliest.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class ThreadManagerClient : public engine::Component {
 public:
  static inline engine::Ref<ThreadManagerClient> Instance;

  /// Queues `action` for the next frame; any thread. A missing action is refused with a log line.
  static void ExecuteOnMainThread(std::function<void()> action);
  /// Runs every action queued so far, in order. Actions queued meanwhile wait for the next drain.
  static void UpdateMain();
  /// Drops everything queued (the LAN client closed).
  static void Clear();

  /// The persistent queue, made when none exists.
  static ThreadManagerClient& Ensure();

 protected:
  void OnCreate() override;
  void OnUpdate() override { UpdateMain(); }
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  static inline std::mutex lock_;
  static inline std::vector<std::function<void()>> executeOnMainThread_;
};

}  // namespace borl
