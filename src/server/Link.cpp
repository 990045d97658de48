/*
 * Carries length-prefixed frames over one TCP connection. Read fills inbox_, Parse cuts it into
 * frames for onFrame_, and Send passes encoded frames through Enqueue to Write, which keeps one
 * write under way at a time. Public calls dispatch their work to the socket's executor, where the
 * buffers and closing flags change; open_ is also cleared at once by the caller of a close.
 * Closing ends in Finish, which reports to the owner once, and only after Start has supplied the
 * handlers.
 */
#include "server/Link.h"

#include <google/protobuf/message_lite.h>
#include <spdlog/spdlog.h>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/write.hpp>

namespace borl::server {

namespace {

constexpr size_t kReadChunk = 64 * 1024;

uint64_t NextLinkId() {
  static std::atomic<uint64_t> next{0};
  return ++next;
}

std::string Describe(const asio::ip::tcp::socket& socket) {
  asio::error_code error;
  auto remote = socket.remote_endpoint(error);
  if (error) return "?";
  return remote.address().to_string() + ":" + std::to_string(remote.port());
}

std::string LocalOf(const asio::ip::tcp::socket& socket) {
  asio::error_code error;
  auto local = socket.local_endpoint(error);
  return error ? std::string() : local.address().to_string();
}

void PutLittleEndian16(uint8_t* at, size_t value) {
  at[0] = static_cast<uint8_t>(value & 0xff);
  at[1] = static_cast<uint8_t>((value >> 8) & 0xff);
}

}  // namespace

// The addresses are read now, since a closed socket can no longer tell them. deadline_, remote_
// and local_ are built from socket_, so socket_ must stay declared before them.
Link::Link(asio::ip::tcp::socket socket, size_t maxQueuedBytes)
    : socket_(std::move(socket)),
      deadline_(socket_.get_executor()),
      maxQueuedBytes_(maxQueuedBytes),
      id_(NextLinkId()),
      remote_(Describe(socket_)),
      local_(LocalOf(socket_)),
      readBuffer_(kReadChunk) {
  asio::error_code ignored;
  socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
}

void Link::Start(FrameHandler onFrame, ClosedHandler onClosed) {
  asio::dispatch(socket_.get_executor(),
                 [self = shared_from_this(), onFrame = std::move(onFrame), onClosed = std::move(onClosed)]() mutable {
                   self->onFrame_ = std::move(onFrame);
                   self->onClosed_ = std::move(onClosed);
                   self->started_ = true;
                   // The link may have been closed before Start. Finish then kept only the reason,
                   // and is called again now that onClosed_ exists.
                   if (self->closed_) {
                     self->Finish(self->closeReason_);
                   } else {
                     self->Read();
                   }
                 });
}

void Link::Read() {
  socket_.async_read_some(asio::buffer(readBuffer_), [self = shared_from_this()](asio::error_code error, size_t n) {
    if (self->closed_) return;
    if (error) {
      self->Finish(error == asio::error::eof ? "the client closed the link" : error.message());
      return;
    }
    // While the last frames flush, input is thrown away, but reading goes on so that a lost
    // connection is still noticed.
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
  while (!closed_ && !closing_ && inbox_.size() - at >= 2) {
    // The length is little-endian and counts the opcode and the body, not itself. Bytes 07 00 mean
    // 7: two for the opcode and five for the body, so at moves on by 9.
    size_t length = inbox_[at] | (size_t{inbox_[at + 1]} << 8);
    if (length < 2) {
      CloseHere("a frame length below 2");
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
  // ByteSizeLong also caches the sizes that the serialization below relies on, so message must not
  // change in between. Once Send returns the caller may reuse it; true means handed on, not
  // delivered.
  size_t body = message.ByteSizeLong();
  if (body > kLargestBody) return false;
  std::vector<uint8_t> frame(kHeaderBytes + body);
  PutLittleEndian16(frame.data(), body + 2);
  PutLittleEndian16(frame.data() + 2, opcode);
  message.SerializeWithCachedSizesToArray(frame.data() + kHeaderBytes);
  asio::dispatch(socket_.get_executor(),
                 [self = shared_from_this(), frame = std::move(frame)]() mutable { self->Enqueue(std::move(frame)); });
  return true;
}

void Link::Enqueue(std::vector<uint8_t> frame) {
  if (closed_ || closing_) return;
  // The bound covers bytes being written, bytes waiting and the new frame. With a bound of 1000,
  // 600 in writing and 300 waiting, a frame of 100 fits and one of 101 closes the link.
  if (outbox_.size() + writing_.size() + frame.size() > maxQueuedBytes_) {
    CloseHere("its send queue outgrew its bound");
    return;
  }
  if (outbox_.empty()) {
    outbox_.swap(frame);
  } else {
    outbox_.insert(outbox_.end(), frame.begin(), frame.end());
  }
  if (writing_.empty()) Write();
}

void Link::Write() {
  if (closed_ || !writing_.empty()) return;
  if (outbox_.empty()) {
    if (closing_) Finish(closeReason_);
    return;
  }
  // async_write needs its buffer unchanged until it completes, so new frames gather in outbox_ and
  // go out together in the next write.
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

void Link::Close(std::string reason) {
  open_ = false;
  asio::dispatch(socket_.get_executor(),
                 [self = shared_from_this(), reason = std::move(reason)] { self->CloseHere(reason); });
}

void Link::CloseHere(const std::string& reason) {
  open_ = false;
  if (closed_) return;
  outbox_.clear();
  Finish(reason);
}

void Link::CloseAfterFlush(std::string reason) {
  open_ = false;
  asio::dispatch(socket_.get_executor(), [self = shared_from_this(), reason = std::move(reason)] {
    if (self->closed_ || self->closing_) return;
    // From now on Enqueue drops new frames. A write under way calls Write when it completes, and
    // Write finishes the link once outbox_ is empty; with none running, Write has to be called
    // here.
    self->closing_ = true;
    self->closeReason_ = reason;
    if (self->writing_.empty()) self->Write();
  });
}

void Link::ArmDeadline(std::chrono::steady_clock::duration wait) {
  asio::dispatch(socket_.get_executor(), [self = shared_from_this(), wait] {
    if (self->closed_) return;
    self->deadline_.expires_after(wait);
    self->deadline_.async_wait([self](asio::error_code error) {
      // A cancelled wait arrives with an error. The account check covers a timer that ran out just
      // as the login came through.
      if (!error && self->account == 0) self->CloseHere("no login in time");
    });
  });
}

void Link::DisarmDeadline() {
  asio::dispatch(socket_.get_executor(), [self = shared_from_this()] { self->deadline_.cancel(); });
}

void Link::Finish(const std::string& reason) {
  open_ = false;
  closed_ = true;
  if (finished_) return;
  if (!started_) {
    closeReason_ = reason;  // Start finishes the job once the handlers are there
    return;
  }
  finished_ = true;
  spdlog::debug("link {} ({}) closed: {}", id_, remote_, reason);
  asio::error_code ignored;
  deadline_.cancel();
  socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
  socket_.close(ignored);
  outbox_.clear();
  // The owner hears of it after the handler that closed the link has returned, never inside it.
  asio::post(socket_.get_executor(), [self = shared_from_this()] {
    auto onClosed = std::move(self->onClosed_);
    self->onFrame_ = nullptr;
    onClosed(*self);
  });
}

}  // namespace borl::server
