#include "server/Link.h"

#include <google/protobuf/message_lite.h>
#include <spdlog/spdlog.h>
#include <asio/post.hpp>
#include <asio/write.hpp>

namespace borl::server {

namespace {

constexpr size_t kReadChunk = 64 * 1024;

uint64_t NextLinkId() {
  static uint64_t next = 0;
  return ++next;
}

std::string Describe(const asio::ip::tcp::socket& socket) {
  asio::error_code error;
  auto remote = socket.remote_endpoint(error);
  if (error) return "?";
  return remote.address().to_string() + ":" + std::to_string(remote.port());
}

void PutLittleEndian16(uint8_t* at, size_t value) {
  at[0] = static_cast<uint8_t>(value & 0xff);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xff);
}

}  // namespace

Link::Link(asio::ip::tcp::socket socket, size_t maxQueuedBytes)
    : socket_(std::move(socket)),
      deadline_(socket_.get_executor()),
      maxQueuedBytes_(maxQueuedBytes),
      id_(NextLinkId()),
      remote_(Describe(socket_)),
      readBuffer_(kReadChunk) {
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
}

void Link::Start(FrameHandler onFrame, ClosedHandler onClosed) {
  onFrame_ = std::move(onFrame);
  onClosed_ = std::move(onClosed);
  Read();
}

std::string Link::LocalAddress() const {
  asio::error_code error;
  auto local = socket_.local_endpoint(error);
  return error ? std::string() : local.address().to_string();
}

void Link::Read() {
  socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](asio::error_code error, size_t n) {
    if (self->closed_) return;
    if (error) {
      self->Finish(error == asio::error::eof ? "the client closed the link" : error.message());
      return;
    }
    if (self->closing_) {
      self->Read();
      return;
    }
    self->inbox_.insert(self->inbox_.end(), self->readBuffer_.begin(), self->readBuffer_.begin() + n);
    self->Parse();
    if (!self->closed_) self->Read();
  });
}

void Link::Parse() {
  size_t at = 0;
  while (IsOpen() && inbox_.size() - at >= 2) {
    size_t length = inbox_[at] | (size_t{inbox_[at + 1]} << 8);
    if (length < 2) {
      Close("a frame length below 2");
      return;
    }
    if (inbox_.size() - at < 2 + length) break;
    uint16_t opcode = static_cast<uint16_t>(inbox_[at + 2] | (inbox_[at + 3] << 8));
    std::string_view body(reinterpret_cast<const char*>(inbox_.data() + at + kHeaderBytes), length - 2);
    at += 2 + length;
    onFrame_(*this, opcode, body);
  }
  if (closed_) return;
  inbox_.erase(inbox_.begin(), inbox_.begin() + static_cast<std::ptrdiff_t>(at));
}

bool Link::Send(uint16_t opcode, const google::protobuf::MessageLite& message) {
  if (!IsOpen()) return false;
  size_t body = message.ByteSizeLong();
  if (body > kLargestBody) return false;
  if (QueuedBytes() + kHeaderBytes + body > maxQueuedBytes_) {
    Close("its send queue outgrew its bound");
    return false;
  }
  size_t start = outbox_.size();
  outbox_.resize(start + kHeaderBytes + body);
  PutLittleEndian16(outbox_.data() + start, body + 2);
  PutLittleEndian16(outbox_.data() + start + 2, opcode);
  message.SerializeWithCachedSizesToArray(outbox_.data() + start + kHeaderBytes);
  if (writing_.empty()) Write();
  return true;
}

void Link::Write() {
  if (closed_ || !writing_.empty()) return;
  if (outbox_.empty()) {
    if (closing_) Finish(closeReason_);
    return;
  }
  writing_.swap(outbox_);
  asio::async_write(socket_, asio::buffer(writing_), [self = shared_from_this()](asio::error_code error, size_t) {
    if (self->closed_) return;
    self->writing_.clear();
    if (error) {
      self->Finish(error.message());
      return;
    }
    self->Write();
  });
}

void Link::Close(std::string_view reason) {
  if (closed_) return;
  outbox_.clear();
  Finish(reason);
}

void Link::CloseAfterFlush(std::string_view reason) {
  if (!IsOpen()) return;
  closing_ = true;
  closeReason_ = reason;
  if (writing_.empty()) Write();
}

void Link::ArmDeadline(std::chrono::steady_clock::duration wait) {
  deadline_.expires_after(wait);
  deadline_.async_wait([self = shared_from_this()](asio::error_code error) {
    if (!error && self->account == 0) self->Close("no login in time");
  });
}

void Link::DisarmDeadline() {
  deadline_.cancel();
}

void Link::Finish(std::string_view reason) {
  if (closed_) return;
  closed_ = true;
  spdlog::debug("link {} ({}) closed: {}", id_, remote_, reason);
  asio::error_code ignored;
  deadline_.cancel();
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  outbox_.clear();
  if (onClosed_) {
    // The owner hears of it after the handler that closed the link has returned, never inside it.
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
      auto onClosed = std::move(self->onClosed_);
      self->onFrame_ = nullptr;
      onClosed(*self);
    });
  }
}

}  // namespace borl::server
