/*
 * Opens an SDL window with an OpenGL ES context, passes its events on and shows or saves the
 * finished frames. Create opens the runtime's single window on the first call and only adjusts it
 * afterwards. In each frame PollEvents comes first, then the renderer draws and marks the frame,
 * then SwapBuffers shows it. That mark decides whether a screenshot can be read at once or has to
 * wait for a swap. A null context_ means nothing can be drawn, and the drawing methods then return
 * early or throw.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>

#include "engine/render/Gl.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

namespace engine {

namespace {

constexpr const char* kOffscreenDriver = "offscreen";

std::runtime_error CannotDraw(const std::string& why) {
  return std::runtime_error("Borl cannot open its window: " + why +
                            ". It needs a display and OpenGL ES 3.0 graphics (Mesa's drivers will do).");
}

}  // namespace

Window::Window() = default;

// The renderer's device objects go first, while their context still exists and is current; then
// the context, the window and SDL's video. Each step has its own check, so a window that was
// opened only partly is also taken down.
Window::~Window() {
  if (Runtime::Exists()) {
    if (auto* renderer = Runtime::Current().FindService<Renderer>()) {
      if (context_) MakeCurrent();
      renderer->ReleaseDevice();
    }
  }
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoInitialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Window& Window::Create(const WindowOptions& options) {
  auto& window = Runtime::Current().Service<Window>();
  if (!window.opened_) {
    window.Open(options);
  } else {
    // Title, mode, resizable and quitOnClose count only on the first call.
    window.SetSize(options.width, options.height);
    window.SetFullscreen(options.fullscreen);
    window.SetVsync(options.vsync);
  }
  // The renderer exists from here on, so it is released before the window.
  Runtime::Current().Service<Renderer>();
  return window;
}

void Window::Open(const WindowOptions& options) {
  opened_ = true;
  mode_ = options.mode;
  quitOnClose_ = options.quitOnClose;
  size_ = {std::max(options.width, 1), std::max(options.height, 1)};
  // Without a window SDL is not touched at all; window_ and context_ stay null, and the other
  // methods test for that.
  if (mode_ == WindowMode::None) return;

  // The hint outlives the window; a display window after an offscreen one must not inherit it.
  if (mode_ == WindowMode::Offscreen) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, kOffscreenDriver);
  } else {
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) throw CannotDraw(std::string("no video (") + SDL_GetError() + ")");
  videoInitialised_ = true;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // SDL may settle for a driver that shows nothing, and opening would then seem to succeed, so a
  // display window refuses those drivers.
  if (mode_ == WindowMode::Display && (driver == kOffscreenDriver || driver == "dummy")) {
    throw CannotDraw("no display was found");
  }

  // SDL reads these attributes when it creates the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the scene has its own depth; the screen only shows colour
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // No high-density drawable: pointer positions and drawn pixels stay in the same units.
  Uint32 flags = SDL_WINDOW_OPENGL;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  if (mode_ == WindowMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
  window_ =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size_.x, size_.y, flags);
  if (!window_) throw CannotDraw(std::string("the window was refused (") + SDL_GetError() + ")");
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) throw CannotDraw(std::string("no OpenGL ES 3.0 context (") + SDL_GetError() + ")");
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  // glGetString needs a current context and may return null. Versions 3.1 and 3.2 pass the test as
  // well.
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (!version || std::string(version).find("OpenGL ES 3") == std::string::npos) {
    throw CannotDraw(std::string("the graphics offer ") + (version ? version : "no version") + ", not OpenGL ES 3");
  }
  fullscreen_ = options.fullscreen;
  // The swap interval belongs to the current context, so this can only come after it was made
  // current.
  SetVsync(options.vsync);
  int w = 0, h = 0;
  // The system may grant another size than the one asked for, as full screen does, so the real one
  // is read back.
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) size_ = {w, h};
  log::Info("window: {} x {} on {} ({}, {})", size_.x, size_.y, driver, version,
            reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

std::string Window::DriverName() const {
  if (!videoInitialised_) return "none";
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "";
}

void Window::MakeCurrent() {
  if (context_) SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void Window::PollEvents() {
  if (!videoInitialised_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      // Set even when quitOnClose_ is off, so the app can ask CloseRequested and decide for
      // itself.
      closeRequested_ = true;
      if (quitOnClose_ && Runtime::Exists()) Runtime::Current().Quit();
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window_) {
      int w = 0, h = 0;
      SDL_GL_GetDrawableSize(window_, &w, &h);
      // An empty drawable is ignored and the last size kept, so size_ stays at least 1 x 1.
      if (w > 0 && h > 0) size_ = {w, h};
    }
    // A listener may remove itself or others while it runs.
    auto listeners = listeners_;
    // The copy is made per event: a listener removed during this event may still receive it, and
    // one added now first hears the next.
    for (auto& l : listeners) l.call(event);
  }
}

int Window::AddEventListener(EventListener listener) {
  // Ids count up from 1 and are not reused, so an old id cannot remove a newer listener.
  int id = nextListener_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void Window::RemoveEventListener(int id) {
  std::erase_if(listeners_, [id](const Listener& l) { return l.id == id; });
}

void Window::SwapBuffers() {
  if (!context_) return;
  // Shots are read before the swap, since the back buffer's content is undefined after it. If no
  // frame was drawn they stay queued for a later swap.
  if (frameDrawn_) {
    // The queue is emptied before writing, so a shot that fails and throws is not tried again at
    // the next swap.
    auto shots = std::move(pendingShots_);
    pendingShots_.clear();
    for (auto& path : shots) WritePng(path);
  }
  SDL_GL_SwapWindow(window_);
  frameDrawn_ = false;
}

void Window::SaveScreenshot(const std::string& path) {
  if (!context_) throw std::runtime_error("no screenshot: nothing is drawn without a window");
  if (frameDrawn_) {
    WritePng(path);
  } else {
    pendingShots_.push_back(path);
  }
}

void Window::WritePng(const std::string& path) {
  MakeCurrent();
  std::vector<uint8_t> pixels(static_cast<size_t>(size_.x) * static_cast<size_t>(size_.y) * 4);
  // Framebuffer 0 is the window's own, where the finished picture is, and it stays bound
  // afterwards.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size_.x, size_.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;  // a screenshot is opaque
  // The device's rows start at the bottom; a PNG's at the top.
  stbi_flip_vertically_on_write(1);
  if (!stbi_write_png(path.c_str(), size_.x, size_.y, 4, pixels.data(), size_.x * 4)) {
    throw std::runtime_error("could not write the screenshot " + path);
  }
}

void Window::SetSize(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  if (!window_) {
    size_ = {width, height};
    return;
  }
  SDL_SetWindowSize(window_, width, height);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  // Falls back to the requested size if no drawable size is known; a later size event in
  // PollEvents corrects it.
  size_ = (w > 0 && h > 0) ? glm::ivec2(w, h) : glm::ivec2(width, height);
}

void Window::SetFullscreen(bool fullscreen) {
  fullscreen_ = fullscreen;
  if (!window_) return;
  // The desktop kind of full screen keeps the display's resolution and stretches the window to it,
  // so the size is read again below.
  SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  if (w > 0 && h > 0) size_ = {w, h};
}

void Window::SetVsync(int interval) {
  if (!context_) return;
  interval = std::clamp(interval, 0, 2);
  // A driver may refuse an interval of 2; 1 is then tried so that swaps still wait for the
  // display.
  if (SDL_GL_SetSwapInterval(interval) != 0 && interval > 0) SDL_GL_SetSwapInterval(1);
}

}  // namespace engine
