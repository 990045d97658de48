// A running match for the fuzz targets: the real game opened on the match scene, as the play-throughs open it,
// played until the local player is in, with a second player seated at the host on the relay. It is made once
// per process and kept: every input lands in the match that the inputs before it left, or in a fresh one when
// an input ended it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "support/Playthrough.h"

namespace borl::fuzz {

class FuzzMatch {
 public:
  /// The slot of the seated second player, and one that no one holds.
  static constexpr int32_t kGuestSlot = 1;
  static constexpr int32_t kEmptySlot = 7;

  /// The match of this process; `target` names the caller in a fault.
  static FuzzMatch& Get(const char* target);
  /// Ends the match, for a process that goes on to other work; the next Get opens a fresh one.
  static void Close();

  /// Plays `frames` frames; a fault when the engine caught an exception meanwhile. A match that ended is
  /// followed by a fresh game and match.
  void Play(int frames);
  /// Runs `feed` and fails on any exception it lets out: the dispatch tables drop short packets themselves,
  /// so anything else that escapes is a fault of a handler.
  void Feed(const std::function<void()>& feed);

  test::Playthrough& play() { return *play_; }

  /// Whether an exception that the engine caught is a fault. Readers whose design is to throw on bad data
  /// inside a guarded delivery (the online session's) turn it off; sanitizer faults still stop the process.
  bool caughtIsFault = true;

 private:
  explicit FuzzMatch(const char* target);
  static FuzzMatch*& Current();
  /// Plays until the match runs and seats the guest.
  void Enter();
  void CheckCaught();

  const char* target_;
  test::Playthrough* play_;
  size_t caughtSeen_ = 0;
};

}  // namespace borl::fuzz
