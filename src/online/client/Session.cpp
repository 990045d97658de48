#include "online/client/Session.h"

#include <algorithm>
#include <asio.hpp>
#include <charconv>
#include <unordered_map>
#include <vector>

#include <fmt/format.h>

#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "online/bus/MsgListener.h"
#include "online/client/CompletionQueue.h"
#include "online/protocol/Frame.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/OuterOpcode.h"

namespace borl {
namespace {

using google::protobuf::Message;

constexpr const char* kDisposedText = "session已经被Dispose了";
// One read takes at most this much; a frame longer than a read arrives over several.
constexpr size_t kReadBytes = Frame::kMaxFrame;

// One counter for the whole process: incremented before use, shared by every session, never reset.
int32_t lastRpcId = 0;

std::vector<std::weak_ptr<Session>>& Sessions() {
  static std::vector<std::weak_ptr<Session>> sessions;
  return sessions;
}

// The received message objects, one per opcode for the whole run: every frame of an opcode is decoded into the
// same object, whose nested lists keep their elements for the next decode.
Message& ReceivedObject(const OpcodeTable::Entry& entry) {
  static std::unordered_map<uint16_t, std::unique_ptr<Message>> objects;
  auto& slot = objects[entry.opcode];
  if (!slot) slot.reset(entry.prototype->New());
  return *slot;
}

const std::string& TypeName(const Message& message) {
  return message.GetDescriptor()->name();
}

// Runs `work` inside the engine's safety net when a runtime exists, else logs what it throws.
template <class F>
void Guarded(const char* where, F&& work) {
  if (engine::Runtime::Exists()) {
    engine::Runtime::Current().Guarded(where, std::forward<F>(work));
    return;
  }
  try {
    work();
  } catch (const std::exception& e) {
    engine::log::Error("{}: {}", where, e.what());
  }
}

struct ParsedAddress {
  asio::ip::address_v4 ip;
  uint16_t port = 0;
};

ParsedAddress ParseAddress(std::string_view address) {
  auto refuse = [&] { return SessionError(fmt::format("not an IPv4 address and port: \"{}\"", address)); };
  size_t colon = address.rfind(':');
  if (colon == std::string_view::npos) throw refuse();
  std::string_view host = address.substr(0, colon);
  std::string_view portText = address.substr(colon + 1);
  asio::error_code ec;
  ParsedAddress parsed;
  parsed.ip = asio::ip::make_address_v4(std::string(host), ec);
  if (ec) throw refuse();
  unsigned port = 0;
  auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
  if (error != std::errc() || end != portText.data() + portText.size() || port == 0 || port > 65535) throw refuse();
  parsed.port = static_cast<uint16_t>(port);
  return parsed;
}

}  // namespace

struct Session::Socket {
  explicit Socket(std::shared_ptr<asio::io_context> context) : io(std::move(context)), socket(*io) {}

  // Declared first so that it goes last: the socket belongs to it.
  std::shared_ptr<asio::io_context> io;
  asio::ip::tcp::socket socket;
  asio::ip::tcp::endpoint remote;
  std::vector<uint8_t> queued;   // frames that no write has taken yet
  std::vector<uint8_t> writing;  // frames of the write under way
  bool writeInFlight = false;
  std::vector<uint8_t> readBuffer = std::vector<uint8_t>(kReadBytes);
  FrameReader reader;

