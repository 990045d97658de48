/*
 * Runs borl-server as a child process and learns its addresses from the first line it prints. The
 * constructor and Restart both go through Start, which differs only in the ports asked for. The
 * addresses and the folder outlive the process, so Restart also works after Kill or Stop.
 */
#include "support/ServerProcess.h"

#include <signal.h>

#include <regex>
#include <stdexcept>
#include <utility>
#include <vector>

namespace borl::test {
namespace {

constexpr const char* kStoreFile = "server.db";

std::string PortOf(const std::string& endpoint) {
  return endpoint.substr(endpoint.rfind(':') + 1);
}

}  // namespace

std::filesystem::path ServerProcess::StoreFile() const {
  return folder_ / kStoreFile;
}

ServerProcess::ServerProcess(std::filesystem::path folder, std::chrono::milliseconds ready)
    : folder_(std::move(folder)), ready_(ready) {
  // Port 0 lets the system pick a free port for each listener.
  Start("0", "0");
}

void ServerProcess::Start(const std::string& realmPort, const std::string& gatePort) {
  std::filesystem::create_directories(folder_);
  process_ = std::make_unique<ChildProcess>(
      "borl-server",
      std::vector<std::string>{"--db", (folder_ / kStoreFile).string(), "--listen", "127.0.0.1", "--realm-port",
                               realmPort, "--gate-port", gatePort},
      std::vector<std::pair<std::string, std::string>>{{"BORL_PASSWORD", kPassword}});
  std::optional<std::string> line = process_->ReadLine(ready_);
  std::smatch match;
  if (!line || !std::regex_match(*line, match, std::regex(R"(realm (\S+) gate (\S+))"))) {
    throw std::runtime_error("borl-server never said where it listens");
  }
  realm_ = match[1].str();
  gate_ = match[2].str();
}

bool ServerProcess::Running() {
  return process_ && process_->Running();
}

std::optional<int> ServerProcess::Stop(std::chrono::milliseconds wait) {
  if (!process_) return std::nullopt;
  process_->Signal(SIGTERM);
  std::optional<int> status = process_->Wait(wait);
  process_.reset();
  return status;
}

void ServerProcess::Kill() {
  process_.reset();
}

void ServerProcess::Restart() {
  // The old process has to go first, since it holds the ports and the store that the new one takes
  // over.
  process_.reset();
  Start(PortOf(realm_), PortOf(gate_));
}

}  // namespace borl::test
