/*
 * Builds the whole server and runs it: one logic context, on which connections are accepted, and a
 * set of network contexts, each with its own thread, for the links' socket work. Construction
 * binds both ports and queues the first accepts; nothing is served until Run() drives the
 * contexts. Stop() closes the listeners and links on the logic context, then polls until the links
 * have gone, after which Run() joins the network threads and returns.
 */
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
  using Network = std::vector<asio::io_context*>;

  /// Accepts on `context`; the new links' socket work goes round the `network` contexts in turn.
  Listener(asio::io_context& context, const asio::ip::tcp::endpoint& at, size_t maxQueuedBytes, Network network,
           Handler handler)
      : acceptor_(context),
        maxQueuedBytes_(maxQueuedBytes),
        network_(std::move(network)),
        handler_(std::move(handler)) {
    // Bound here, not in Start(), so the port can be read right after construction; these
    // overloads throw, so a failure aborts the construction.
    acceptor_.open(at.protocol());
    acceptor_.set_option(asio::ip::tcp::acceptor::reuse_address(true));
    acceptor_.bind(at);
    acceptor_.listen();
  }

  void Start() {
    asio::io_context& next = *network_[next_];
    next_ = (next_ + 1) % network_.size();
    // The new socket belongs to `next`, but this handler runs on the acceptor's context, so owners
    // get their links on the logic thread. With three network contexts the accepts go 0, 1, 2, 0.
    acceptor_.async_accept(next, [this](asio::error_code error, asio::ip::tcp::socket socket) {
      // An accept can complete just before Close() and have its handler run after it; the open
      // check drops that socket.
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
  Network network_;
  size_t next_ = 0;
  Handler handler_;
};

constexpr auto kStopPoll = std::chrono::milliseconds(5);
constexpr auto kStopPatience = std::chrono::seconds(3);

}  // namespace

struct Server::Parts {
  Parts(asio::io_context& context, const ServerConfig& config, const Listener::Network& network)
      : store(config.database),
        keys(config.keyLifetime),
        gate(context, store, keys, config),
        social(gate),
        parties(gate),
        relay(gate, parties),
        chat(gate, parties),
        leaderboards(gate),
        gateListener(context, {asio::ip::make_address(config.listen), config.gatePort}, config.maxQueuedBytes, network,
                     [this](std::shared_ptr<Link> link) { gate.Accept(std::move(link)); }),
        realm(context, store, keys, config, gateListener.Endpoint().port()),
        realmListener(context, {asio::ip::make_address(config.listen), config.realmPort}, config.maxQueuedBytes,
                      network, [this](std::shared_ptr<Link> link) { realm.Accept(std::move(link)); }) {}

  // Members are built in this order and destroyed in reverse, so the store and keys outlast what
  // refers to them. The gate listener must precede the realm, which is given its bound port: with
  // a configured port of 0 the system picks one, and clients are told the real one.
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
  // Zero or a negative count still makes one context: the listeners take turns by a remainder,
  // which needs a non-empty list.
  for (int i = 0; i < std::max(config_.networkThreads, 1); ++i) {
    network_.push_back(std::make_unique<asio::io_context>(1));
    // Without a guard, run() would return at once while no link has work yet.
    networkWork_.push_back(asio::make_work_guard(*network_.back()));
  }
  Listener::Network network;
  for (auto& context : network_) network.push_back(context.get());
  parts_ = std::make_unique<Parts>(logic_, config_, network);
  parts_->gateListener.Start();
  parts_->realmListener.Start();
}

Server::~Server() {
  // Links hold sockets of the network contexts: they go first.
  parts_.reset();
}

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
  std::vector<std::thread> threads;
  for (auto& context : network_) threads.emplace_back([&context] { context->run(); });
  logic_.run();
  networkWork_.clear();
  for (auto& thread : threads) thread.join();
}

void Server::Stop() {
  // Posting keeps the flag, the timer and the link counts on the logic thread, whoever calls; a
  // second call finds the flag set and does nothing.
  asio::post(logic_, [this] {
    if (stopping_) return;
    stopping_ = true;
    // Listeners go first, so that no link arrives after CloseAll() has gone through the tables.
    parts_->realmListener.Close();
    parts_->gateListener.Close();
    parts_->realm.CloseAll();
    parts_->gate.CloseAll();
    stopTimer_ = std::make_unique<asio::steady_timer>(logic_);
    stopStarted_ = std::chrono::steady_clock::now();
    FinishStop();
  });
}

void Server::FinishStop() {
  // Each closed link tells the logic thread, which ends its session; once all have, nothing is left to run.
  if (parts_->realm.OpenLinks() + parts_->gate.OpenLinks() == 0) {
    networkWork_.clear();
    return;
  }
  // The wait is polled about every 5 ms for some 3 s. Past that the contexts are stopped outright,
  // with pending handlers left unrun, so that one stuck link cannot hold up Run().
  if (std::chrono::steady_clock::now() - stopStarted_ > kStopPatience) {
    spdlog::warn("{} links did not close in time; stopping without them",
                 parts_->realm.OpenLinks() + parts_->gate.OpenLinks());
    networkWork_.clear();
    for (auto& context : network_) context->stop();
    logic_.stop();
    return;
  }
  stopTimer_->expires_after(kStopPoll);
  stopTimer_->async_wait([this](asio::error_code error) {
    if (!error) FinishStop();
  });
}

}  // namespace borl::server
