// One TCP connection to an online server (the realm or the gate), seen from the main thread.
//
// Open returns at once; the connect completes in a later frame, and what is sent before that goes out when it
// does. Sends only queue frames, which OnlineStartup writes to the socket once per frame. Received frames are
// decoded into one message object per opcode, handed to the push bus (MsgListener::Send) and then, when they are
// responses, to the call waiting under their request id. A received message is valid only until the next frame
// of the same opcode; a handler that keeps data copies it.
//
// A session closes, keeping a code, when the server closes it (kPeerClosed), on a socket error (its error number),
// on a length field of 0 or 1 (kBadLength), on a frame that no message decodes (kBadMessage), or when Close is
// called (kClosedByClient). Every call still out then fails with that code, and later sends are refused.
//
// Everything here runs on the main thread, inside a running OnlineStartup.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "online/client/RpcCall.h"

namespace borl {

/// A send refused by a session, or an address it cannot open.
class SessionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Session : public std::enable_shared_from_this<Session> {
 public:
  enum class State { Opening, Open, Closed };

  static constexpr int32_t kClosedByClient = 0;
  static constexpr int32_t kPeerClosed = 102008;
  static constexpr int32_t kBadLength = 102010;
  static constexpr int32_t kBadMessage = 100005;
  /// A response's `Error` fails its call when it is not 0 and not above this.
  static constexpr int32_t kLastFailingError = 200000;

  /// Opens a connection to `address`, a numeric IPv4 address and a decimal port split at the last colon
  /// ("127.0.0.1:7100"). Throws SessionError for any other address, or when no OnlineStartup runs.
  static std::shared_ptr<Session> Open(std::string_view address);

  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// Queues a one-way message under its type's opcode. Throws SessionError: "session已经被Dispose了" on a
  /// closed session, "send packet too large: {0}" when its opcode and body take 65536 bytes or more; nothing is
  /// queued then.
  void Send(const google::protobuf::Message& message);

  /// Sends `request` under the next request id of the process (the first call of the run gets 1; the id is
  /// written into `request`) and returns the pending call at once. Refused as Send is; nothing is pending then.
  template <class Response>
  RpcCall<Response> Call(google::protobuf::Message& request) {
    return RpcCall<Response>(Register(request, Response::default_instance()));
  }

  /// Closes the connection with code kClosedByClient; every pending call fails. Does nothing when closed.
  void Close();

  State GetState() const { return state_; }
  bool IsClosed() const { return state_ == State::Closed; }
  /// The code the session closed with; 0 while it is open.
  int32_t ErrorCode() const { return errorCode_; }
  /// The address as given to Open.
  const std::string& Address() const { return address_; }
  /// Calls sent on this session that have not ended.
  size_t PendingCount() const { return pending_.size(); }

  /// Writes the queued frames to the socket now rather than at the next frame.
  void Flush();

  /// Sessions of the process that are not closed.
  static size_t OpenCount();
  /// Writes every session's queued frames; OnlineStartup calls it once per frame.
  static void FlushAll();
  /// Closes every session of the process with kClosedByClient.
  static void CloseAll();

  struct Socket;  // the connection's Asio half, in the .cpp

 private:
  struct Passkey {};

 public:
  Session(Passkey, std::string address);

 private:
  std::shared_ptr<PendingCall> Register(google::protobuf::Message& request,
                                        const google::protobuf::Message& responsePrototype);
  void OnConnected();
  void StartReading();
  void OnBytes(const uint8_t* data, size_t size);
  /// Handles one whole frame; returns false once the session has closed.
  bool HandleFrame(uint16_t opcode, const uint8_t* body, size_t size);
  void CloseWith(int32_t code);

  std::string address_;
  State state_ = State::Opening;
  int32_t errorCode_ = 0;
  std::map<int32_t, std::shared_ptr<PendingCall>> pending_;
  std::unique_ptr<Socket> socket_;
};

}  // namespace borl
