// Frames as a client sends them to the online server, over real sockets to a server of the process's own on
// loopback ports: each record of the input goes to the realm or to the gate link of a logged-in player, and the
// server must answer that player's heartbeat afterwards unless it closed the link or a record left a frame
// unfinished. A second logged-in player
// gives the social and party requests someone to name.
//
// An input is a list of records: one byte of flags (bit 0: the realm, else the gate; bit 1: the bytes as they
// stand, else one frame of them; bit 2: the opcode as it stands, else the protocol's opcode it picks), two bytes
// of opcode, two bytes of length, then that many bytes.
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "FuzzInput.h"
#include "FuzzTargets.h"
#include "online/protocol/OpcodeTable.h"
#include "server/ServerTest.h"

namespace borl::fuzz {
namespace {

using server::test::WireClient;
using namespace std::chrono_literals;

constexpr const char* kName = "ServerFrames";
constexpr const char* kPassword = "fuzz-password";
// Long enough for an answer on a loaded machine under the sanitizers.
constexpr auto kWait = 10000ms;
// After bytes that are no whole frame the answer may well never come.
constexpr auto kBrokenWait = 200ms;

class LoopbackServer {
 public:
  LoopbackServer() {
    // The server's own lines only when asked for, as they would drown the fuzzer's.
    spdlog::default_logger()->set_level(std::getenv("BORL_FUZZ_LOG") ? spdlog::level::debug : spdlog::level::off);
    server::ServerConfig config;
    config.database = ":memory:";
    config.realmPort = 0;
    config.gatePort = 0;
    config.password = kPassword;
    config.networkThreads = 1;
    server_ = std::make_unique<server::Server>(config);
    thread_ = std::thread([this] { server_->Run(); });
    other_ = Login("fuzz-other");
  }

  /// The gate link of the fuzzing player, logged in again when the server closed the last one.
  WireClient& Gate() {
    if (!gate_ || gate_->Closed()) gate_ = Login("fuzz-player");
    if (!gate_) {
      // Once more on fresh links, to tell a server that stalled from one that stopped.
      std::string first = why_;
      gate_ = Login("fuzz-player");
      if (gate_) std::fprintf(stderr, "fuzz target %s: a login failed once (%s)\n", kName, first.c_str());
    }
    if (!gate_) Fault(kName, ("the server no longer lets a player log in: " + why_).c_str());
    return *gate_;
  }
  std::unique_ptr<WireClient> Realm() { return std::make_unique<WireClient>(server_->RealmEndpoint()); }
  /// Gives up the fuzzing player's link, so that the next input starts on a fresh one.
  void DropGate() { gate_.reset(); }

 private:
  std::unique_ptr<WireClient> Login(const std::string& device) {
    auto realm = Realm();
    proto::C2R_Login login;
    login.set_rpcid(++rpc_);
    login.set_account(device);
    login.set_password(kPassword);
    realm->Send(login);
    auto answer = realm->Find<proto::R2C_Login>(kWait);
    if (!answer || answer->error() != 0) {
      why_ = answer ? "the realm answered error " + std::to_string(answer->error()) : "the realm did not answer";
      return nullptr;
    }
    auto gate = std::make_unique<WireClient>(server_->GateEndpoint());
    proto::C2G_LoginGate enter;
    enter.set_rpcid(++rpc_);
    enter.set_key(answer->key());
    gate->Send(enter);
    auto entered = gate->Find<proto::G2C_LoginGate>(kWait);
    if (!entered || entered->error() != 0) {
      why_ = entered ? "the gate answered error " + std::to_string(entered->error()) : "the gate did not answer";
      return nullptr;
    }
    gate->Drain(10ms);
    return gate;
  }

  std::unique_ptr<server::Server> server_;
  std::thread thread_;
  std::unique_ptr<WireClient> gate_;
  std::unique_ptr<WireClient> other_;
  int32_t rpc_ = 0;
  std::string why_;  // why the last login failed

 public:
  int32_t NextRpc() { return ++rpc_; }
};

}  // namespace

int ServerFrames(const uint8_t* data, size_t size) {
  static auto* server = new LoopbackServer();
  InputReader input(data, size);
  std::unique_ptr<WireClient> realm;
  WireClient& gate = server->Gate();
  bool onlyWholeFrames = true;
  while (!input.Empty()) {
    uint8_t flags = input.Byte();
    uint16_t opcode = PickOpcode(flags & 4, input.Short());
    Bytes body = input.Chunk();
    Bytes frame = (flags & 2) ? body : FrameOf(opcode, body);
    onlyWholeFrames = onlyWholeFrames && !(flags & 2) && body.size() + 2 <= 0xffff;
    std::string bytes(frame.begin(), frame.end());
    if (flags & 1) {
      if (!realm) realm = server->Realm();
      realm->SendBytes(bytes);
    } else {
      gate.SendBytes(bytes);
    }
  }
  // Everything sent before the heartbeat has been handled once its answer comes, or the link has closed.
  proto::C2R_HeartBeat beat;
  beat.set_rpcid(server->NextRpc());
  gate.Send(beat);
  // Bytes that are no whole frame may leave the heartbeat inside a frame that never ends.
  bool answered = gate.Find<proto::R2C_HeartBeat>(onlyWholeFrames ? kWait : kBrokenWait).has_value();
  if (!answered && !gate.Closed() && onlyWholeFrames) {
    Fault(kName, "the gate neither answered the heartbeat nor closed the link");
  }
  // A link that holds an unfinished frame would swallow the next input's frames.
  if (!answered) server->DropGate();
  if (realm) realm->Drain(1ms);
  return 0;
}

}  // namespace borl::fuzz
