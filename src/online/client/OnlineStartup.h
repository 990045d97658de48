// The online client's start-up component: the one thing that must run before any connection to the online
// servers is opened. When it starts it installs the single-thread completion queue on which every socket of
// the online client completes, and builds the table of received message objects (one per opcode). Each frame it
// first drains that queue (connects, reads and writes that finished, with the framing, decoding, routing to the
// push bus and ending of calls they cause), then writes every session's queued frames, then runs the per-frame
// step of each OnlineComponent on its own object (the heartbeat is one).
//
// One instance lives for the whole run; a second one removes itself. Nothing here locks: all of it runs on the
// main thread.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

/// A part of the online client that steps once per frame after that frame's socket completions. Attach it to the
/// OnlineStartup's object.
class OnlineComponent : public engine::Component {
 public:
  /// `unscaledSeconds`: real seconds since the previous frame.
  virtual void OnlineUpdate(float unscaledSeconds) = 0;
};

class OnlineStartup : public engine::Component {
 public:
  static inline engine::Ref<OnlineStartup> Instance;

  /// Whether a start-up component runs, so sessions can be opened.
  static bool Running();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Runs every completion that is ready without waiting for more.
  void DrainCompletions();
  void FlushSessions();
  void StepOnlineComponents();
};

}  // namespace borl
