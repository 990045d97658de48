// The play-through harness: the real game, the very object the app runs, built with no window (or an
// offscreen one) on a virtual clock, in a fresh data folder. A play-through presses real keys and pointers
// through the input service's injection and the interface driver, which finds controls by the text they show,
// and looks at what a player would see. Any exception the engine catches fails the test.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/Game.h"
#include "engine/input/KeyCode.h"
#include "support/EngineTest.h"

namespace borl::test {

struct PlaythroughOptions {
  /// Empty: the game's first scene, as `./run` starts it.
  std::string scene;
  /// Offscreen draws every frame as a window would; None draws nothing.
  engine::WindowMode window = engine::WindowMode::None;
  /// The text of borl.toml in the data folder.
  std::string toml;
  /// Empty: a fresh data folder of its own. Else this folder, so that a second game finds what the first one
  /// left, as a player who starts the game again does.
  std::filesystem::path dataDir;
  /// The player agreed to the privacy terms at an earlier start, so the consent step goes on by itself. False
  /// for a first start, where the consent panel waits for an answer.
  bool consented = true;
};

/// Stores the player's consent in the data folder's store, as an earlier start that agreed leaves it.
void StoreConsent(const std::filesystem::path& dataDir);

class Playthrough {
 public:
  /// Game time of one frame.
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit Playthrough(PlaythroughOptions options = {});
  ~Playthrough();
  Playthrough(const Playthrough&) = delete;
  Playthrough& operator=(const Playthrough&) = delete;

  Game& game() { return *game_; }
  engine::Runtime& runtime() { return game_->Runtime(); }
  const std::filesystem::path& DataDir() const { return dataDir_; }

  /// Runs before every frame the play-through plays, for a state the play holds steady throughout (the
  /// player's vitals while a fight is about the foe); empty for none.
  std::function<void()> beforeEachFrame;
  /// Paces the frames to real time, as a game in a window plays, in place of playing them as fast as the machine
  /// can: for waits on other threads and processes (a server, a peer), whose answers take real time while the
  /// game's own limits count game time. Takes the place of `beforeEachFrame`.
  void PaceToRealTime();

  /// Plays frames until `seconds` of game time have passed.
  void Play(float seconds);
  /// Plays frames until `done` holds, for at most `seconds` of game time (and a bounded stretch of real time,
  /// for work that the game does beside its frames). True when it held.
  bool PlayUntil(const std::function<bool()>& done, float seconds);

  /// Presses and releases a key, and plays the frame that sees it.
  void Tap(engine::KeyCode key);
  /// Clicks the control that shows `textOrName`, and plays the frames that see it; throws, naming what is on
  /// screen, when nothing shows it.
  void Click(std::string_view textOrName);
  /// Closes the daily sign-in calendar that the menu opens by itself on the first start of a day, when it
  /// shows, by its close button.
  void DismissSignIn();
  /// Types into the focused field.
  void Type(std::string_view text);
  /// Every text the interface shows, in drawing order.
  std::vector<std::string> VisibleTexts() const;
  /// Whether some control shows `text` now.
  bool Shows(std::string_view text) const;

  const std::vector<std::string>& LogLines() const { return logLines_; }
  bool Logged(std::string_view fragment) const;
  /// The exceptions the engine caught so far, where and what; the play-through fails on each when it ends.
  const std::vector<std::string>& Caught() const { return caught_; }
  /// Forgets the exceptions caught so far, so that the play-through's end does not report them: for a caller
  /// whose input is meant to make the game throw and log (a reader fed bad data).
  void ForgetCaught() { caught_.clear(); }

 private:
  void Frame();
  TempDir data_;
  std::filesystem::path dataDir_;
  std::unique_ptr<Game> game_;
  std::vector<std::string> logLines_;
  std::vector<std::string> caught_;
  int sink_ = 0;
};

}  // namespace borl::test
