#include "server/Server.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <asio/post.hpp>

#include <functional>

#include "server/Chat.h"
#include "server/Credentials.h"
#include "server/Gate.h"
#include "server/Leaderboards.h"
#include "server/Link.h"
#include "server/Parties.h"
#include "server/Realm.h"
#include "server/Relay.h"
#include "server/Social.h"
#include "server/Store.h"

namespace borl::server {

namespace {

/// Accepts connections on one port and hands each to its owner as a link.
class Listener {
 public:
  using Handler = std::function<void(std::shared_ptr<Link>)>;

  Listener(asio::io_context& context, const asio::ip::tcp::endpoint& at, size_t maxQueuedBytes, Handler handler)
      : acceptor_(context), maxQueuedBytes_(maxQueuedBytes), handler_(std::move(handler)) {
    acceptor_.open(at.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(at);
    acceptor_.listen();
  }

  void Start() {
    acceptor_.async_accept([this](asio::error_code error, asio::ip::tcp::socket socket) {
      if (error == asio::error::operation_aborted || !acceptor_.is_open()) return;
      if (!error) {
        asio::error_code ignored;
        socket.set_option(asio::socket_base::keep_alive(true), ignored);
        handler_(std::make_shared<Link>(std::move(socket), maxQueuedBytes_));
      } else {
        spdlog::warn("accept failed: {}", error.message());
      }
      Start();
    });
  }

  void Close() {
    asio::error_code ignored;
    acceptor_.close(ignored);
  }

  asio::ip::tcp::endpoint Endpoint() const { return acceptor_.local_endpoint(); }

 private:
  asio::ip::tcp::acceptor acceptor_;
  size_t maxQueuedBytes_;
  Handler handler_;
};

}  // namespace

struct Server::Parts {
  Parts(asio::io_context& context, const ServerConfig& config)
      : store(config.database),
        keys(config.keyLifetime),
        gate(store, keys, config),
        social(gate),
        parties(gate),
        relay(gate, parties),
        chat(gate, parties),
        leaderboards(gate),
        gateListener(context, {asio::ip::make_address(config.listen), config.gatePort}, config.maxQueuedBytes,
                     [this](std::shared_ptr<Link> link) { gate.Accept(std::move(link)); }),
        realm(store, keys, config, gateListener.Endpoint().port()),
        realmListener(context, {asio::ip::make_address(config.listen), config.realmPort}, config.maxQueuedBytes,
                      [this](std::shared_ptr<Link> link) { realm.Accept(std::move(link)); }) {}

  Store store;
  GateKeys keys;
  Gate gate;
  Social social;
  Parties parties;
  Relay relay;
  Chat chat;
  Leaderboards leaderboards;
  Listener gateListener;
  Realm realm;
  Listener realmListener;
};

Server::Server(ServerConfig config) : config_(std::move(config)) {
  parts_ = std::make_unique<Parts>(context_, config_);
  parts_->gateListener.Start();
  parts_->realmListener.Start();
}

Server::~Server() = default;

asio::ip::tcp::endpoint Server::RealmEndpoint() const {
  return parts_->realmListener.Endpoint();
}

asio::ip::tcp::endpoint Server::GateEndpoint() const {
  return parts_->gateListener.Endpoint();
}

std::string Server::ReadyLine() const {
  auto realm = RealmEndpoint();
  auto gate = GateEndpoint();
  return fmt::format("realm {}:{} gate {}:{}", realm.address().to_string(), realm.port(), gate.address().to_string(),
                     gate.port());
}

void Server::Run() {
  context_.run();
}

void Server::Stop() {
  asio::post(context_, [this] {
    parts_->realmListener.Close();
    parts_->gateListener.Close();
    parts_->realm.CloseAll();
    parts_->gate.CloseAll();
  });
}

}  // namespace borl::server
