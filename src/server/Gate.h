// The gate: the connection that carries everything after the realm's login. It takes a link's login with a key
// from the realm, keeps one Player for each logged-in account, and hands every later frame to the handler
// registered for its opcode. Handlers come from the parts of the gate (Social, Parties, Relay, Chat,
// Leaderboards), each registering its own on construction. A request is answered exactly once, with its RpcId
// and its own response type, even when its handler throws; a one-way message is never answered.
//
// Every change of a player's state (login, lost link, a local game, a match start, leaving a match) is pushed to
// the online players who follow it or whom it follows.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <spdlog/spdlog.h>

#include <asio/io_context.hpp>

#include "online/protocol/OpcodeTable.h"
#include "online/protocol/Outer.pb.h"
#include "server/Credentials.h"
#include "server/Link.h"
#include "server/RelayRoutes.h"
#include "server/ServerConfig.h"
#include "server/Store.h"

namespace borl::server {

/// Values of `PlayerState` on the wire.
namespace PlayerState {
inline constexpr int32_t kIdle = 0;
inline constexpr int32_t kInGame = 50;
inline constexpr int32_t kOffline = -1;
}  // namespace PlayerState

/// One logged-in account and its link.
struct Player {
  int64_t account = 0;
  std::shared_ptr<Link> link;
  int32_t state = PlayerState::kIdle;
};

class Gate;

/// The one answer of a request: filled by the handler, sent by it when it must precede pushes, else by the gate.
template <class Response>
class Reply {
 public:
  Reply(Gate& gate, Player& player, int32_t rpcId) : gate_(gate), player_(player) { message_.set_rpcid(rpcId); }
  Response* operator->() { return &message_; }
  Response& message() { return message_; }
  void Send();
  bool Sent() const { return sent_; }

 private:
  Gate& gate_;
  Player& player_;
  Response message_;
  bool sent_ = false;
};

class Gate {
 public:
  using Clock = std::chrono::steady_clock;

  /// `logic` is the context of the server's one logic thread, where every handler runs.
  Gate(asio::io_context& logic, Store& store, GateKeys& keys, const ServerConfig& config);

  /// Takes a new link: it must log in within the login window, and send nothing else first.
  void Accept(std::shared_ptr<Link> link);
  /// Closes every link; the sessions end as if each link were lost.
  void CloseAll();
  /// Links not yet known to be closed, logged in or not.
  size_t OpenLinks() const { return links_.size(); }

  /// Registers the handler of a one-way message.
  template <class Message, class Owner>
  void On(Owner* owner, void (Owner::*handler)(Player&, const Message&));
  /// Registers the handler of a request.
  template <class Request, class Response, class Owner>
  void On(Owner* owner, void (Owner::*handler)(Player&, const Request&, Reply<Response>&));
  /// Registers a handler that runs on the network thread of the link that sent the frame, for the one path too
  /// hot to wait for the logic thread; it runs only for logged-in links and must touch nothing but thread-safe
  /// state. Registration happens before the server accepts.
  void OnNetworkThread(uint16_t opcode, std::function<void(Link&, std::string_view body)> handler) {
    networkRoutes_[opcode] = std::move(handler);
  }
  RelayRoutes& routes() { return routes_; }
  /// Runs `listener` whenever a session ends (a lost link or a second login), before the player is gone.
  void OnSessionEnd(std::function<void(Player&)> listener) { sessionEnd_.push_back(std::move(listener)); }

  /// The logged-in player of `account`, or nullptr.
  Player* Online(int64_t account);
  /// Every logged-in player, by account id.
  const std::map<int64_t, Player>& Players() const { return players_; }

  /// Queues `message` to `player`; false when it could not go (too large for a frame, or the link closed).
  template <class Message>
  bool Send(Player& player, const Message& message);
  /// The same to an account, when it is online.
  template <class Message>
  bool Send(int64_t account, const Message& message);

  /// Fills all ten fields of a player's card.
  void FillCard(const AccountRecord& account, proto::C_FriendData& card);
  /// The card of an account; false (and the card left alone) when there is no such account.
  bool FillCard(int64_t account, proto::C_FriendData& card);
  /// Sets the player's state and tells its online followers and followed players.
  void SetState(Player& player, int32_t state);
  /// Tells the online followers and followed players of `account` that its state is `state`.
  void PushState(int64_t account, int32_t state);

