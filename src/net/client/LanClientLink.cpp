/*
 * Runs the LAN client's TCP and UDP traffic as asynchronous asio operations on one thread. The
 * link's public methods post their work to that thread, so the sockets, the write queue and the
 * flags need no lock; only the two atomics are read directly from outside. A successful connect
 * starts the read loop and sends waiting frames, and binding UDP starts the receive loop. Whatever
 * arrives is queued for the main thread. Shutting down sets one flag that the completion handlers
 * check before they go on.
 */
#include "net/client/LanClientLink.h"

#include <asio.hpp>
#include <deque>
#include <thread>
#include <vector>

#include "net/client/ThreadManagerClient.h"
#include "net/lan/FrameStream.h"

namespace borl {
namespace {

// The largest datagram that UDP can carry.
constexpr size_t kDatagramBytes = 65536;
// A datagram this short holds no length prefix: the host never sends one.
constexpr size_t kShortestDatagram = 4;
// How long the last frames may take to leave once the link is finished.
constexpr std::chrono::milliseconds kFinishWait{1000};

}  // namespace

// Pending handlers hold a shared pointer to this state, so it outlives each operation that uses
// its buffers.
struct LanClientState : std::enable_shared_from_this<LanClientState> {
  // Declared first so that it is destroyed last: every socket below belongs to it.
  asio::io_context io;
  // Keeps io.run() from returning while nothing is pending, for example after a failed connect.
  // The link's destructor releases it.
  asio::executor_work_guard<asio::io_context::executor_type> work{io.get_executor()};
  asio::ip::tcp::socket tcp{io};
  asio::ip::udp::socket udp{io};
  asio::ip::address hostAddress;
  uint16_t hostPort = 0;
  asio::ip::udp::endpoint udpSender;
  std::vector<uint8_t> readBuffer;
  std::vector<uint8_t> udpBuffer = std::vector<uint8_t>(kDatagramBytes);
  FrameStream stream;
  // The front frame is the one being written, and asio reads its bytes in place. Appending to a
  // deque does not move the elements already there, so frames can be queued during a write.
  std::deque<Packet::Bytes> writes;
  bool closed = false;
  bool finishing = false;
  asio::steady_timer finishTimer{io};
  LanClientEvents events;
  std::shared_ptr<std::atomic<bool>> connected;
  std::shared_ptr<std::atomic<int>> localPort;
  // Main thread only: false once the link is gone, so queued events are ignored.
  std::shared_ptr<bool> open = std::make_shared<bool>(true);
  std::thread thread;

  /// Runs `event` on the main thread unless the link has been destroyed by then.
  void ToMain(std::function<void()> event) {
    // Captures the shared flag rather than the state, so the queued call can still test it after
    // the state is gone.
    ThreadManagerClient::ExecuteOnMainThread([open = open, event = std::move(event)] {
      if (*open) event();
    });
  }
  // The events are copied into each queued call: a call may end the link, and with it this state.
  void Log(std::string line) {
    ToMain([call = events.log, line = std::move(line)] {
      if (call) call(line);
    });
  }
  // An empty reason stands for an orderly close by the host.
  void Lost(std::string why) {
    Shut();
    ToMain([call = events.lost, why = std::move(why)] {
      if (call) call(why);
    });
  }

  /// Closes once the frames queued so far have left, or after kFinishWait at the latest.
  void Finish() {
    if (closed) return;
    // Without a connection the waiting frames cannot leave, so they are dropped at once instead of
    // waiting for the timer.
    if (writes.empty() || !connected->load()) {
      Shut();
      return;
    }
    finishing = true;
    finishTimer.expires_after(kFinishWait);
    // An error here means that Shut cancelled the timer, so there is nothing left to close.
    finishTimer.async_wait([self = shared_from_this()](asio::error_code ec) {
      if (!ec) self->Shut();
    });
  }

