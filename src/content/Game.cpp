#include "content/Game.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "content/Scenes.h"
#include "engine/assets/AssetPaths.h"
#include "engine/audio/SoundDevice.h"
#include "engine/audio/SoundLibrary.h"
#include "engine/scene/FramePacing.h"
#include "engine/system/DataFolder.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Fonts.h"
#include "standins/StandInPhone.h"

namespace borl {

bool ParseWindowSize(const std::string& text, int& width, int& height) {
  int w = 0;
  int h = 0;
  char rest = 0;
  if (std::sscanf(text.c_str(), "%dx%d%c", &w, &h, &rest) != 2 || w <= 0 || h <= 0) return false;
  width = w;
  height = h;
  return true;
}

GameOptions WithLaunchSettings(GameOptions options) {
  const auto& config = engine::LaunchConfig::Get();
  if (options.scene.empty()) options.scene = config.String("scene");
  if (auto size = config.Find("window"); size && !ParseWindowSize(*size, options.window.width, options.window.height)) {
    engine::log::Warn("the window size \"{}\" is not WxH; the window keeps {}x{}", *size, options.window.width,
                      options.window.height);
  }
  options.window.fullscreen = config.Bool("fullscreen", options.window.fullscreen);
  if (auto level = config.Find("log-level")) {
    try {
      engine::log::SetLevel(engine::log::ParseLevel(*level));
    } catch (const std::invalid_argument&) {
      engine::log::Warn("the log level \"{}\" is none of debug, info, warn and error; it stays as it was", *level);
    }
  }
  return options;
}

Game::Game(const GameOptions& given) : runtime_(std::make_unique<engine::Runtime>()) {
  auto& folder = runtime_->Service<engine::DataFolder>();
  folder.Open(given.dataDir.empty() ? engine::DataFolder::DefaultPath() : given.dataDir);
  engine::log::OpenLogFile(folder.Path().string());
  engine::log::Info("data folder {}", folder.Path().string());
  engine::LaunchConfig::Get().LoadFile((folder.Path() / "borl.toml").string());
  const GameOptions options = WithLaunchSettings(given);
  // Opened before anything reads it, so that a damaged store is set aside, and the player told, at the start.
  if (auto& store = runtime_->Service<engine::KeyValueStore>(); store.StartedFresh()) {
    engine::log::Console("borl: the saved data was damaged; it is kept as {} and the game starts with new data",
                         store.DamagedCopy().string());
  }

  window_ = &engine::Window::Create(options.window);
  // Found now, not at the first text: without the font the game cannot show a word, so it does not start.
  engine::ui::Fonts::Get();
  // On the desktop the stand-ins play the phone's side of the app.
  runtime_->Service<engine::PhoneBridge>().Register(std::make_shared<standins::StandInPhone>());

  auto& sounds = engine::SoundLibrary::Get();
  sounds.Load(engine::assets::AssetPaths::Root());
  if (options.sound) {
    // Without a sound device the game runs silent; long music renders on a worker, not at start-up.
    engine::SoundDevice::Get().Open();
    sounds.RenderInBackground();
  }

  RegisterScenes(*runtime_);
  if (runtime_->SceneCount() == 0) throw std::runtime_error("borl: the game has no scenes");
  if (options.scene.empty()) {
    runtime_->LoadScene(0);
  } else {
    runtime_->LoadScene(options.scene);
  }
  // The first frame builds the scene; it takes no time on the game's clock.
  Frame(0.0f);
}

Game::~Game() {
  runtime_.reset();
  engine::log::CloseLogFile();
}

bool Game::Running() const {
  return !runtime_->QuitRequested() && !window_->CloseRequested();
}

void Game::Frame(float seconds) {
  window_->PollEvents();
  runtime_->Frame(seconds);
  window_->SwapBuffers();
}

void Game::RunUntilQuit() {
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (Running()) {
    auto now = Clock::now();
    float seconds = std::chrono::duration<float>(now - last).count();
    last = now;
    Frame(seconds);
    runtime_->Service<engine::FramePacing>().WaitAfterFrame(last);
  }
}

}  // namespace borl
