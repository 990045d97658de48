// The online connection against a loopback server of the test's own: the connect and the queue before it, calls
// paired by request id with their error range, the push bus hearing every message before a call ends, the
// per-opcode message objects, and every way a session closes with the code that its pending calls then carry.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "online/bus/MsgListener.h"
#include "online/client/OnlineStartup.h"
#include "online/client/Session.h"
#include "online/protocol/Frame.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using Bytes = std::vector<uint8_t>;

// One accepted connection on 127.0.0.1 with a port of the system's choosing, served on a thread of its own.
class LoopbackServer {
 public:
  // Port 0 makes the system pick a free port. The socket is listening before the constructor
  // returns, so a client can connect at once and Address can read the port. The accept is queued
  // before the thread starts, and the thread comes last because it uses the members set up here.
  LoopbackServer() {
    asio::ip::tcp::endpoint at(asio::ip::make_address_v4("127.0.0.1"), 0);
    acceptor_.open(at.protocol());
    acceptor_.bind(at);
    acceptor_.listen();
    acceptor_.async_accept(socket_, [this](const asio::error_code& ec) {
      if (ec) return;
      std::lock_guard lock(mutex_);
      accepted_ = true;
      // Read may be called with the mutex held: asio never runs a completion handler inside the
      // call that starts the operation, so the handler's own lock comes later.
      Read();
    });
    thread_ = std::thread([this] { io_.run(); });
  }
  ~LoopbackServer() {
    // Dropping the guard lets run() return once no work is left. The close is posted because the
    // sockets belong to the server thread; it cancels a waiting accept or read, whose handlers see
    // the error and return, and join can then finish.
    work_.reset();
    asio::post(io_, [this] {
      asio::error_code ignored;
      socket_.close(ignored);
      acceptor_.close(ignored);
    });
    thread_.join();
  }

  std::string Address() const { return "127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port()); }
  bool Accepted() {
    std::lock_guard lock(mutex_);
    return accepted_;
  }
  // A copy, so that the caller can look through it while the server thread goes on appending.
  Bytes Received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  /// The frames received so far, cut apart.
  std::vector<std::pair<uint16_t, Bytes>> Frames() {
    Bytes bytes = Received();
    // The whole stream is cut again from its first byte on each call, so a frame still half
    // received is left out now and found complete by a later call. Bodies are copied because the
    // reader hands out pointers.
    FrameReader reader;
    reader.Append(bytes.data(), bytes.size());
    std::vector<std::pair<uint16_t, Bytes>> frames;
    while (auto frame = reader.Next()) frames.push_back({frame->opcode, Bytes(frame->body, frame->body + frame->size)});
    return frames;
  }
  void Write(Bytes bytes) {
    // Posted work runs on the one server thread in the order posted, so replies leave in the order
    // a test writes them. The handler owns the bytes, which must outlive this call.
    asio::post(io_, [this, bytes = std::move(bytes)] {
      asio::error_code ignored;
      asio::write(socket_, asio::buffer(bytes), ignored);
    });
  }
  void Write(const google::protobuf::Message& message) {
    Bytes frame;
    Frame::Append(frame, message);
    Write(std::move(frame));
  }
  void CloseConnection() {
    asio::post(io_, [this] {
      asio::error_code ignored;
      socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      socket_.close(ignored);
    });
  }

 private:
  void Read() {
    socket_.async_read_some(asio::buffer(buffer_), [this](const asio::error_code& ec, size_t n) {
      if (ec) return;
      std::lock_guard lock(mutex_);
      received_.insert(received_.end(), buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(n));
      Read();
    });
  }

  asio::io_context io_;
  // Keeps run() going while no accept or read is pending; otherwise it could return and later
  // posted writes would never run.
  std::optional<asio::executor_work_guard<asio::io_context::executor_type>> work_{io_.get_executor()};
  asio::ip::tcp::acceptor acceptor_{io_};
  asio::ip::tcp::socket socket_{io_};
  std::array<uint8_t, 4096> buffer_{};
  // Guards accepted_ and received_, which the test thread reads and the server thread writes.
  std::mutex mutex_;
  bool accepted_ = false;
  Bytes received_;
  std::thread thread_;
};

class SessionTest : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    // Session::Open throws when no start-up component is running, so one is made before a test
    // opens anything.
    engine::Object::Create("Online").Add<OnlineStartup>();
    Step();
  }

  /// Runs frames, with real time passing between them, until `done` holds; false after about five seconds.
  bool StepUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 2500; ++i) {
      if (done()) return true;
      // The server works on its own thread, so each frame is followed by a short pause to let
      // bytes cross the loopback.
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }

  std::shared_ptr<Session> Connect() {
    auto session = Session::Open(server.Address());
    // Both ends are awaited: the client can be open before the server has taken the connection,
    // and a write or close from the server needs its socket. EXPECT is used because ASSERT cannot
    // return from a function with a result.
    EXPECT_TRUE(StepUntil([&] { return session->GetState() == Session::State::Open && server.Accepted(); }));
    return session;
  }

  /// The request id of the last frame of `opcode` that the server received, decoded as `T`.
  template <class T>
  int32_t LastRpcId(uint16_t opcode) {
    // Later frames overwrite earlier ones; -1 means that none was found.
    int32_t id = -1;
    for (auto& [op, body] : server.Frames()) {
      T message;
      if (op == opcode && message.ParseFromArray(body.data(), static_cast<int>(body.size()))) id = message.rpcid();
    }
    return id;
  }

  template <class T>
  bool ServerGot(uint16_t opcode, size_t count = 1) {
    size_t seen = 0;
    for (auto& frame : server.Frames()) seen += frame.first == opcode;
    return seen >= count;
  }

  LoopbackServer server;
};

