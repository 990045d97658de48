// borl-server: the realm, gate and relay that players meet through. The login password comes from
// BORL_PASSWORD; the one line on standard output tells where the server listens once it is ready, and the log goes
// to standard error. SIGINT or SIGTERM stops it cleanly.
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <CLI/CLI.hpp>
#include <asio/signal_set.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "server/Server.h"

namespace {

constexpr const char* kDatabaseFile = "server.db";

/// The game's data folder: $XDG_DATA_HOME/borl when that is an absolute path, else ~/.local/share/borl.
std::filesystem::path DataFolder() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && std::filesystem::path(xdg).is_absolute()) return std::filesystem::path(xdg) / "borl";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "borl";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"borl-server: the online server that players of Borl meet through"};
  borl::server::ServerConfig config;
  std::string database;
  app.add_option("--db", database, "the store's file (default: server.db in the game's data folder)");
  app.add_option("--listen", config.listen, "the address to listen on; 0.0.0.0 for every network")
      ->capture_default_str();
  app.add_option("--advertise", config.advertise,
                 "the address that clients are told to reach the gate on (default: the one they reached the realm on)");
  app.add_option("--realm-port", config.realmPort, "the realm's port, 0 to let the system choose")
      ->capture_default_str();
  app.add_option("--gate-port", config.gatePort, "the gate's port, 0 to let the system choose")->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  const char* password = std::getenv("BORL_PASSWORD");
  if (password == nullptr || *password == '\0') {
    std::fprintf(stderr, "borl-server: set BORL_PASSWORD to the login password that the players' games use\n");
    return 1;
  }
  config.password = password;
  config.database = database.empty() ? DataFolder() / kDatabaseFile : std::filesystem::path(database);

  spdlog::set_default_logger(spdlog::stderr_color_mt("borl-server"));
  try {
    borl::server::Server server(config);
    asio::io_context signals;
    asio::signal_set stop(signals, SIGINT, SIGTERM);
    stop.async_wait([&server](const asio::error_code& error, int) {
      if (!error) server.Stop();
    });
    std::thread waiter([&signals] { signals.run(); });
    std::printf("%s\n", server.ReadyLine().c_str());
    std::fflush(stdout);
    server.Run();
    signals.stop();
    waiter.join();
    spdlog::info("stopped");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "borl-server: %s\n", error.what());
    return 1;
  }
  return 0;
}
