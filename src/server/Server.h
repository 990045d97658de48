// The online server in one process: the realm and the gate, each on its own port, over one store. The server's
// state lives on one logic thread, the one that calls Run(), so it needs no locks; the links' socket work runs on
// a few network threads beside it, which hand every frame to the logic thread and take every frame to send from
// it. Stop() may come from any thread and ends Run() once every link is closed.
#pragma once

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "server/ServerConfig.h"

namespace borl::server {

class Server {
 public:
  /// Opens the store and binds both ports; throws when either cannot be had.
  explicit Server(ServerConfig config);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  asio::ip::tcp::endpoint RealmEndpoint() const;
  asio::ip::tcp::endpoint GateEndpoint() const;
  /// "realm IP:PORT gate IP:PORT", the line that tells a starter the server is ready.
  std::string ReadyLine() const;

  /// Serves until Stop(), on the calling thread and the network threads.
  void Run();
  /// Stops accepting, closes every link and lets Run() return. Safe from any thread.
  void Stop();

 private:
  struct Parts;
  using WorkGuard = asio::executor_work_guard<asio::io_context::executor_type>;

  void FinishStop();

  ServerConfig config_;
  asio::io_context logic_;
  std::vector<std::unique_ptr<asio::io_context>> network_;
  std::vector<WorkGuard> networkWork_;
  std::unique_ptr<asio::steady_timer> stopTimer_;
  bool stopping_ = false;
  std::chrono::steady_clock::time_point stopStarted_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace borl::server