TEST_F(SessionTest, SendsQueuedBeforeTheConnectGoOutInOrder) {
  auto session = Session::Open(server.Address());
  EXPECT_EQ(session->GetState(), Session::State::Opening);
  proto::C2G_SyncLocalGameState state;
  state.set_state(50);
  session->Send(state);
  session->Send(proto::C2G_PlayerLeaveGateTeam());
  ASSERT_TRUE(StepUntil([&] { return server.Received().size() >= 8; }));
  // A frame is a two-byte little-endian length that counts the opcode and the body, then the
  // opcode, then the body. 04 00 covers opcode 7B 00 and the body 08 32, field 1 holding 50; 02 00
  // covers opcode 8B 00 alone, since an empty message has no body.
  EXPECT_EQ(server.Received(), (Bytes{0x04, 0x00, 0x7B, 0x00, 0x08, 0x32, 0x02, 0x00, 0x8B, 0x00}));
  EXPECT_EQ(session->GetState(), Session::State::Open);
  EXPECT_EQ(Session::OpenCount(), 1u);
}

TEST_F(SessionTest, ARequestEndsWithTheResponseOfItsRpcId) {
  auto session = Connect();
  proto::C2R_Login login;
  login.set_account("device");
  auto first = session->Call<proto::R2C_Login>(login);
  // Call writes the id into the request, so it is read before the second call with the same
  // message replaces it.
  int32_t firstId = login.rpcid();
  auto second = session->Call<proto::R2C_Login>(login);
  int32_t secondId = login.rpcid();
  EXPECT_EQ(secondId, firstId + 1) << "one counter, incremented before use";
  ASSERT_TRUE(StepUntil([&] { return ServerGot<proto::C2R_Login>(OuterOpcode::C2R_Login, 2); }));
  EXPECT_EQ(LastRpcId<proto::C2R_Login>(OuterOpcode::C2R_Login), secondId);

  // Answered out of order; Result -1 is an answer like any other, read by the caller.
  proto::R2C_Login answer;
  answer.set_rpcid(secondId);
  answer.set_address("127.0.0.1:9");
  server.Write(answer);
  answer.set_rpcid(firstId);
  answer.set_result(-1);
  server.Write(answer);
  ASSERT_TRUE(StepUntil([&] { return first.Done() && second.Done(); }));
  EXPECT_EQ(first.Result().result(), -1);
  // This call was answered first; still reading 0 shows that the later response with -1, which has
  // the same opcode, did not overwrite its result.
  EXPECT_EQ(second.Result().result(), 0);
  EXPECT_EQ(second.Result().address(), "127.0.0.1:9");
  EXPECT_EQ(session->PendingCount(), 0u);
}

