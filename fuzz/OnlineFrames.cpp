// Bytes from an online server, read by the game's own session in a running game: each input opens a session
// to a listener of this process on loopback, which writes the input's frames and then the answer to a
// heartbeat the session asked for. Every message goes through the push bus to the game's subscribers. The
// answer must end the call, or the session must have closed, unless a record sent bytes that are no whole frame.
//
// An input is a list of records: one byte of flags (bit 1: the bytes as they stand, else one frame of them;
// bit 2: the opcode as it stands, else the protocol's opcode it picks), two bytes of opcode, two bytes of length,
// then that many bytes.
#include <asio.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "FuzzInput.h"
#include "FuzzMatch.h"
#include "FuzzTargets.h"
#include "content/scenes/login/OnlineObjects.h"
#include "online/client/OnlineStartup.h"
#include "online/client/Session.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"

namespace borl::fuzz {
namespace {

constexpr const char* kName = "OnlineFrames";
constexpr int kMostFrames = 2000;
constexpr float kFrameSeconds = 0.001f;

class Listener {
 public:
  Listener() : acceptor_(io_, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0)) {
    acceptor_.non_blocking(true);
  }
  std::string Address() const { return "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }
  /// The connection that came, if one did.
  std::unique_ptr<asio::ip::tcp::socket> TryAccept() {
    auto socket = std::make_unique<asio::ip::tcp::socket>(io_);
    asio::error_code error;
    acceptor_.accept(*socket, error);
    if (error) return nullptr;
    socket->set_option(asio::ip::tcp::no_delay(true));
    return socket;
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::acceptor acceptor_;
};

}  // namespace

int OnlineFrames(const uint8_t* data, size_t size) {
  auto& match = FuzzMatch::Get(kName);
  // The session logs a message it cannot use (a response that no call waits for, a subscriber that refuses a
  // push) through the engine's net and goes on; that is its answer to a bad server, not a fault.
  match.caughtIsFault = false;
  auto& runtime = match.play().runtime();
  // The online objects that the main menu makes, made as it makes them.
  if (!OnlineStartup::Running()) content::BuildOnlineObjects();
  static auto* listener = new Listener();

  std::shared_ptr<Session> session;
  match.Feed([&] { session = Session::Open(listener->Address()); });
  std::unique_ptr<asio::ip::tcp::socket> server;
  for (int frame = 0; frame < kMostFrames && !server; ++frame) {
    match.Feed([&] { runtime.Frame(kFrameSeconds); });
    server = listener->TryAccept();
    if (!server) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (!server) Fault(kName, "the session never connected");

  proto::C2R_HeartBeat beat;
  RpcCall<proto::R2C_HeartBeat> call;
  match.Feed([&] { call = session->Call<proto::R2C_HeartBeat>(beat); });

  Bytes written;
  bool onlyWholeFrames = true;
  InputReader input(data, size);
  while (!input.Empty()) {
    uint8_t flags = input.Byte();
    uint16_t opcode = PickOpcode(flags & 4, input.Short());
    Bytes body = input.Chunk();
    Bytes frame = (flags & 2) ? body : FrameOf(opcode, body);
    onlyWholeFrames = onlyWholeFrames && !(flags & 2) && body.size() + 2 <= 0xffff;
    written.insert(written.end(), frame.begin(), frame.end());
  }
  proto::R2C_HeartBeat answer;
  answer.set_rpcid(beat.rpcid());
  std::string answerBody = answer.SerializeAsString();
  Bytes last = FrameOf(OpcodeTable::OpcodeOf<proto::R2C_HeartBeat>(), Bytes(answerBody.begin(), answerBody.end()));
  written.insert(written.end(), last.begin(), last.end());
  asio::error_code error;
  asio::write(*server, asio::buffer(written), error);

  for (int frame = 0; frame < kMostFrames && !call.Done() && !session->IsClosed(); ++frame) {
    match.Feed([&] { runtime.Frame(kFrameSeconds); });
    if (!call.Done()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  if (onlyWholeFrames && !call.Done() && !session->IsClosed()) {
    Fault(kName, "whole frames were sent, and the heartbeat's answer never ended its call");
  }
  match.Feed([&] { session->Close(); });
  match.Play(1);
  return 0;
}

}  // namespace borl::fuzz
