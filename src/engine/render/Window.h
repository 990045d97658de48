// The game's window and its drawing context (OpenGL ES 3.0), made once by the app with Window::Create.
//
// Three modes: a window on the display; offscreen, which draws exactly the same pictures without a display
// (tests, the gallery, benchmarks); and none, which draws nothing at all (servers, most tests). Without a
// display, or without OpenGL ES 3.0, Create throws an exception whose message the app prints as it is.
//
// The main loop is the app's: PollEvents, Runtime::Frame (the renderer draws in it), SwapBuffers.
// Every raw event goes to the listeners in the order they were added, so input reads keys, pointers and
// text without the window knowing about input.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

union SDL_Event;
struct SDL_Window;

namespace engine {

enum class WindowMode { Display, Offscreen, None };

struct WindowOptions {
  std::string title = "Borl";
  int width = 1280;
  int height = 720;
  WindowMode mode = WindowMode::Display;
  bool fullscreen = false;
  bool resizable = true;
  /// Frames to wait for the display's refresh between swaps: 0 (off), 1 or 2.
  int vsync = 1;
  /// A window close asks the runtime to quit.
  bool quitOnClose = true;
};

class Window {
 public:
  using EventListener = std::function<void(const SDL_Event&)>;

  Window();
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the runtime's window with these options (once; later calls apply size, full screen and vsync).
  /// Throws std::runtime_error with a message for the player when it cannot draw.
  static Window& Create(const WindowOptions& options);

  WindowMode Mode() const { return mode_; }
  /// A drawing context exists (display or offscreen).
  bool CanDraw() const { return context_ != nullptr; }
  /// Drawable pixels; the options' size when nothing is drawn.
  glm::ivec2 Size() const { return size_; }

  /// Reads every pending event, hands each to the listeners, and follows resizes and close requests.
  void PollEvents();
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);
  bool CloseRequested() const { return closeRequested_; }

  /// Shows the frame the renderer drew; a pending screenshot is taken first.
  void SwapBuffers();
  /// Writes the finished frame to a PNG file: now, when a frame was drawn and not yet shown, else at the
  /// next swap. Throws when the file cannot be written or there is nothing to draw on.
  void SaveScreenshot(const std::string& path);

  void SetSize(int width, int height);
  void SetFullscreen(bool fullscreen);
  void SetVsync(int interval);
  bool Fullscreen() const { return fullscreen_; }
  std::string DriverName() const;

  /// For the renderer: a frame waits in the back buffer.
  void MarkFrameDrawn() { frameDrawn_ = true; }
  void MakeCurrent();

 private:
  void Open(const WindowOptions& options);
  void WritePng(const std::string& path);

  WindowMode mode_ = WindowMode::None;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  glm::ivec2 size_{1280, 720};
  bool opened_ = false;
  bool fullscreen_ = false;
  bool quitOnClose_ = true;
  bool closeRequested_ = false;
  bool frameDrawn_ = false;
  bool videoInitialised_ = false;
  std::vector<std::string> pendingShots_;
  struct Listener {
    int id;
    EventListener call;
  };
  std::vector<Listener> listeners_;
  int nextListener_ = 1;
};

}  // namespace engine
