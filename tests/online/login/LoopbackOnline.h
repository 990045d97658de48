// A realm and a gate server of the test's own on loopback ports that the system chooses: they answer the
// login and the heartbeat as a script says, keep every message the client sends, and can push to the client or
// drop its link. Sockets run on a thread of their own; every accessor locks.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <google/protobuf/message.h>
#include <asio.hpp>

#include "online/protocol/Outer.pb.h"

namespace borl::test {

class LoopbackOnline {
 public:
  struct Script {
    int32_t realmResult = 0;
    int32_t realmError = 0;
    /// The realm sends this address in place of the gate's when not empty.
    std::string gateAddress;
    bool answerHeartBeats = true;
    bool pushPlayerData = true;
    /// The `Result` of follow, unfollow and join answers.
    int32_t requestResult = 0;
    /// A search by account finds that player, with the card SearchedCard gives; else it finds nobody.
    bool searchFinds = true;
    /// The answer to a nearby request.
    std::vector<proto::C_NearFriendData> nearby;
    /// Search and nearby answers wait for ReleaseAnswers.
    bool holdAnswers = false;
  };
  /// The card a search finds for `accountId`.
  static proto::C_FriendData SearchedCard(int64_t accountId);
  /// One message the client sent: to the gate (else the realm), its opcode and its decoded copy.
  struct Received {
    bool gate = false;
    uint16_t opcode = 0;
    std::shared_ptr<google::protobuf::Message> message;
  };

  static constexpr int64_t kKey = 4242;
  static constexpr int64_t kAccountId = 77;

  LoopbackOnline();
  ~LoopbackOnline();

  std::string RealmAddress() const;
  std::string GateAddress() const;
  void SetScript(const Script& script);

  std::vector<Received> Messages() const;
  /// The messages of one opcode, in arrival order.
  std::vector<Received> Messages(uint16_t opcode) const;
  int RealmLinks() const;
  int GateLinks() const;
  /// Realm links that the client has closed.
  int RealmLinksClosedByClient() const;
  int GateLinksClosedByClient() const;

  /// Answers the heartbeats held back so far.
  void ReleaseHeartBeats();
  /// Sends the search and nearby answers held back so far, in order.
  void ReleaseAnswers();
  /// Sends `message` as a frame of its own opcode on every open gate link.
  void PushToGate(const google::protobuf::Message& message);
  /// Closes every gate link from the server's side.
  void DropGateLinks();

 private:
  struct Link;
  void Accept(asio::ip::tcp::acceptor& acceptor, bool gate);
  void Read(const std::shared_ptr<Link>& link);
  void Handle(const std::shared_ptr<Link>& link, uint16_t opcode, const uint8_t* body, size_t size);
  void Write(const std::shared_ptr<Link>& link, const google::protobuf::Message& message);
  /// Writes the answer now, or keeps it for ReleaseAnswers when `hold`.
  void Answer(const std::shared_ptr<Link>& link, std::shared_ptr<google::protobuf::Message> answer, bool hold);

  asio::io_context io_;
  asio::ip::tcp::acceptor realm_;
  asio::ip::tcp::acceptor gate_;
  std::thread thread_;

  mutable std::mutex mutex_;
  Script script_;
  std::vector<Received> received_;
  std::vector<std::shared_ptr<Link>> links_;
  std::vector<std::pair<std::shared_ptr<Link>, int32_t>> heldHeartBeats_;
  std::vector<std::pair<std::shared_ptr<Link>, std::shared_ptr<google::protobuf::Message>>> heldAnswers_;
  int realmLinks_ = 0, gateLinks_ = 0, realmClosed_ = 0, gateClosed_ = 0;
};

}  // namespace borl::test
