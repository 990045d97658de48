#include <CLI/CLI.hpp>

#include <cstdio>

#include "engine/scene/Runtime.h"
#include "engine/system/DataFolder.h"
#include "engine/system/Log.h"
#include "engine/system/StartupError.h"

int main(int argc, char** argv) {
  CLI::App app{"Borl: survive the island together"};
  std::string dataDir;
  std::string logLevel = "info";
  app.add_option("--data-dir", dataDir,
                 "folder for the store, the log and the settings (default: the XDG data folder)");
  app.add_option("--log-level", logLevel, "debug, info, warn or error")
      ->check(CLI::IsMember({"debug", "info", "warn", "error"}));
  CLI11_PARSE(app, argc, argv);
  try {
    engine::log::SetLevel(engine::log::ParseLevel(logLevel));
    engine::Runtime runtime;
    auto& folder = runtime.Service<engine::DataFolder>();
    folder.Open(dataDir.empty() ? engine::DataFolder::DefaultPath() : std::filesystem::path(dataDir));
    engine::log::OpenLogFile(folder.Path().string());
    engine::log::Info("data folder {}", folder.Path().string());
    engine::log::Console("borl: no window yet");
  } catch (const engine::StartupError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  engine::log::CloseLogFile();
  return 0;
}