  /// Socket thread only.
  void Shut() {
    if (closed) return;
    // Set before the sockets close: their aborted operations complete later, see the flag and stop
    // without reporting a second loss.
    closed = true;
    connected->store(false);
    writes.clear();
    // Errors are ignored because either socket may never have been opened or connected.
    asio::error_code ec;
    finishTimer.cancel();
    tcp.shutdown(asio::ip::tcp::socket::shutdown_both, ec);
    tcp.close(ec);
    udp.close(ec);
  }

  void Connect() {
    tcp.async_connect({hostAddress, hostPort}, [self = shared_from_this()](asio::error_code ec) {
      if (self->closed) return;
      if (ec) {
        // No retry: the player connects again from the panel.
        self->Log("Could not connect to the LAN host: " + ec.message());
        return;
      }
      asio::error_code optionError;
      auto size = static_cast<int>(self->readBuffer.size());
      self->tcp.set_option(asio::socket_base::receive_buffer_size(size), optionError);
      self->tcp.set_option(asio::socket_base::send_buffer_size(size), optionError);
      // Turns off Nagle's algorithm, so small packets are not held back to be merged.
      self->tcp.set_option(asio::ip::tcp::no_delay(true), optionError);
      // Stored before the connected flag, so a caller that sees Connected() as true also gets the
      // real port.
      self->localPort->store(self->tcp.local_endpoint(optionError).port());
      self->connected->store(true);
      self->Read();
      if (!self->writes.empty()) self->WriteNext();
    });
  }

  void Read() {
    tcp.async_read_some(asio::buffer(readBuffer), [self = shared_from_this()](asio::error_code ec, size_t n) {
      if (self->closed) return;
      if (ec || n == 0) {
        self->Lost(ec && ec != asio::error::eof ? "Error receiving TCP data: " + ec.message() : std::string());
        return;
      }
      if (self->events.reads) *self->events.reads += 1;
      // One read may end inside a frame or hold several; the stream keeps the unfinished rest for
      // the next read.
      auto frames = self->stream.Append(std::span<const uint8_t>(self->readBuffer.data(), n));
      for (auto& frame : frames) {
        self->ToMain([call = self->events.frame, frame = std::move(frame)]() mutable {
          if (call) call(std::move(frame));
        });
      }
      // Frames returned by this Append are already queued, so the game gets them before the loss.
      if (self->stream.Broken()) {
        self->Lost("Closing the link: the host announced a frame of " + std::to_string(self->stream.BadLength()) +
                   " bytes");
        return;
      }
      self->Read();
    });
  }

  // One write runs at a time, each starting the next, because overlapping writes on a stream could
  // mix their bytes.
  void WriteNext() {
    asio::async_write(tcp, asio::buffer(writes.front()), [self = shared_from_this()](asio::error_code ec, size_t) {
      if (self->closed) return;
      // Drops the queued frames but leaves the link open. If a Finish is waiting, its timer closes
      // the link.
      if (ec) {
        self->Log("Error sending data to server via TCP: " + ec.message());
        self->writes.clear();
        return;
      }
      self->writes.pop_front();
      if (!self->writes.empty()) {
        self->WriteNext();
      } else if (self->finishing) {
        self->Shut();
      }
    });
  }