TEST_F(SessionTest, AResponseErrorFailsTheCallUnlessItIsAbove200000) {
  auto session = Connect();
  struct Case {
    int32_t error;
    bool fails;
  };
  // The border is exact: 200000 still fails, 200001 counts as an answer. 0 is success, and a
  // negative code fails like a positive one.
  const Case cases[] = {{0, false}, {-1, true}, {5, true}, {200000, true}, {200001, false}};
  for (const auto& c : cases) {
    proto::C2G_JoinTeamReq join;
    auto call = session->Call<proto::G2C_JoinTeamAck>(join);
    proto::G2C_JoinTeamAck ack;
    ack.set_rpcid(join.rpcid());
    ack.set_error(c.error);
    ack.set_result(3);
    server.Write(ack);
    ASSERT_TRUE(StepUntil([&] { return call.Done(); })) << c.error;
    EXPECT_EQ(call.Failed(), c.fails) << c.error;
    if (c.fails) {
      try {
        call.Result();
      } catch (const RpcError& e) {
        EXPECT_EQ(e.Code(), c.error);
        EXPECT_EQ(std::string(e.what()), "Rpc Error: C2G_JoinTeamReq " + std::to_string(c.error));
      }
    } else {
      EXPECT_EQ(call.Result().result(), 3);
    }
  }
}

