// borl: the game. Options come from the command line and, for any key not given there, from borl.toml in the
// data folder.
#include <CLI/CLI.hpp>

#include <cstdio>

#include "content/Game.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "engine/system/StartupError.h"

int main(int argc, char** argv) {
  CLI::App app{"Borl: survive the island together"};
  std::string dataDir;
  std::string logLevel = "info";
  std::string realm;
  std::string window = "1280x720";
  std::string scene;
  bool fullscreen = false;
  app.add_option("--data-dir", dataDir, "folder for the store, the log and borl.toml (default: the XDG data folder)");
  app.add_option("--realm", realm, "the online server's realm address, IP:PORT (default: play offline)");
  app.add_option("--window", window, "window size, WxH")->capture_default_str();
  app.add_flag("--fullscreen", fullscreen, "start in full screen");
  app.add_option("--scene", scene, "start in this scene instead of the first");
  app.add_option("--log-level", logLevel, "debug, info, warn or error")
      ->check(CLI::IsMember({"debug", "info", "warn", "error"}));
  CLI11_PARSE(app, argc, argv);

  borl::GameOptions options;
  options.dataDir = dataDir;
  if (!borl::ParseWindowSize(window, options.window.width, options.window.height)) {
    std::fprintf(stderr, "borl: --window wants WxH, for example 1280x720\n");
    return 2;
  }
  // What the command line gives wins over borl.toml, which the game reads once it knows the data folder.
  auto& config = engine::LaunchConfig::Get();
  if (!realm.empty()) config.Set("realm", realm);
  if (!scene.empty()) config.Set("scene", scene);
  if (app.count("--window") > 0) config.Set("window", window);
  if (fullscreen) config.Set("fullscreen", "true");
  if (app.count("--log-level") > 0) config.Set("log-level", logLevel);

  try {
    engine::log::SetLevel(engine::log::ParseLevel(logLevel));
    borl::Game game(options);
    engine::log::Console("borl: started");
    game.RunUntilQuit();
  } catch (const engine::StartupError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "borl: %s\n", e.what());
    return 1;
  }
  return 0;
}
