// One client's TCP connection to the realm or the gate. It cuts the byte stream into frames (a 2-byte
// little-endian length that counts the opcode and body, a 2-byte opcode, the body) and hands each to its owner in
// arrival order; it writes whole frames in the order they were sent. A length below 2 closes the link, as does a
// send queue past its bound: a client that stops reading cannot make the server hold its traffic without end.
// Everything runs on the server's one thread; a closed link tells its owner once, after the current handler.
#pragma once

#include <asio/ip/tcp.hpp>
#include <asio/steady_timer.hpp>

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

  /// Called with each frame's opcode and body; the body is valid only during the call.
  using FrameHandler = std::function<void(Link&, uint16_t opcode, std::string_view body)>;
  using ClosedHandler = std::function<void(Link&)>;

  Link(asio::ip::tcp::socket socket, size_t maxQueuedBytes);

  /// Starts reading; the handlers stay with the link until it closes.
  void Start(FrameHandler onFrame, ClosedHandler onClosed);

  /// Queues `message` as one frame. False, with nothing queued, when the frame would outgrow the length field or
  /// the link is closed; a full queue closes the link and also answers false.
  bool Send(uint16_t opcode, const google::protobuf::MessageLite& message);
  /// Closes now; what is still queued is dropped. `reason` goes to the log.
  void Close(std::string_view reason);
  /// Sends what is queued, then closes; frames that arrive meanwhile are ignored.
  void CloseAfterFlush(std::string_view reason);
  /// Closes when no login has happened by then; Disarm() ends the wait.
  void ArmDeadline(std::chrono::steady_clock::duration wait);
  void DisarmDeadline();

  bool IsOpen() const { return !closed_ && !closing_; }
  uint64_t Id() const { return id_; }
  const std::string& Remote() const { return remote_; }
  /// The local address of this link as the client reached it.
  std::string LocalAddress() const;
  size_t QueuedBytes() const { return outbox_.size() + writing_.size(); }

  int64_t account = 0;  // the logged-in account, 0 before login

 private:
  void Read();
  void Parse();
  void Write();
  void Finish(std::string_view reason);

  asio::ip::tcp::socket socket_;
  asio::steady_timer deadline_;
  size_t maxQueuedBytes_;
  uint64_t id_;
  std::string remote_;
  FrameHandler onFrame_;
  ClosedHandler onClosed_;
  std::vector<uint8_t> readBuffer_;
  std::vector<uint8_t> inbox_;  // received bytes not yet cut into frames
  std::vector<uint8_t> outbox_;
  std::vector<uint8_t> writing_;  // the bytes of the write under way
  bool closed_ = false;
  bool closing_ = false;  // a close after flushing is under way
  std::string closeReason_;
};

}  // namespace borl::server