TEST_F(SessionTest, ThePushBusHearsAResponseBeforeItsCallEnds) {
  auto session = Connect();
  proto::C2G_MakeFriendReq follow;
  std::vector<std::string> order;
  size_t linesBefore = 0;
  session->Call<proto::G2C_MakeFriendAck>(follow).Then([&](const proto::G2C_MakeFriendAck& ack) {
    order.push_back("call " + std::to_string(ack.result()));
    // The bus logs a message's class name when it delivers it. If that line is already there when
    // the call ends, bus is put in front; if the call ended first, order would hold the call
    // alone.
    for (size_t i = linesBefore; i < LogLines().size(); ++i) {
      if (LogLines()[i] == "G2C_MakeFriendAck") order.insert(order.begin(), "bus");
    }
  });
  // Taken just before the answer is sent, so that earlier log lines are not counted.
  linesBefore = LogLines().size();
  proto::G2C_MakeFriendAck ack;
  ack.set_rpcid(follow.rpcid());
  ack.set_result(-4);
  server.Write(ack);
  ASSERT_TRUE(StepUntil([&] { return !order.empty(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"bus", "call -4"}));
}

TEST_F(SessionTest, PushesReachTheirListenerTypeInOneReusedObject) {
  auto session = Connect();
  std::vector<const proto::D2C_SyncFriendAdd*> heard;
  std::vector<std::string> names;
  auto listener = EventCallBack<BusArg>::Wrap([&](const BusArg& arg) {
    auto* message = std::any_cast<const proto::D2C_SyncFriendAdd*>(arg);
    heard.push_back(message);
    // The name is copied at once, because the next push is decoded into the same object.
    names.push_back(message->cfrienddata().name());
  });
  MsgListener::AddListener(ListenerType::D2C_SyncFriendAdd, listener);
  proto::D2C_SyncFriendAdd add;
  add.mutable_cfrienddata()->set_name("Ana");
  server.Write(add);
  server.Write(proto::Actor_MatchSucess_Ntt());  // no ListenerType of that name: logged, heard by no one
  add.mutable_cfrienddata()->set_name("Bo");
  server.Write(add);
  bool both = StepUntil([&] { return heard.size() == 2; });
  // Removed before the assertion, which could leave the test with a callback that refers to its
  // dead locals.
  MsgListener::RemoveListener(ListenerType::D2C_SyncFriendAdd, listener);
  ASSERT_TRUE(both);
  EXPECT_EQ(names, (std::vector<std::string>{"Ana", "Bo"}));
  EXPECT_EQ(heard[0], heard[1]) << "one message object per opcode";
  EXPECT_EQ(heard[0]->cfrienddata().name(), "Bo") << "the first push's record now holds the second's data";
  EXPECT_TRUE(Logged("Actor_MatchSucess_Ntt"));
  EXPECT_EQ(session->GetState(), Session::State::Open);
}

TEST_F(SessionTest, FramesThatCannotBeUsedAreDroppedOrCloseTheSession) {
  auto session = Connect();
  // A response that nobody waits for, and one on the unused channel, are dropped: the next frame still counts.
  proto::C2R_HeartBeat beat;
  auto call = session->Call<proto::R2C_HeartBeat>(beat);
  proto::R2C_HeartBeat stray;
  stray.set_rpcid(beat.rpcid() + 1000);
  ExpectCaught("not found rpc, response message: ");
  server.Write(stray);
  server.Write(Bytes{0x02, 0x00, 0x11, 0x27});  // opcode 10001
  proto::R2C_HeartBeat answer;
  answer.set_rpcid(beat.rpcid());
  server.Write(answer);
  ASSERT_TRUE(StepUntil([&] { return call.Done(); }));
  EXPECT_FALSE(call.Failed());
  EXPECT_TRUE(Logged("opcode 10001"));
  EXPECT_FALSE(Logged("R2C_HeartBeat")) << "the heartbeat's answer is never logged by name";
  EXPECT_EQ(session->GetState(), Session::State::Open);

  // Opcode 5 has no message: the session closes with 100005 and the call still out fails with it.
  auto waiting = session->Call<proto::R2C_HeartBeat>(beat);
  server.Write(Bytes{0x02, 0x00, 0x05, 0x00});
  ASSERT_TRUE(StepUntil([&] { return session->IsClosed(); }));
  EXPECT_EQ(session->ErrorCode(), Session::kBadMessage);
  ASSERT_TRUE(waiting.Failed());
  EXPECT_THROW(waiting.Result(), RpcError);
  EXPECT_TRUE(Logged("opcode: 5 "));
}

TEST_F(SessionTest, ALengthBelowTwoClosesTheSessionAndFailsTheHeartbeat) {
  auto session = Connect();
  proto::C2R_HeartBeat beat;
  std::string failure;
  session->Call<proto::R2C_HeartBeat>(beat).Then([](const proto::R2C_HeartBeat&) { FAIL(); },
                                                 [&](const RpcError& e) { failure = e.what(); });
  // Length 1 cannot hold the two-byte opcode, so the frame is refused on its length.
  server.Write(Bytes{0x01, 0x00, 0xD8, 0x00});
  ASSERT_TRUE(StepUntil([&] { return session->IsClosed(); }));
  EXPECT_EQ(session->ErrorCode(), Session::kBadLength);
  EXPECT_EQ(failure, "Rpc Error: C2R_HeartBeat 102010");
  EXPECT_TRUE(Logged("ip: " + server.Address() + " recv packet size error:, 可能是外网探测端口: 1"));
}

TEST_F(SessionTest, TheServerClosingEndsTheCallsWith102008) {
  auto session = Connect();
  proto::C2G_LeaveGame_NttReq leave;
  auto call = session->Call<proto::G2C_LeaveGame_NttAck>(leave);
  server.CloseConnection();
  ASSERT_TRUE(StepUntil([&] { return session->IsClosed(); }));
  EXPECT_EQ(session->ErrorCode(), Session::kPeerClosed);
  ASSERT_TRUE(call.Failed());
  try {
    call.Result();
  } catch (const RpcError& e) {
    EXPECT_EQ(e.Code(), Session::kPeerClosed);
  }
  EXPECT_EQ(Session::OpenCount(), 0u);
}

TEST_F(SessionTest, ClosingEndsEveryCallAndRefusesLaterSends) {
  auto session = Connect();
  proto::C2G_SearchPlayerReq search;
  auto call = session->Call<proto::G2C_SearchPlayerAck>(search);
  session->Close();
  // No frame runs in between: Close fails the pending calls before it returns.
  ASSERT_TRUE(call.Failed());
  try {
    call.Result();
  } catch (const RpcError& e) {
    EXPECT_EQ(e.Code(), Session::kClosedByClient);
  }
  // The session keeps 0 for its own Close, while its calls carry kClosedByClient, so the two codes
  // must not be taken for one another.
  EXPECT_EQ(session->ErrorCode(), 0);
  EXPECT_EQ(session->PendingCount(), 0u);
  try {
    session->Send(proto::C2G_PlayerLeaveGateTeam());
    FAIL() << "a closed session took a message";
  } catch (const SessionError& e) {
    EXPECT_STREQ(e.what(), "session已经被Dispose了");
  }
  EXPECT_THROW(session->Call<proto::G2C_SearchPlayerAck>(search), SessionError);
}

TEST_F(SessionTest, ATooLargeMessageIsRefusedAndNothingGoesOut) {
  auto session = Connect();
  proto::C2C_Actor_Brocast relay;
  // Two bytes of opcode, one of field tag, three of string length and 65530 of text make 65536,
  // one more than a 16-bit length can hold.
  relay.set_info(std::string(65530, 'x'));
  try {
    session->Send(relay);
    FAIL() << "a payload of 65536 bytes was queued";
  } catch (const SessionError& e) {
    EXPECT_STREQ(e.what(), "send packet too large: 65536");
  }
  // The refused message left the session open and no bytes behind: the next four received are this
  // one's.
  session->Send(proto::C2G_PlayerLeaveGateTeam());
  ASSERT_TRUE(StepUntil([&] { return server.Received().size() >= 4; }));
  EXPECT_EQ(server.Received(), (Bytes{0x02, 0x00, 0x8B, 0x00}));
}

TEST_F(SessionTest, AFailedConnectClosesWithTheSocketError) {
  uint16_t freePort;
  {
    // The acceptor finds a free port and closes at the end of this block, so that the connect
    // meets a port where nobody listens.
    asio::io_context io;
    asio::ip::tcp::acceptor probe(io, asio::ip::tcp::endpoint(asio::ip::make_address_v4("127.0.0.1"), 0));
    freePort = probe.local_endpoint().port();
  }
  auto session = Session::Open("127.0.0.1:" + std::to_string(freePort));
  proto::C2R_Login login;
  // Queued while the connect is still under way; its failure ends the call too.
  auto call = session->Call<proto::R2C_Login>(login);
  ASSERT_TRUE(StepUntil([&] { return session->IsClosed(); }));
  EXPECT_EQ(session->ErrorCode(), ECONNREFUSED);
  ASSERT_TRUE(call.Failed());
  EXPECT_THROW(call.Result(), RpcError);
}

TEST_F(SessionTest, OnlyNumericIPv4AddressesWithAPortOpen) {
  // In turn: no port, a host name, an empty port, port 0, one above 65535, a trailing letter, an
  // IPv6 address and an empty string. Each is refused by Open itself, without a frame being run.
  for (const char* address : {"127.0.0.1", "localhost:7100", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:65536",
                              "127.0.0.1:71x", "::1:7100", ""}) {
    EXPECT_THROW(Session::Open(address), SessionError) << address;
  }
  // Split at the last colon: the host part is checked as a whole.
  EXPECT_THROW(Session::Open("1.2.3.4:5:6"), SessionError);
}

// A routine that logs in as the login does: it waits for the response where it stands.
class Awaiter : public engine::Component {
 public:
  std::shared_ptr<Session> session;
  std::string outcome;

  void Begin() { StartRoutine(Ask()); }

 private:
  engine::Routine Ask() {
    // The request lives in the routine's frame, so it stays valid while the routine is suspended.
    // A failed call comes out of co_await as RpcError, which is why the try block spans both
    // calls.
    proto::C2G_LoginGate login;
    login.set_key(77);
    try {
      proto::G2C_LoginGate answer = co_await session->Call<proto::G2C_LoginGate>(login);
      outcome = "user " + std::to_string(answer.userid());
      proto::C2G_LoginGate again;
      co_await session->Call<proto::G2C_LoginGate>(again);
      outcome += ", then no answer";
    } catch (const RpcError& e) {
      outcome += std::string(", then ") + e.what();
    }
  }
};

TEST_F(SessionTest, ARoutineAwaitsItsResponseAndSeesTheFailure) {
  auto session = Connect();
  Awaiter& awaiter = engine::Object::Create("Awaiter").Add<Awaiter>();
  awaiter.session = session;
  Step();
  awaiter.Begin();
  ASSERT_TRUE(StepUntil([&] { return ServerGot<proto::C2G_LoginGate>(OuterOpcode::C2G_LoginGate); }));
  proto::G2C_LoginGate answer;
  answer.set_rpcid(LastRpcId<proto::C2G_LoginGate>(OuterOpcode::C2G_LoginGate));
  answer.set_userid(42);
  server.Write(answer);
  ASSERT_TRUE(StepUntil([&] { return ServerGot<proto::C2G_LoginGate>(OuterOpcode::C2G_LoginGate, 2); }));
  EXPECT_EQ(awaiter.outcome, "user 42");
  proto::G2C_LoginGate refusal;
  refusal.set_rpcid(LastRpcId<proto::C2G_LoginGate>(OuterOpcode::C2G_LoginGate));
  // 9 is in the failing range, so the second co_await throws and the rest of the try block is
  // skipped.
  refusal.set_error(9);
  server.Write(refusal);
  // "user 42" is seven characters; anything longer means that the routine has gone on past its
  // second wait.
  ASSERT_TRUE(StepUntil([&] { return awaiter.outcome.size() > 7; }));
  EXPECT_EQ(awaiter.outcome, "user 42, then Rpc Error: C2G_LoginGate 9");
}

TEST_F(SessionTest, ASubscriberThatThrowsCostsOnlyItsOwnDelivery) {
  auto session = Connect();
  auto thrower = EventCallBack<BusArg>::Wrap([](const BusArg&) { throw std::runtime_error("subscriber broke"); });
  MsgListener::AddListener(ListenerType::G2C_ForceUpdate, thrower);
  ExpectCaught("subscriber broke");
  server.Write(proto::G2C_ForceUpdate());
  // Sent behind the push that throws: the answer can end this call only if reading went on after
  // the exception.
  proto::C2R_HeartBeat beat;
  auto call = session->Call<proto::R2C_HeartBeat>(beat);
  proto::R2C_HeartBeat answer;
  answer.set_rpcid(beat.rpcid());
  server.Write(answer);
  bool done = StepUntil([&] { return call.Done(); });
  // Removed before the assertion can leave the test, or the thrower would stay subscribed.
  MsgListener::RemoveListener(ListenerType::G2C_ForceUpdate, thrower);
  ASSERT_TRUE(done);
  EXPECT_FALSE(call.Failed());
  EXPECT_EQ(session->GetState(), Session::State::Open);
}

}  // namespace
}  // namespace borl
