// One client's TCP connection to the realm or the gate. It cuts the byte stream into frames (a 2-byte
// little-endian length that counts the opcode and body, a 2-byte opcode, the body) and hands each to its owner in
// arrival order; it writes whole frames in the order they were sent. A length below 2 closes the link, as does a
// send queue past its bound: a client that stops reading cannot make the server hold its traffic without end.
//
// The socket work of a link runs on one of the server's network threads, so that the system calls of many links
// spread over several cores. The handlers are called there too; an owner whose state lives on another thread
// posts what it hears over. Send, Close and the deadline may be called from any thread: they hand their work to
// the link's own thread, in the order of the calls.
#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class MessageLite;
}

namespace borl::server {

class Link : public std::enable_shared_from_this<Link> {
 public:
  static constexpr size_t kHeaderBytes = 4;        // length and opcode
  static constexpr size_t kLargestLength = 65535;  // the length field's own limit: opcode and body
  static constexpr size_t kLargestBody = kLargestLength - 2;

  /// Called on the link's thread with each frame's opcode and body; the body is valid only during the call.
  using FrameHandler = std::function<void(Link&, uint16_t opcode, std::string_view body)>;
  /// Called on the link's thread once, after the link has closed.
  using ClosedHandler = std::function<void(Link&)>;

  Link(asio::ip::tcp::socket socket, size_t maxQueuedBytes);

  /// Starts reading; the handlers stay with the link until it closes.
  void Start(FrameHandler onFrame, ClosedHandler onClosed);

  /// Queues `message` as one frame. False, with nothing queued, when the frame would outgrow the length field or
  /// the link is closing; a queue that would outgrow its bound closes the link.
  bool Send(uint16_t opcode, const google::protobuf::MessageLite& message);
  /// Closes; what is still queued is dropped. `reason` goes to the log.
  void Close(std::string reason);
  /// Sends what is queued, then closes; frames that arrive meanwhile are ignored.
  void CloseAfterFlush(std::string reason);
  /// Closes when no login has happened by then; DisarmDeadline() ends the wait.
  void ArmDeadline(std::chrono::steady_clock::duration wait);
  void DisarmDeadline();

  /// False once a close has been asked for.
  bool IsOpen() const { return open_.load(std::memory_order_relaxed); }
  uint64_t Id() const { return id_; }
  const std::string& Remote() const { return remote_; }
  /// The local address of this link as the client reached it.
  const std::string& LocalAddress() const { return local_; }

  std::atomic<int64_t> account{0};  // the logged-in account, 0 before login

 private:
  void Read();
  void Parse();
  void Enqueue(std::vector<uint8_t> frame);
  void Write();
  void CloseHere(const std::string& reason);
  void Finish(const std::string& reason);

  asio::ip::tcp::socket socket_;
  asio::steady_timer deadline_;
  size_t maxQueuedBytes_;
  uint64_t id_;
  std::string remote_;
  std::string local_;
  std::atomic<bool> open_{true};
  // Only the link's own thread touches what follows.
  FrameHandler onFrame_;
  ClosedHandler onClosed_;
  std::vector<uint8_t> readBuffer_;
  std::vector<uint8_t> inbox_;  // received bytes not yet cut into frames
  std::vector<uint8_t> outbox_;
  std::vector<uint8_t> writing_;  // the bytes of the write under way
  bool started_ = false;
  bool closed_ = false;
  bool finished_ = false;  // the socket is shut and the owner told
  bool closing_ = false;   // a close after flushing is under way
  std::string closeReason_;
};

}  // namespace borl::server
