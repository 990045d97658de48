// The online server in one process: the realm and the gate, each on its own port, over one store. Everything
// runs on the thread that calls Run(), so the server's state needs no locks; Stop() may come from any thread
// and ends Run() once every link is closed.
#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <memory>
#include <string>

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

  /// Serves until Stop().
  void Run();
  /// Stops accepting, closes every link and lets Run() return. Safe from any thread and from a signal handler's
  /// completion.
  void Stop();

 private:
  struct Parts;
  ServerConfig config_;
  asio::io_context context_;
  std::unique_ptr<Parts> parts_;
};

}  // namespace borl::server
