// A real server on loopback ports that the system chooses, running on its own thread, and clients that speak
// frames to it over real sockets. A client reads with a deadline, so a missing answer fails a test instead of
// hanging it.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <asio/connect.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "online/protocol/Frame.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "server/Server.h"

namespace borl::server::test {

using namespace std::chrono_literals;

inline constexpr const char* kPassword = "314159";
// Long enough for any answer on a loaded machine; waits for something that must not come are kQuiet.
inline constexpr auto kAnswer = 5000ms;
inline constexpr auto kQuiet = 150ms;

struct Received {
  uint16_t opcode = 0;
  std::string body;

  template <class T>
  T As() const {
    T message;
    EXPECT_EQ(opcode, OpcodeTable::OpcodeOf<T>()) << "a " << T::descriptor()->name() << " was expected";
    EXPECT_TRUE(message.ParseFromString(body));
    return message;
  }
};

/// One client connection that writes frames and reads them back one at a time.
class WireClient {
 public:
  explicit WireClient(const asio::ip::tcp::endpoint& at) : socket_(context_) {
    socket_.connect(at);
    socket_.set_option(asio::ip::tcp::no_delay(true));
  }

  void Send(const google::protobuf::Message& message) {
    std::vector<uint8_t> bytes;
    Frame::Append(bytes, message);
    SendBytes(std::string(bytes.begin(), bytes.end()));
  }

  void SendBytes(const std::string& bytes) {
    asio::error_code ignored;
    asio::write(socket_, asio::buffer(bytes), ignored);
  }

  /// The next frame, or none when nothing whole comes within `wait` or the server closes the link.
  std::optional<Received> Next(std::chrono::milliseconds wait = kAnswer) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
      if (auto frame = reader_.Next()) {
        return Received{frame->opcode, std::string(reinterpret_cast<const char*>(frame->body), frame->size)};
      }
      if (closed_) return std::nullopt;
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      pollfd poller{socket_.native_handle(), POLLIN, 0};
      if (poll(&poller, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
      uint8_t chunk[65536];
      asio::error_code error;
      size_t n = socket_.read_some(asio::buffer(chunk), error);
      if (error) {
        closed_ = true;
        continue;
      }
      reader_.Append(chunk, n);
    }
  }

  /// The next frame, which must be a T.
  template <class T>
  T Expect(std::chrono::milliseconds wait = kAnswer) {
    auto frame = Next(wait);
    if (!frame) {
      ADD_FAILURE() << "no " << T::descriptor()->name() << " came";
      return T();
    }
    return frame->As<T>();
  }

  /// Skips frames of other types until a T comes.
  template <class T>
  std::optional<T> Find(std::chrono::milliseconds wait = kAnswer) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (true) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return std::nullopt;
      auto frame = Next(left);
      if (!frame) return std::nullopt;
      if (frame->opcode == OpcodeTable::OpcodeOf<T>()) return frame->As<T>();
    }
  }

  /// Skips frames of other types until a T comes; a T that never comes fails the test.
  template <class T>
  T Await(std::chrono::milliseconds wait = kAnswer) {
    auto found = Find<T>(wait);
    if (!found) ADD_FAILURE() << "no " << T::descriptor()->name() << " came";
    return found.value_or(T());
  }

  /// Every frame that comes before the link falls quiet for `quiet`.
  std::vector<Received> Drain(std::chrono::milliseconds quiet = kQuiet) {
    std::vector<Received> frames;
    while (auto frame = Next(quiet)) frames.push_back(*frame);
    return frames;
  }

  /// Whether the server closes the link within `wait`; frames before the close are read and dropped.
  bool ClosedWithin(std::chrono::milliseconds wait = kAnswer) {
    auto until = std::chrono::steady_clock::now() + wait;
    while (!closed_ && std::chrono::steady_clock::now() < until) {
      Next(std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now()));
    }
    return closed_;
  }

  bool Closed() const { return closed_; }
  void Disconnect() {
    asio::error_code ignored;
    socket_.close(ignored);
  }

 private:
  asio::io_context context_;
  asio::ip::tcp::socket socket_;
  FrameReader reader_;
  bool closed_ = false;
};

/// A logged-in player: its gate link and what the login told it.
struct Gamer {
  std::unique_ptr<WireClient> gate;
  int64_t account = 0;
  proto::G2C_SyncPlayerData playerData;
  proto::D2C_InitFriendData friends;
};

