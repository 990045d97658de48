/*
 * Runs the host's listening socket, its accepted connections and one UDP socket on a single socket
 * thread. Once that thread runs, calls from the main thread are posted to io, and what the sockets
 * deliver goes back through ToMain. Accept, Receive and Read each start the next operation from
 * the handler of the last. LanHost shares its LanHostState with handlers and connections, which
 * may outlive it; its destructor clears the open flag, has the sockets closed and joins the
 * thread, in that order.
 */
#include "net/lan/LanHost.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <thread>
#include <vector>

#include "net/lan/FrameStream.h"
#include "net/lan/ThreadManagerServer.h"
#include "net/server/Client.h"

namespace borl {
namespace {

// A port that the system picks for TCP may be taken for UDP; try a few before giving up.
constexpr int kPortAttempts = 20;
// The largest datagram that UDP can carry.
constexpr size_t kDatagramBytes = 65536;

LanEndpoint ToEndpoint(const asio::ip::tcp::endpoint& e) {
  return {e.address().to_string(), e.port()};
}
LanEndpoint ToEndpoint(const asio::ip::udp::endpoint& e) {
  return {e.address().to_string(), e.port()};
}

}  // namespace

class AsioConnection;

struct LanHostState : std::enable_shared_from_this<LanHostState> {
  // Declared first so that it is destroyed last: every socket below belongs to it.
  asio::io_context io;
  // Keeps io.run() from returning while no operation is pending; the destructor resets it so that
  // the thread can end.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  asio::ip::tcp::acceptor acceptor{io};
  asio::ip::udp::socket udp{io};
  // Filled in together with udpBuffer by the receive in progress; one pair is enough because only
  // one receive runs at a time.
  asio::ip::udp::endpoint udpSender;
  std::vector<uint8_t> udpBuffer = std::vector<uint8_t>(kDatagramBytes);
  std::vector<std::weak_ptr<AsioConnection>> connections;  // socket thread only
  LanHostEvents events;
  // Main thread only: false once the host is gone, so queued events are ignored.
  std::shared_ptr<bool> open = std::make_shared<bool>(true);
  std::thread thread;

  /// Runs `event` on the main thread unless the host has been destroyed by then.
  void ToMain(std::function<void()> event) {
    // The action holds its own share of the flag, which can thus be read after the state is gone;
    // the raw pointers inside event are used only once it has proved true.
    ThreadManagerServer::ExecuteOnMainThread([open = open, event = std::move(event)] {
      if (*open) event();
    });
  }
  void Log(std::string line) {
    ToMain([this, line = std::move(line)] {
      if (events.log) events.log(line);
    });
  }

  void Accept();
  void Receive();
};

// One accepted socket. Its pending handlers hold shared pointers to it, so it lives at least until
// the last of them has run. writes_, stream_ and closed_ are touched on the socket thread alone
// and need no lock.
class AsioConnection : public LanConnection, public std::enable_shared_from_this<AsioConnection> {
 public:
  AsioConnection(std::shared_ptr<LanHostState> host, asio::ip::tcp::socket socket)
      : host_(std::move(host)), socket_(std::move(socket)) {
    // With an error code these calls do not throw when the peer has already gone. no_delay sends
    // small frames at once instead of collecting them.
    asio::error_code ec;
    remote_ = ToEndpoint(socket_.remote_endpoint(ec));
    socket_.set_option(asio::socket_base::receive_buffer_size(Client::dataBufferSize), ec);
    socket_.set_option(asio::socket_base::send_buffer_size(Client::dataBufferSize), ec);
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
  }

  void StartReading(int32_t slot) override {
    asio::post(host_->io, [self = shared_from_this(), slot] {
      self->slotForLogs_ = slot;
      self->Read();
    });
  }

  void Send(Packet::Bytes frame) override {
    asio::post(host_->io, [self = shared_from_this(), frame = std::move(frame)]() mutable {
      if (self->closed_) return;
      self->writes_.push_back(std::move(frame));
      // A size of 1 means no write was running. With more queued, the running write's handler
      // takes the next one; two async_write calls at once could mix the bytes of two frames.
      if (self->writes_.size() == 1) self->WriteNext();
    });
  }

  void Close() override {
    asio::post(host_->io, [self = shared_from_this()] { self->Shut(); });
  }

  const LanEndpoint& Remote() const override { return remote_; }

  /// Socket thread only.
  void Shut() {
    if (closed_) return;
    closed_ = true;
    writes_.clear();
    asio::error_code ec;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    socket_.close(ec);
  }

 private:
  void Read() {
    if (closed_) return;
    socket_.async_read_some(asio::buffer(readBuffer_),
                            [self = shared_from_this()](asio::error_code ec, size_t n) { self->OnRead(ec, n); });
  }

  void OnRead(asio::error_code ec, size_t n) {
    // Closing the socket makes the pending read finish with an error; stopping here keeps a close
    // from this side from being reported as a loss.
    if (closed_) return;
    if (ec || n == 0) {
      bool orderly = !ec || ec == asio::error::eof;
      Lost(orderly ? std::string() : "Error receiving TCP data: " + ec.message());
      return;
    }
    auto frames = stream_.Append(std::span<const uint8_t>(readBuffer_.data(), n));
    for (auto& frame : frames) {
      host_->ToMain([host = host_.get(), self = shared_from_this(), frame = std::move(frame)]() mutable {
        if (host->events.frame) host->events.frame(self, std::move(frame));
      });
    }
    // Frames cut before the bad length were queued above, so the game gets them before the loss.
    if (stream_.Broken()) {
      Lost(fmt::format("Closing {}: a frame length of {} bytes", remote_.Text(), stream_.BadLength()));
      return;
    }
    Read();
  }

