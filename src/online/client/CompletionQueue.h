// The single-thread queue on which every socket of the online client completes. Its completions run only when
// the main thread drains it, once per frame (OnlineStartup), so connects, reads and writes reach the game on the
// main thread, one after another in the order they finished, and the game's online code takes no locks.
#pragma once

#include <cstddef>
#include <memory>

namespace asio {
class io_context;
}

namespace borl {

class CompletionQueue {
 public:
  /// Makes the queue ready for sockets; does nothing when it is already.
  static void Install();
  /// Closes every session, runs what that completes, and lets the queue go once the last session has.
  static void Release();
  static bool Installed();
  /// Runs every completion that is ready, without waiting for more; returns how many ran.
  static size_t Drain();
  /// The queue itself, for the sockets; throws std::logic_error when it is not installed.
  static std::shared_ptr<asio::io_context> Context();
};

}  // namespace borl
