// The heart of a game process that a play-through drives line by line: it reads commands from the standard input,
// answers each with one line on the standard output that the process started with, and between and during
// commands plays frames paced to real time, as a game in a window would, so that several processes and a server
// meet at the speed of a real match.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "support/Playthrough.h"

namespace borl::test {

class CommandLoop {
 public:
  using Clock = std::chrono::steady_clock;
  /// One frame at 60 a second.
  static constexpr auto kFramePace = std::chrono::microseconds(16667);

  /// Paces `play`'s frames. `frame` plays one frame the peer's way; `hangGuard` is the real time after which a
  /// wait gives up even when the game's clock has not run out (a game that no longer plays frames).
  CommandLoop(Playthrough& play, int answers, std::string program, Clock::duration hangGuard,
              std::function<void()> frame);

  /// Runs commands through `handle` until "quit" or the end of the input. The exit status counts the exceptions
  /// that the engine caught.
  int Run(const std::function<std::string(const std::string&)>& handle);
  /// Plays until `done` holds, for at most `seconds` of the game's clock.
  bool Until(const std::function<bool()>& done, float seconds);

 private:
  void Answer(const std::string& line);
  int Finish();

  Playthrough& play_;
  int answers_;
  std::string program_;
  Clock::duration hangGuard_;
  std::function<void()> frame_;
  Clock::time_point next_;
};

/// A peer's `main` after its arguments: keeps the standard output for the answers, sends the game's own prints
/// to the error stream, and runs `run` with the answers' descriptor. An escaping exception is reported and ends
/// the process with status 2.
int RunCommandPeer(const char* program, const std::function<int(int answers)>& run);

}  // namespace borl::test