  void WriteNext() {
    // The asio buffer only refers to the bytes, so the frame stays at the front of writes_ until
    // it has been written.
    asio::async_write(socket_, asio::buffer(writes_.front()), [self = shared_from_this()](asio::error_code ec, size_t) {
      if (self->closed_) return;
      if (ec) {
        self->host_->Log(fmt::format("Error sending data to player {} via TCP: {}", self->slotForLogs_, ec.message()));
        self->writes_.clear();
        return;
      }
      self->writes_.pop_front();
      if (!self->writes_.empty()) self->WriteNext();
    });
  }

  void Lost(std::string error) {
    Shut();
    host_->ToMain([host = host_.get(), self = shared_from_this(), error = std::move(error)] {
      if (host->events.lost) host->events.lost(self, error);
    });
  }

  std::shared_ptr<LanHostState> host_;
  asio::ip::tcp::socket socket_;
  LanEndpoint remote_;
  FrameStream stream_;
  std::array<uint8_t, Client::dataBufferSize> readBuffer_{};
  std::deque<Packet::Bytes> writes_;
  int32_t slotForLogs_ = 0;
  bool closed_ = false;
};

void LanHostState::Accept() {
  acceptor.async_accept([self = shared_from_this()](asio::error_code ec, asio::ip::tcp::socket socket) {
    if (!self->acceptor.is_open()) return;
    if (!ec) {
      auto connection = std::make_shared<AsioConnection>(self, std::move(socket));
      std::erase_if(self->connections, [](auto& c) { return c.expired(); });
      self->connections.push_back(connection);
      self->ToMain([host = self.get(), connection] {
        if (host->events.accepted) host->events.accepted(connection);
      });
    }
    self->Accept();
  });
}

void LanHostState::Receive() {
  udp.async_receive_from(
      asio::buffer(udpBuffer), udpSender, [self = shared_from_this()](asio::error_code ec, size_t n) {
        if (!self->udp.is_open()) return;
        if (ec) {
          self->Log("Catching error receiving UDP data: " + ec.message());
        } else {
          // Copied before the next Receive, which overwrites udpBuffer and udpSender.
          Packet::Bytes datagram(self->udpBuffer.begin(), self->udpBuffer.begin() + static_cast<std::ptrdiff_t>(n));
          self->ToMain(
              [host = self.get(), sender = ToEndpoint(self->udpSender), datagram = std::move(datagram)]() mutable {
                if (host->events.datagram) host->events.datagram(std::move(sender), std::move(datagram));
              });
        }
        self->Receive();
      });
}

LanHost::LanHost(const std::string& address, int port, LanHostEvents events)
    : state_(std::make_shared<LanHostState>()) {
  state_->events = std::move(events);
  auto ip = asio::ip::make_address(address);
  asio::error_code ec;
  // With port 0 the system picks the TCP port, say 50000, and UDP must get the same number; if
  // that is taken, a new acceptor asks again. A fixed port fails at once, since another try would
  // ask for the same number.
  for (int attempt = 0; attempt < kPortAttempts; ++attempt) {
    state_->acceptor = asio::ip::tcp::acceptor(state_->io);
    state_->acceptor.open(ip.is_v4() ? asio::ip::tcp::v4() : asio::ip::tcp::v6());
    state_->acceptor.set_option(asio::socket_base::reuse_address(true));
    state_->acceptor.bind({ip, static_cast<uint16_t>(port)}, ec);
    if (ec) throw std::runtime_error(fmt::format("cannot listen on {}:{}: {}", address, port, ec.message()));
    auto bound = state_->acceptor.local_endpoint().port();
    state_->udp = asio::ip::udp::socket(state_->io);
    state_->udp.open(ip.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6());
    state_->udp.bind({ip, bound}, ec);
    if (!ec) {
      port_ = bound;
      break;
    }
    if (port != 0) throw std::runtime_error(fmt::format("cannot bind UDP {}:{}: {}", address, port, ec.message()));
  }
  if (port_ == 0) throw std::runtime_error("no port free for both TCP and UDP");
  state_->acceptor.listen();
  state_->Accept();
  state_->Receive();
  state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

LanHost::~LanHost() {
  *state_->open = false;
  // Queued for the socket thread, which owns the sockets by now. Their pending handlers then
  // finish and start nothing new, so with the work guard gone run() returns and the join can
  // complete.
  asio::post(state_->io, [state = state_.get()] {
    asio::error_code ec;
    state->acceptor.close(ec);
    state->udp.close(ec);
    for (auto& weak : state->connections) {
      if (auto connection = weak.lock()) connection->Shut();
    }
  });
  state_->work.reset();
  state_->thread.join();
}

void LanHost::SendTo(const LanEndpoint& endPoint, Packet::Bytes datagram) {
  asio::error_code ec;
  asio::ip::udp::endpoint target(asio::ip::make_address(endPoint.address, ec), endPoint.port);
  if (ec) return;
  // Shared so that the bytes live until the send has finished; asio keeps only a reference to
  // them.
  auto payload = std::make_shared<Packet::Bytes>(std::move(datagram));
  asio::post(state_->io, [state = state_, target, payload, text = endPoint.Text()] {
    state->udp.async_send_to(asio::buffer(*payload), target, [state, payload, text](asio::error_code ec, size_t) {
      if (ec) state->Log(fmt::format("Error sending data to {} via UDP: {}.", text, ec.message()));
    });
  });
}

}  // namespace borl