inline int32_t NextRpcId() {
  static int32_t next = 0;
  return ++next;
}

class ServerTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The server's login and leave lines would drown the test's own output.
    logLevel_ = spdlog::default_logger()->level();
    spdlog::default_logger()->set_level(spdlog::level::warn);
    Start();
  }
  void TearDown() override {
    StopServer();
    spdlog::default_logger()->set_level(logLevel_);
  }

  /// Starts the server; tests that change `config` call it again after StopServer().
  void Start() {
    config.realmPort = 0;
    config.gatePort = 0;
    config.password = kPassword;
    if (config.database.empty()) config.database = ":memory:";
    server = std::make_unique<Server>(config);
    thread = std::thread([this] { server->Run(); });
  }

  void StopServer() {
    if (!server) return;
    server->Stop();
    thread.join();
    server.reset();
  }

  std::unique_ptr<WireClient> Realm() { return std::make_unique<WireClient>(server->RealmEndpoint()); }
  std::unique_ptr<WireClient> GateLink() { return std::make_unique<WireClient>(server->GateEndpoint()); }

  /// The realm's answer to a login of `device`.
  proto::R2C_Login RealmLogin(const std::string& device, const std::string& password = kPassword) {
    auto realm = Realm();
    proto::C2R_Login login;
    login.set_rpcid(NextRpcId());
    login.set_account(device);
    login.set_password(password);
    realm->Send(login);
    return realm->Expect<proto::R2C_Login>();
  }

  /// Logs `device` in through the realm and the gate, and reads the login's own pushes.
  Gamer Login(const std::string& device) {
    proto::R2C_Login realm = RealmLogin(device);
    EXPECT_EQ(realm.error(), 0);
    Gamer gamer;
    gamer.gate = GateLink();
    proto::C2G_LoginGate login;
    login.set_rpcid(NextRpcId());
    login.set_key(realm.key());
    gamer.gate->Send(login);
    auto answer = gamer.gate->Expect<proto::G2C_LoginGate>();
    EXPECT_EQ(answer.error(), 0);
    gamer.playerData = gamer.gate->Expect<proto::G2C_SyncPlayerData>();
    gamer.friends = gamer.gate->Expect<proto::D2C_InitFriendData>();
    gamer.account = gamer.playerData.playerdata().accountid();
    return gamer;
  }

  /// Sends `request` with a fresh RpcId and reads the answer, which must be a T carrying that id.
  template <class T, class Request>
  T Call(WireClient& client, Request request) {
    int32_t id = NextRpcId();
    request.set_rpcid(id);
    client.Send(request);
    auto answer = client.Find<T>();
    if (!answer) {
      ADD_FAILURE() << "no " << T::descriptor()->name() << " came";
      return T();
    }
    EXPECT_EQ(answer->rpcid(), id);
    return *answer;
  }

  /// Waits until the server has handled everything `client` sent so far: its heartbeat answer comes after.
  void Settle(WireClient& client) { Call<proto::R2C_HeartBeat>(client, proto::C2R_HeartBeat()); }

  /// A party of `members`: the first invites each of the others, which join in order. Every push of the forming
  /// is read, so each link is quiet afterwards.
  void FormParty(std::vector<Gamer*> members) {
    Gamer& master = *members.front();
    for (size_t i = 1; i < members.size(); ++i) {
      proto::C2G_GateTeamInviteOther invite;
      invite.set_userid(members[i]->account);
      master.gate->Send(invite);
      auto invitation = members[i]->gate->Find<proto::G2C_GateTeamInvite>();
      ASSERT_TRUE(invitation);
      proto::C2G_JoinTeamReq join;
      join.set_gateteamactorid(invitation->gateteamactorid());
      join.set_key(invitation->key());
      auto joined = Call<proto::G2C_JoinTeamAck>(*members[i]->gate, join);
      ASSERT_EQ(joined.result(), 0);
      ASSERT_TRUE(members[i]->gate->Find<proto::G2C_PlayerEnterGateTeam>());
      for (size_t j = 0; j < i; ++j) ASSERT_TRUE(members[j]->gate->Find<proto::G2C_PlayerJoinGateTeam>());
    }
    for (Gamer* member : members) member->gate->Drain();
  }

  ServerConfig config;
  std::unique_ptr<Server> server;
  std::thread thread;

 private:
  spdlog::level::level_enum logLevel_ = spdlog::level::info;
};

}  // namespace borl::server::test
