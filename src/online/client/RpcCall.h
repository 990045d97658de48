// A request on its way: the handle that Session::Call returns at once. The response arrives in a later frame;
// the caller waits for it either from a routine or with a callback, both on the main thread:
//
//   engine::Routine LoginRoutine() {
//     proto::C2R_Login login;
//     login.set_account(account);
//     try {
//       proto::R2C_Login answer = co_await realm->Call<proto::R2C_Login>(login);
//       ...
//     } catch (const RpcError& e) { ... }   // e.Code(): the server's error, or the code the connection closed with
//   }
//
//   session->Call<proto::G2C_JoinTeamAck>(join).Then([](const proto::G2C_JoinTeamAck& ack) { ... },
//                                                   [](const RpcError& e) { ... });
//
// A call ends exactly once: with its response, or failed with an RpcError when the response carries an `Error`
// that is not 0 and not above 200000 ("Rpc Error: {request type} {code}"), when the connection closes first (the
// close code; 0 when the client closed it itself), or when the server answers with another type.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <google/protobuf/message.h>

#include "engine/scene/Routine.h"

namespace borl {

/// A call that ended without its response.
class RpcError : public std::runtime_error {
 public:
  RpcError(int32_t code, const std::string& text) : std::runtime_error(text), code_(code) {}
  /// The response's `Error`, or the code the connection closed with.
  int32_t Code() const { return code_; }

 private:
  int32_t code_;
};

/// The shared state of one call; the connection completes it, the handles read it.
class PendingCall {
 public:
  PendingCall(std::string requestName, const google::protobuf::Message& responsePrototype);

  /// Ends the call with `response` (copied), or fails it when the response's `Error` is in the failing range or
  /// its type is not the expected one. Runs the callbacks.
  void Complete(const google::protobuf::Message& response);
  /// Ends the call without a response. Runs the callbacks.
  void Fail(int32_t code, const std::string& text);

  bool Done() const { return done_; }
  bool Failed() const { return done_ && failure_ != nullptr; }
  const RpcError* Failure() const { return failure_.get(); }
  const google::protobuf::Message& Response() const { return *response_; }
  const std::string& RequestName() const { return requestName_; }

  /// Runs `onEnd` when the call ends, at once when it has ended already.
  void WhenDone(std::function<void(const PendingCall&)> onEnd);

 private:
  void Finish();

  std::string requestName_;
  std::unique_ptr<google::protobuf::Message> response_;
  std::unique_ptr<RpcError> failure_;
  bool done_ = false;
  std::vector<std::function<void(const PendingCall&)>> onEnd_;
};

template <class Response>
class RpcCall {
 public:
  RpcCall() = default;
  explicit RpcCall(std::shared_ptr<PendingCall> state) : state_(std::move(state)) {}

  bool Done() const { return state_ && state_->Done(); }
  bool Failed() const { return state_ && state_->Failed(); }

  /// The response. Throws the call's RpcError when it failed, std::logic_error while it is still out.
  const Response& Result() const {
    if (!state_) throw std::logic_error("an empty call has no result");
    if (!Done()) throw std::logic_error("the call has not ended yet");
    if (const RpcError* failure = state_->Failure()) throw *failure;
    return static_cast<const Response&>(state_->Response());
  }

  /// Runs `onResponse` or `onFailure` on the main thread when the call ends (at once when it has ended).
  /// Without `onFailure` a failure is logged.
  const RpcCall& Then(std::function<void(const Response&)> onResponse,
                      std::function<void(const RpcError&)> onFailure = {}) const;

  // Awaitable from an engine routine: resumes in the first routine pass after the call ended, with a copy of the
  // response, or throws the call's RpcError there.
  bool await_ready() const noexcept { return !state_ || state_->Done(); }
  void await_suspend(std::coroutine_handle<engine::Routine::promise_type> waiting) const {
    engine::Until(EndedOf(state_)).await_suspend(waiting);
  }
  Response await_resume() const { return Result(); }

 private:
  static std::function<bool()> EndedOf(std::shared_ptr<PendingCall> state) {
    return [state = std::move(state)] { return state->Done(); };
  }
  std::shared_ptr<PendingCall> state_;
};

/// Logs a failure that no one asked to hear.
void LogUnheardFailure(const RpcError& failure);

template <class Response>
const RpcCall<Response>& RpcCall<Response>::Then(std::function<void(const Response&)> onResponse,
                                                 std::function<void(const RpcError&)> onFailure) const {
  if (!state_) throw std::logic_error("an empty call has no end");
  state_->WhenDone([onResponse = std::move(onResponse), onFailure = std::move(onFailure)](const PendingCall& call) {
    if (const RpcError* failure = call.Failure()) {
      if (onFailure) {
        onFailure(*failure);
      } else {
        LogUnheardFailure(*failure);
      }
    } else if (onResponse) {
      onResponse(static_cast<const Response&>(call.Response()));
    }
  });
  return *this;
}

}  // namespace borl