  void Shut() {
    asio::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
  }
};

Session::Session(Passkey, std::string address) : address_(std::move(address)) {}

// A session goes only once no socket operation holds it: closed, or left behind when the queue itself went.
// Nothing is called back from here.
Session::~Session() {
  if (socket_) socket_->Shut();
}

std::shared_ptr<Session> Session::Open(std::string_view address) {
  if (!CompletionQueue::Installed()) throw SessionError("the online client is not running");
  ParsedAddress target = ParseAddress(address);
  auto session = std::make_shared<Session>(Passkey{}, std::string(address));
  session->socket_ = std::make_unique<Socket>(CompletionQueue::Context());
  session->socket_->remote = asio::ip::tcp::endpoint(target.ip, target.port);
  auto& sessions = Sessions();
  sessions.erase(std::remove_if(sessions.begin(), sessions.end(), [](const auto& s) { return s.expired(); }),
                 sessions.end());
  sessions.push_back(session);
  session->socket_->socket.async_connect(session->socket_->remote, [session](const asio::error_code& ec) {
    if (session->IsClosed()) return;
    if (ec) {
      engine::log::Warn("connect to {} failed: {}", session->address_, ec.message());
      session->CloseWith(ec.value());
      return;
    }
    session->OnConnected();
  });
  return session;
}

void Session::OnConnected() {
  asio::error_code ignored;
  socket_->socket.set_option(asio::ip::tcp::no_delay(true), ignored);
  state_ = State::Open;
  StartReading();
  Flush();
}

void Session::StartReading() {
  auto self = shared_from_this();
  socket_->socket.async_read_some(asio::buffer(socket_->readBuffer), [self](const asio::error_code& ec, size_t n) {
    if (self->IsClosed()) return;
    if (ec == asio::error::eof) {
      self->CloseWith(kPeerClosed);
    } else if (ec) {
      engine::log::Warn("read from {} failed: {}", self->address_, ec.message());
      self->CloseWith(ec.value());
    } else {
      self->OnBytes(self->socket_->readBuffer.data(), n);
      if (!self->IsClosed()) self->StartReading();
    }
  });
}

void Session::OnBytes(const uint8_t* data, size_t size) {
  FrameReader& reader = socket_->reader;
  reader.Append(data, size);
  while (true) {
    std::optional<FrameReader::View> frame;
    try {
      frame = reader.Next();
    } catch (const FrameError& e) {
      engine::log::Error("ip: {} {}", address_, e.what());
      CloseWith(kBadLength);
      return;
    }
    if (!frame || !HandleFrame(frame->opcode, frame->body, frame->size)) return;
  }
}

bool Session::HandleFrame(uint16_t opcode, const uint8_t* body, size_t size) {
  if (opcode >= OuterOpcode::kFirstUnusedChannel) {
    engine::log::Error("opcode {} from {} is on a channel that the game does not use; frame dropped", opcode, address_);
    return true;
  }
  const OpcodeTable::Entry* entry = OpcodeTable::Find(opcode);
  Message* message = entry ? &ReceivedObject(*entry) : nullptr;
  if (message == nullptr || !message->ParseFromArray(body, static_cast<int>(size))) {
    std::string error = message ? fmt::format("cannot decode {}", TypeName(*message)) : "no message has this opcode";
    engine::log::Error("opcode: {} {} {}, ip: {}", opcode, OpenCount(), error, address_);
    CloseWith(kBadMessage);
    return false;
  }
  // The push bus hears every message first, responses included; only then does a response end its call. A
  // subscriber that throws costs its own delivery, not the call that waits for the response.
  Guarded("online push", [&] { MsgListener::Send(TypeName(*message), entry->typedPointer(*message)); });
  if (entry->IsResponse()) {
    Guarded("online response", [&] {
      auto found = pending_.find(OpcodeTable::RpcId(*message));
      if (found == pending_.end()) {
        throw std::runtime_error("not found rpc, response message: " + message->ShortDebugString());
      }
      std::shared_ptr<PendingCall> call = std::move(found->second);
      pending_.erase(found);
      call->Complete(*message);
    });
  }
  return !IsClosed();
}

void Session::Send(const Message& message) {
  if (IsClosed()) throw SessionError(kDisposedText);
  try {
    Frame::Append(socket_->queued, message);
  } catch (const FrameError& e) {
    throw SessionError(e.what());
  }
}

std::shared_ptr<PendingCall> Session::Register(Message& request, const Message& responsePrototype) {
  if (IsClosed()) throw SessionError(kDisposedText);
  int32_t rpcId = ++lastRpcId;
  OpcodeTable::SetRpcId(request, rpcId);
  Send(request);
  auto call = std::make_shared<PendingCall>(TypeName(request), responsePrototype);
  pending_[rpcId] = call;
  return call;
}

void Session::Flush() {
  if (state_ != State::Open || socket_->writeInFlight || socket_->queued.empty()) return;
  std::swap(socket_->queued, socket_->writing);
  socket_->writeInFlight = true;
  auto self = shared_from_this();
  asio::async_write(socket_->socket, asio::buffer(socket_->writing), [self](const asio::error_code& ec, size_t) {
    self->socket_->writeInFlight = false;
    self->socket_->writing.clear();
    if (self->IsClosed()) return;
    if (ec) {
      engine::log::Warn("write to {} failed: {}", self->address_, ec.message());
      self->CloseWith(ec.value());
    }
  });
}

void Session::Close() {
  CloseWith(kClosedByClient);
}

void Session::CloseWith(int32_t code) {
  if (IsClosed()) return;
  state_ = State::Closed;
  errorCode_ = code;
  if (socket_) socket_->Shut();
  // Calls that end here may open or close sessions; they see this one closed and without calls.
  auto calls = std::move(pending_);
  pending_.clear();
  for (auto& entry : calls) {
    const std::shared_ptr<PendingCall>& call = entry.second;
    std::string text = code == kClosedByClient
                           ? fmt::format("{}: the session was closed before the response", call->RequestName())
                           : fmt::format("Rpc Error: {} {}", call->RequestName(), code);
    Guarded("online call", [&] { call->Fail(code, text); });
  }
}

size_t Session::OpenCount() {
  size_t open = 0;
  for (const auto& weak : Sessions()) {
    if (auto session = weak.lock(); session && !session->IsClosed()) ++open;
  }
  return open;
}

void Session::FlushAll() {
  for (const auto& weak : std::vector<std::weak_ptr<Session>>(Sessions())) {
    if (auto session = weak.lock()) session->Flush();
  }
}

void Session::CloseAll() {
  for (const auto& weak : std::vector<std::weak_ptr<Session>>(Sessions())) {
    if (auto session = weak.lock()) session->Close();
  }
}

}  // namespace borl
