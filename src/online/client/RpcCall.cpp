/*
 * Holds one request's state until it ends, by Complete or by Fail. Whichever comes first settles
 * the outcome and runs the callbacks through Finish; a later one returns at once.
 */
#include "online/client/RpcCall.h"

#include <fmt/format.h>

#include "engine/system/Log.h"
#include "online/client/Session.h"
#include "online/protocol/OpcodeTable.h"

namespace borl {

PendingCall::PendingCall(std::string requestName, const google::protobuf::Message& responsePrototype)
    : requestName_(std::move(requestName)), response_(responsePrototype.New()) {}

void PendingCall::Complete(const google::protobuf::Message& response) {
  if (done_) return;
  if (response.GetDescriptor() != response_->GetDescriptor()) {
    failure_ = std::make_unique<RpcError>(
        0, fmt::format("{} was answered with {} instead of {}", requestName_, response.GetDescriptor()->name(),
                       response_->GetDescriptor()->name()));
  } else if (int32_t error = OpcodeTable::Error(response); error != 0 && error <= Session::kLastFailingError) {
    // Negative errors fail the call as well; 200001 lies above the range and is delivered as a
    // response.
    failure_ = std::make_unique<RpcError>(error, fmt::format("Rpc Error: {} {}", requestName_, error));
  } else {
    // The session decodes the next frame of this opcode into the same object, so the call needs
    // its own copy.
    response_->CopyFrom(response);
  }
  Finish();
}

void PendingCall::Fail(int32_t code, const std::string& text) {
  if (done_) return;
  failure_ = std::make_unique<RpcError>(code, text);
  Finish();
}

void PendingCall::WhenDone(std::function<void(const PendingCall&)> onEnd) {
  if (done_) {
    onEnd(*this);
  } else {
    onEnd_.push_back(std::move(onEnd));
  }
}

void PendingCall::Finish() {
  // Set before the callbacks run, so a WhenDone made inside one runs at once instead of joining a
  // list already taken.
  done_ = true;
  auto callbacks = std::move(onEnd_);
  onEnd_.clear();
  for (auto& callback : callbacks) callback(*this);
}

void LogUnheardFailure(const RpcError& failure) {
  engine::log::Warn("{}", failure.what());
}

}  // namespace borl