  Store& store() { return store_; }
  static int64_t NowMs();

 private:
  using Route = std::function<bool(Player&, std::string_view body)>;
  template <class Message>
  static bool Decode(Message& message, std::string_view body);

  void OnFrame(Link& link, uint16_t opcode, std::string_view body);
  void OnClosed(Link& link);
  void Login(Link& link, std::string_view body);
  void EndSession(Player& player, bool goesOffline);
  void Rename(Player& player, const proto::C2G_Rename& message);
  void ChangeAvatar(Player& player, const proto::C2G_ChangeAvatar& message);
  void SyncLocation(Player& player, const proto::C2G_SyncLocation& message);
  void Feedback(Player& player, const proto::C2G_Feedback_Ntt& message);
  void SyncLocalGameState(Player& player, const proto::C2G_SyncLocalGameState& message);
  void HeartBeat(Player& player, const proto::C2R_HeartBeat& request, Reply<proto::R2C_HeartBeat>& reply);
  void CancelMatch(Player& player, const proto::C2MH_CancleMatch& request, Reply<proto::MH2C_CancleMatchResult>& reply);
  void AnswerUnsupported(Player& player, uint16_t opcode, std::string_view body);
  void PushPlayerData(Player& player);
  void PushFriendLists(Player& player);

  asio::io_context& logic_;
  Store& store_;
  GateKeys& keys_;
  const ServerConfig& config_;
  std::unordered_map<uint16_t, Route> handlers_;
  std::unordered_map<uint16_t, std::function<void(Link&, std::string_view)>> networkRoutes_;
  RelayRoutes routes_;
  std::map<int64_t, Player> players_;
  std::unordered_map<uint64_t, std::shared_ptr<Link>> links_;  // every open link, logged in or not
  std::vector<std::function<void(Player&)>> sessionEnd_;
};

template <class Response>
void Reply<Response>::Send() {
  if (sent_) return;
  sent_ = true;
  gate_.Send(player_, message_);
}

template <class Message>
bool Gate::Decode(Message& message, std::string_view body) {
  return message.ParseFromArray(body.data(), static_cast<int>(body.size()));
}

template <class Message, class Owner>
void Gate::On(Owner* owner, void (Owner::*handler)(Player&, const Message&)) {
  auto message = std::make_shared<Message>();
  handlers_[OpcodeTable::OpcodeOf<Message>()] = [owner, handler, message](Player& player, std::string_view body) {
    if (!Decode(*message, body)) return false;
    (owner->*handler)(player, *message);
    return true;
  };
}

template <class Request, class Response, class Owner>
void Gate::On(Owner* owner, void (Owner::*handler)(Player&, const Request&, Reply<Response>&)) {
  auto request = std::make_shared<Request>();
  handlers_[OpcodeTable::OpcodeOf<Request>()] = [this, owner, handler, request](Player& player, std::string_view body) {
    if (!Decode(*request, body)) return false;
    Reply<Response> reply(*this, player, request->rpcid());
    try {
      (owner->*handler)(player, *request, reply);
    } catch (const std::exception& error) {
      spdlog::error("{} of account {} failed: {}", Request::descriptor()->name(), player.account, error.what());
      if (!reply.Sent()) {
        reply.message().Clear();
        reply->set_rpcid(request->rpcid());
        reply->set_error(ErrorCode::kServerFault);
      }
    }
    reply.Send();
    return true;
  };
}

template <class Message>
bool Gate::Send(Player& player, const Message& message) {
  static const uint16_t opcode = OpcodeTable::OpcodeOf<Message>();
  if (player.link->Send(opcode, message)) return true;
  if (player.link->IsOpen()) {
    spdlog::warn("{} to account {} is too large for a frame and was dropped", Message::descriptor()->name(),
                 player.account);
  }
  return false;
}

template <class Message>
bool Gate::Send(int64_t account, const Message& message) {
  Player* player = Online(account);
  return player != nullptr && Send(*player, message);
}

}  // namespace borl::server
