// The whole game in one object: the runtime, its services and the game's scenes, started from launch options.
// The app drives it on the real clock in a window; play-throughs drive the very same object on a virtual clock
// with no window at all, so what they test is what a player runs.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"

namespace borl {

struct GameOptions {
  std::filesystem::path dataDir;  // empty: the XDG data folder
  std::string scene;              // empty: the first scene
  engine::WindowOptions window;
  bool sound = true;  // play-throughs run silent
};

/// "1280x720" -> width and height; false (and nothing changed) when it is not two positive numbers.
bool ParseWindowSize(const std::string& text, int& width, int& height);

/// `options` with what borl.toml adds: "scene", "window", "fullscreen" and "log-level" (which it applies). Keys
/// that the command line gave are in the launch settings already and win over the file.
GameOptions WithLaunchSettings(GameOptions options);

class Game {
 public:
  /// Opens the data folder, reads borl.toml there, opens the window and loads the first scene.
  /// Throws engine::StartupError (or std::runtime_error from the window) with a line for the player.
  explicit Game(const GameOptions& options);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// One frame of `seconds`: events, the runtime's frame, and the picture shown.
  void Frame(float seconds);
  /// Frames on the real clock until the player quits or closes the window.
  void RunUntilQuit();
  bool Running() const;

  engine::Runtime& Runtime() { return *runtime_; }
  engine::Window& Window() { return *window_; }

 private:
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Window* window_ = nullptr;
};

}  // namespace borl
