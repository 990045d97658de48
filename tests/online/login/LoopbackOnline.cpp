/*
 * Runs a scripted realm and gate server inside the test process: sockets are served on one io
 * thread while the test's thread sets the script and reads results. Each accepted socket becomes a
 * Link whose bytes go from Read through its FrameReader to Handle, which records the decoded
 * message and then answers through Write or holds the answer back. The mutex guards the script,
 * the recorded messages, the counters and the lists of links and held answers. Calls that send or
 * drop post their work to the io thread instead of touching sockets on the caller's.
 */
#include "online/login/LoopbackOnline.h"

#include <fmt/format.h>

#include "online/protocol/Frame.h"
#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "online/protocol/OuterOpcode.h"

namespace borl::test {

// Per-connection state, shared by the pending handlers and `links_`, so that socket and buffer
// outlive each asynchronous read.
struct LoopbackOnline::Link {
  explicit Link(asio::io_context& io, bool isGate) : socket(io), gate(isGate) {}
  asio::ip::tcp::socket socket;
  bool gate;
  bool open = true;
  FrameReader reader;
  std::array<uint8_t, 4096> buffer{};
};

namespace {

std::string AddressOf(const asio::ip::tcp::acceptor& acceptor) {
  auto end = acceptor.local_endpoint();
  return fmt::format("{}:{}", end.address().to_string(), end.port());
}

asio::ip::tcp::endpoint AnyLoopbackPort() {
  return {asio::ip::make_address("127.0.0.1"), 0};
}

}  // namespace

LoopbackOnline::LoopbackOnline() : realm_(io_, AnyLoopbackPort()), gate_(io_, AnyLoopbackPort()) {
  // The accepts are queued before the thread starts, because `run` returns at once when the
  // context has no work.
  Accept(realm_, false);
  Accept(gate_, true);
  thread_ = std::thread([this] { io_.run(); });
}

LoopbackOnline::~LoopbackOnline() {
  // `stop` makes `run` return although accepts and reads are still pending; the join then keeps
  // the thread from using members while they are destroyed.
  io_.stop();
  thread_.join();
}

std::string LoopbackOnline::RealmAddress() const {
  return AddressOf(realm_);
}

std::string LoopbackOnline::GateAddress() const {
  return AddressOf(gate_);
}

void LoopbackOnline::SetScript(const Script& script) {
  std::lock_guard lock(mutex_);
  script_ = script;
}

std::vector<LoopbackOnline::Received> LoopbackOnline::Messages() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::vector<LoopbackOnline::Received> LoopbackOnline::Messages(uint16_t opcode) const {
  std::vector<Received> found;
  // The other overload locks and returns a copy, so no lock is taken here; `mutex_` is not
  // recursive.
  for (auto& message : Messages()) {
    if (message.opcode == opcode) found.push_back(message);
  }
  return found;
}

int LoopbackOnline::RealmLinks() const {
  std::lock_guard lock(mutex_);
  return realmLinks_;
}

int LoopbackOnline::GateLinks() const {
  std::lock_guard lock(mutex_);
  return gateLinks_;
}

int LoopbackOnline::RealmLinksClosedByClient() const {
  std::lock_guard lock(mutex_);
  return realmClosed_;
}

int LoopbackOnline::GateLinksClosedByClient() const {
  std::lock_guard lock(mutex_);
  return gateClosed_;
}

void LoopbackOnline::Accept(asio::ip::tcp::acceptor& acceptor, bool gate) {
  auto link = std::make_shared<Link>(io_, gate);
  acceptor.async_accept(link->socket, [this, &acceptor, gate, link](std::error_code error) {
    if (error) return;
    {
      std::lock_guard lock(mutex_);
      (gate ? gateLinks_ : realmLinks_)++;
      links_.push_back(link);
    }
    Read(link);
    Accept(acceptor, gate);
  });
}

void LoopbackOnline::Read(const std::shared_ptr<Link>& link) {
  link->socket.async_read_some(asio::buffer(link->buffer), [this, link](std::error_code error, size_t size) {
    if (error) {
      std::lock_guard lock(mutex_);
      // DropGateLinks clears `open` before it closes the socket, so the read that this aborts is
      // not counted as a close by the client.
      if (link->open) (link->gate ? gateClosed_ : realmClosed_)++;
      link->open = false;
      return;
    }
    // TCP keeps no frame borders: one read may bring half a frame or several, so the reader
    // collects bytes and the loop takes out whatever is complete.
    link->reader.Append(link->buffer.data(), size);
    while (auto frame = link->reader.Next()) Handle(link, frame->opcode, frame->body, frame->size);
    Read(link);
  });
}

void LoopbackOnline::Handle(const std::shared_ptr<Link>& link, uint16_t opcode, const uint8_t* body, size_t size) {
  const OpcodeTable::Entry* entry = OpcodeTable::Find(opcode);
  // An opcode missing from the table is neither recorded nor answered.
  if (entry == nullptr) return;
  std::shared_ptr<google::protobuf::Message> message(entry->prototype->New());
  message->ParseFromArray(body, static_cast<int>(size));
  // Copied so that the lock ends before the branches below, since Answer and the heartbeat branch
  // lock the same mutex again.
  Script script;
  {
    std::lock_guard lock(mutex_);
    received_.push_back({link->gate, opcode, message});
    script = script_;
  }
  // Goes back unchanged in every answer, held ones included; the player data pushed after the gate
  // login carries none.
  int32_t rpcId = OpcodeTable::RpcId(*message);
  if (opcode == OuterOpcode::C2R_Login) {
    proto::R2C_Login answer;
    answer.set_rpcid(rpcId);
    answer.set_error(script.realmError);
    answer.set_result(script.realmResult);
    answer.set_address(script.gateAddress.empty() ? GateAddress() : script.gateAddress);
    answer.set_key(kKey);
    Write(link, answer);
  } else if (opcode == OuterOpcode::C2G_LoginGate) {
    proto::G2C_LoginGate answer;
    answer.set_rpcid(rpcId);
    answer.set_userid(kAccountId);
    Write(link, answer);
    if (script.pushPlayerData) {
      proto::G2C_SyncPlayerData data;
      data.mutable_playerdata()->set_accountid(kAccountId);
      Write(link, data);
    }
  } else if (opcode == OuterOpcode::C2G_MakeFriendReq) {
    proto::G2C_MakeFriendAck answer;
    answer.set_rpcid(rpcId);
    answer.set_result(script.requestResult);
    Write(link, answer);
  } else if (opcode == OuterOpcode::C2G_RemoveFriendReq) {
    proto::G2C_RemoveFriendAck answer;
    answer.set_rpcid(rpcId);
    answer.set_result(script.requestResult);
    Write(link, answer);
  } else if (opcode == OuterOpcode::C2G_JoinTeamReq) {
    proto::G2C_JoinTeamAck answer;
    answer.set_rpcid(rpcId);
    answer.set_result(script.requestResult);
    Write(link, answer);
  } else if (opcode == OuterOpcode::C2G_SearchPlayerReq) {
    // On the heap, unlike the answers above, because it may have to outlive this call in
    // `heldAnswers_`.
    auto answer = std::make_shared<proto::G2C_SearchPlayerAck>();
    answer->set_rpcid(rpcId);
    const auto& search = static_cast<const proto::C2G_SearchPlayerReq&>(*message);
    if (script.searchFinds) *answer->add_searchresults() = SearchedCard(search.accountid());
    Answer(link, answer, script.holdAnswers);
  } else if (opcode == OuterOpcode::C2G_GetNearByReq) {
    auto answer = std::make_shared<proto::G2C_GetNearByAck>();
    answer->set_rpcid(rpcId);
    for (const auto& near : script.nearby) *answer->add_nears() = near;
    Answer(link, answer, script.holdAnswers);
  } else if (opcode == OuterOpcode::C2R_HeartBeat) {
    if (script.answerHeartBeats) {
      proto::R2C_HeartBeat answer;
      answer.set_rpcid(rpcId);
      Write(link, answer);
    } else {
      std::lock_guard lock(mutex_);
      heldHeartBeats_.emplace_back(link, rpcId);
    }
  }
}

void LoopbackOnline::Write(const std::shared_ptr<Link>& link, const google::protobuf::Message& message) {
  auto bytes = std::make_shared<std::vector<uint8_t>>();
  Frame::Append(*bytes, message);
  // asio does not copy the buffer, so the handler's capture keeps the bytes alive until the write
  // ends.
  asio::async_write(link->socket, asio::buffer(*bytes), [bytes](std::error_code, size_t) {});
}

void LoopbackOnline::Answer(const std::shared_ptr<Link>& link, std::shared_ptr<google::protobuf::Message> answer,
                            bool hold) {
  if (!hold) {
    Write(link, *answer);
    return;
  }
  std::lock_guard lock(mutex_);
  heldAnswers_.emplace_back(link, std::move(answer));
}

void LoopbackOnline::ReleaseAnswers() {
  asio::post(io_, [this] {
    std::vector<std::pair<std::shared_ptr<Link>, std::shared_ptr<google::protobuf::Message>>> held;
    {
      std::lock_guard lock(mutex_);
      // The swap empties the list under the lock, so a second release sends nothing twice, and the
      // writes run without the lock.
      held.swap(heldAnswers_);
    }
    for (auto& [link, answer] : held) Write(link, *answer);
  });
}

void LoopbackOnline::ReleaseHeartBeats() {
  asio::post(io_, [this] {
    std::vector<std::pair<std::shared_ptr<Link>, int32_t>> held;
    {
      std::lock_guard lock(mutex_);
      held.swap(heldHeartBeats_);
    }
    for (auto& [link, rpcId] : held) {
      proto::R2C_HeartBeat answer;
      answer.set_rpcid(rpcId);
      Write(link, answer);
    }
  });
}

void LoopbackOnline::PushToGate(const google::protobuf::Message& message) {
  // The handler runs later on another thread, when the caller's message may be gone, so it gets
  // its own copy of the same concrete type.
  std::shared_ptr<google::protobuf::Message> copy(message.New());
  copy->CopyFrom(message);
  asio::post(io_, [this, copy] {
    std::vector<std::shared_ptr<Link>> links;
    {
      std::lock_guard lock(mutex_);
      links = links_;
    }
    for (auto& link : links) {
      if (link->gate && link->open) Write(link, *copy);
    }
  });
}

void LoopbackOnline::DropGateLinks() {
  asio::post(io_, [this] {
    std::lock_guard lock(mutex_);
    for (auto& link : links_) {
      if (!link->gate || !link->open) continue;
      link->open = false;
      std::error_code ignored;
      link->socket.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
      link->socket.close(ignored);
    }
  });
}

proto::C_FriendData LoopbackOnline::SearchedCard(int64_t accountId) {
  proto::C_FriendData card;
  card.set_accountid(accountId);
  card.set_name("远方的" + std::to_string(accountId));
  card.set_avatarid(3);
  card.set_playerstate(0);
  return card;
}

}  // namespace borl::test