  void Receive() {
    udp.async_receive_from(
        asio::buffer(udpBuffer), udpSender, [self = shared_from_this()](asio::error_code ec, size_t n) {
          if (self->closed || !self->udp.is_open()) return;
          // On a connected UDP socket, an earlier send to a closed port can surface here as an
          // error, so it is logged and receiving goes on.
          if (ec) {
            self->Log("Error receiving UDP data: " + ec.message());
          } else if (n < kShortestDatagram) {
            // Three bytes end the link; four are passed on.
            self->Log("UDP failed due to packets being split, in Client class");
            self->Lost("a datagram of " + std::to_string(n) + " bytes");
            return;
          } else {
            if (self->events.reads) *self->events.reads += 1;
            // Copied because the next receive reuses the buffer. The length prefix is still in it,
            // unlike in a TCP frame.
            Packet::Bytes datagram(self->udpBuffer.begin(), self->udpBuffer.begin() + static_cast<std::ptrdiff_t>(n));
            self->ToMain([call = self->events.datagram, datagram = std::move(datagram)]() mutable {
              if (call) call(std::move(datagram));
            });
          }
          self->Receive();
        });
  }
};

LanClientLink::LanClientLink(const std::string& address, int port, size_t bufferSize, LanClientEvents events)
    : state_(std::make_shared<LanClientState>()),
      connected_(std::make_shared<std::atomic<bool>>(false)),
      localPort_(std::make_shared<std::atomic<int>>(0)) {
  asio::error_code ec;
  state_->hostAddress = asio::ip::make_address(address, ec);
  // Both checks throw before the thread starts. The destructor does not run for a constructor that
  // throws, so a running thread would never be joined.
  if (ec) throw std::invalid_argument("not an IP address: " + address);
  if (port < 1 || port > UINT16_MAX) throw std::invalid_argument("not a port: " + std::to_string(port));
  state_->hostPort = static_cast<uint16_t>(port);
  state_->readBuffer.resize(bufferSize);
  state_->events = std::move(events);
  state_->connected = connected_;
  state_->localPort = localPort_;
  ThreadManagerClient::Ensure();
  // Runs on the caller's thread, which is fine only because the socket thread does not exist yet.
  state_->Connect();
  state_->thread = std::thread([state = state_.get()] { state->io.run(); });
}

void LanClientLink::Finish() {
  asio::post(state_->io, [state = state_] { state->Finish(); });
}

LanClientLink::~LanClientLink() {
  *state_->open = false;
  // Frames queued before a Finish still leave; anything else is dropped.
  asio::post(state_->io, [state = state_.get()] {
    // When a Finish is under way, the join below can block for up to about kFinishWait.
    if (!state->finishing) state->Shut();
  });
  // Released after the post above, so run() still has that handler to execute and returns once the
  // pending work is done. The destructor must not run on the socket thread, which cannot join
  // itself.
  state_->work.reset();
  state_->thread.join();
}

void LanClientLink::SendTcp(Packet::Bytes frame) {
  asio::post(state_->io, [state = state_, frame = std::move(frame)]() mutable {
    if (state->closed || state->finishing) return;
    // A size of 1 means no write is in progress, so this frame starts one. A second frame makes it
    // 2 and waits for WriteNext to reach it.
    state->writes.push_back(std::move(frame));
    // Before the connection is made the frames wait; the connect sends them.
    if (state->writes.size() == 1 && state->connected->load()) state->WriteNext();
  });
}

void LanClientLink::BindUdp(int localPort) {
  asio::post(state_->io, [state = state_, localPort] {
    if (state->closed) return;
    asio::error_code ec;
    auto protocol = state->hostAddress.is_v4() ? asio::ip::udp::v4() : asio::ip::udp::v6();
    // Allows a second call to move to another port; closing a socket that was never opened does no
    // harm.
    state->udp.close(ec);
    state->udp.open(protocol, ec);
    if (!ec) state->udp.bind({protocol, static_cast<uint16_t>(localPort)}, ec);
    // Connecting a UDP socket sends nothing. It fixes the peer, so sends need no address and
    // datagrams from other senders are not delivered.
    if (!ec) state->udp.connect({state->hostAddress, state->hostPort}, ec);
    if (ec) {
      state->Log("Could not open the UDP socket: " + ec.message());
      state->udp.close(ec);
      return;
    }
    state->Receive();
  });
}

void LanClientLink::SendUdp(Packet::Bytes datagram) {
  // Shared with the completion handler so the bytes live until the send ends. Datagrams are
  // independent, so they need no queue like the TCP frames.
  auto payload = std::make_shared<Packet::Bytes>(std::move(datagram));
  asio::post(state_->io, [state = state_, payload] {
    if (state->closed || !state->udp.is_open()) return;
    state->udp.async_send(asio::buffer(*payload), [state, payload](asio::error_code ec, size_t) {
      if (ec) state->Log("Error sending data to server via UDP: " + ec.message());
    });
  });
}

}  // namespace borl
