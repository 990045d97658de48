/*
 * Runs sessions from login to lost link. Accept either runs a network route on the link's own
 * thread or posts a copy of the frame to the logic thread, where OnFrame checks the login, finds
 * the player and calls the handler. Login and EndSession keep players_, routes_ and the stored
 * last-seen time in step, while links_ holds a link until OnClosed drops it. An older session of
 * the same account ends before the new player is entered, and the login answer goes out before the
 * pushes.
 */
#include "server/Gate.h"

#include <chrono>
#include <cmath>
#include <set>

#include <asio/post.hpp>

#include "online/protocol/OuterOpcode.h"
#include "server/Text.h"

namespace borl::server {

namespace {

/// Requests that the gate understands but has no use for, with the response type that refuses each.
struct Unsupported {
  uint16_t request;
  uint16_t response;
};
// Consulted only for opcodes without a registered handler, so an entry loses its effect once a
// handler for its request is added.
constexpr Unsupported kUnsupported[] = {
    {OuterOpcode::C2R_Login, OuterOpcode::R2C_Login},
    {OuterOpcode::C2G_LoginGate, OuterOpcode::G2C_LoginGate},
    {OuterOpcode::C2R_Ping, OuterOpcode::R2C_Ping},
    {OuterOpcode::C2M_TestRequest, OuterOpcode::M2C_TestResponse},
    {OuterOpcode::Actor_TransferRequest, OuterOpcode::Actor_TransferResponse},
    {OuterOpcode::C2G_EnterMap, OuterOpcode::G2C_EnterMap},
    {OuterOpcode::C2G_CreateMatchRoom_Req, OuterOpcode::G2C_CreateMatchRoom_Ack},
    {OuterOpcode::C2G_JoinMatchRoom_Req, OuterOpcode::G2C_JoinMatchRoom_Ack},
    {OuterOpcode::C2G_LeaveMatchRoom_Req, OuterOpcode::G2C_LeaveMatchRoom_Ack},
    {OuterOpcode::C2G_MatchRoomStart_Req, OuterOpcode::G2C_MatchRoomStart_Ack},
    {OuterOpcode::C2G_GetMatchRoom_Req, OuterOpcode::G2C_GetMatchRoom_Ack},
};

constexpr double kLargestLatitude = 90;
constexpr double kLargestLongitude = 180;

}  // namespace

Gate::Gate(asio::io_context& logic, Store& store, GateKeys& keys, const ServerConfig& config)
    : logic_(logic), store_(store), keys_(keys), config_(config) {
  // The handler's signature picks the On overload: the first five take only a message, the last
  // two also take a Reply.
  On(this, &Gate::Rename);
  On(this, &Gate::ChangeAvatar);
  On(this, &Gate::SyncLocation);
  On(this, &Gate::Feedback);
  On(this, &Gate::SyncLocalGameState);
  On(this, &Gate::HeartBeat);
  On(this, &Gate::CancelMatch);
}

// Wall-clock time, for the store and the client. Redeem gets the steady Clock instead, which
// changes of the system time don't move.
int64_t Gate::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void Gate::Accept(std::shared_ptr<Link> link) {
  // The link is entered before Start, because Login refuses a link that it can't find in links_.
  links_[link->Id()] = link;
  link->ArmDeadline(config_.loginWindow);
  // The link calls on its network thread; the gate's state lives on the logic thread.
  link->Start(
      [this](Link& from, uint16_t opcode, std::string_view body) {
        // Before login even the opcodes of network routes go to OnFrame, which closes the link for
        // them.
        if (from.account != 0) {
          auto fast = networkRoutes_.find(opcode);
          if (fast != networkRoutes_.end()) {
            fast->second(from, body);
            return;
          }
        }
        // The body is a view into the link's read buffer and is good only during this call, so the
        // posted job takes its own copy, and a reference that keeps the link alive.
        asio::post(logic_, [this, link = from.shared_from_this(), opcode, body = std::string(body)] {
          OnFrame(*link, opcode, body);
        });
      },
      [this](Link& from) { asio::post(logic_, [this, link = from.shared_from_this()] { OnClosed(*link); }); });
}

void Gate::CloseAll() {
  // OnClosed erases from links_, so the loop runs over a copy.
  auto links = links_;
  for (auto& [id, link] : links) link->Close("the server stops");
}

Player* Gate::Online(int64_t account) {
  auto found = players_.find(account);
  return found == players_.end() ? nullptr : &found->second;
}

void Gate::OnFrame(Link& link, uint16_t opcode, std::string_view body) {
  if (!link.IsOpen()) return;                              // frames that were under way when the link was given up
  if (opcode >= OuterOpcode::kFirstUnusedChannel) return;  // a channel the game does not use
  if (link.account == 0) {
    if (opcode == OuterOpcode::C2G_LoginGate) {
      Login(link, body);
    } else {
      link.Close("a message before login");
    }
    return;
  }
  Player* player = Online(link.account);
  if (player == nullptr || player->link.get() != &link) return;  // a replaced login's last frames
  auto route = handlers_.find(opcode);
  if (route == handlers_.end()) {
    AnswerUnsupported(*player, opcode, body);
    return;
  }
  try {
    // A route returns false only when the body doesn't parse, and that costs the client its link.
    // An exception is logged and the session goes on; a request's route catches its handler's
    // exception itself, so this catch is chiefly for one-way messages.
    if (!route->second(*player, body)) link.Close(fmt::format("an undecodable body of opcode {}", opcode));
  } catch (const std::exception& error) {
    spdlog::error("opcode {} of account {} failed: {}", opcode, player->account, error.what());
  }
}

// Sorts a frame without a handler into cases. An opcode without a message, or a body that doesn't
// parse, closes the link. A request listed in kUnsupported gets its own response type with an
// error; the body has to be parsed for that, since the answer repeats the RpcId inside it.
void Gate::AnswerUnsupported(Player& player, uint16_t opcode, std::string_view body) {
  const OpcodeTable::Entry* entry = OpcodeTable::Find(opcode);
  if (entry == nullptr) {
    player.link->Close(fmt::format("opcode {} has no message", opcode));
    return;
  }
  std::unique_ptr<google::protobuf::Message> message(entry->prototype->New());
  if (!message->ParseFromArray(body.data(), static_cast<int>(body.size()))) {
    player.link->Close(fmt::format("an undecodable body of opcode {}", opcode));
    return;
  }
  for (const auto& unsupported : kUnsupported) {
    if (unsupported.request != opcode) continue;
    const OpcodeTable::Entry* answer = OpcodeTable::Find(unsupported.response);
    std::unique_ptr<google::protobuf::Message> response(answer->prototype->New());
    OpcodeTable::SetRpcId(*response, OpcodeTable::RpcId(*message));
    OpcodeTable::SetError(*response, ErrorCode::kUnsupported);
    player.link->Send(unsupported.response, *response);
    return;
  }
  // Any other message the gate has no use for is ignored.
}

void Gate::Login(Link& link, std::string_view body) {
  proto::C2G_LoginGate request;
  if (!Decode(request, body)) {
    link.Close("an undecodable gate login");
    return;
  }
  proto::G2C_LoginGate answer;
  answer.set_rpcid(request.rpcid());
  std::optional<int64_t> account = keys_.Redeem(request.key(), Clock::now());
  auto linkRef = links_.find(link.Id());
  // A failed check answers kBadKey but leaves the link open with account still 0, so the client
  // may try again until the login deadline closes it.
  if (!account || !store_.Find(*account) || linkRef == links_.end()) {
    answer.set_error(ErrorCode::kBadKey);
    link.Send(OpcodeTable::OpcodeOf<proto::G2C_LoginGate>(), answer);
    return;
  }
  // The kick must be sent before CloseAfterFlush, after which the link refuses new messages.
  // EndSession gets false to skip the offline push, because kIdle follows for the same account. It
  // also erases the entry that old points to, so old must not be used afterwards.
  if (Player* old = Online(*account)) {
    proto::G2C_Actor_KickGamer_Ntt kick;
    Send(*old, kick);
    old->link->CloseAfterFlush("the account logged in again");
    EndSession(*old, false);
  }
  // From here OnFrame no longer passes this link's frames to Login, and a deadline that fires
  // before it is cancelled finds a non-zero account and does nothing.
  link.account = *account;
  link.DisarmDeadline();
  Player& player = players_[*account];
  player = Player{*account, linkRef->second, PlayerState::kIdle};
  routes_.SetLink(*account, linkRef->second);
  store_.SetLastSeen(*account, NowMs());
  spdlog::info("account {} logged in from {}", *account, link.Remote());

  answer.set_userid(*account);
  Send(player, answer);
  PushPlayerData(player);
  PushFriendLists(player);
  PushState(*account, PlayerState::kIdle);
}

void Gate::OnClosed(Link& link) {
  links_.erase(link.Id());
  if (link.account == 0) return;
  auto found = players_.find(link.account);
  // After a second login the entry holds the newer link, so the late close of the old one must not
  // end the new session.
  if (found != players_.end() && found->second.link.get() == &link) EndSession(found->second, true);
}

void Gate::EndSession(Player& player, bool goesOffline) {
  // Copied first, because erasing the entry below destroys player. A listener that throws is
  // logged and doesn't keep the others from running.
  int64_t account = player.account;
  for (auto& listener : sessionEnd_) {
    try {
      listener(player);
    } catch (const std::exception& error) {
      spdlog::error("the end of account {}'s session failed: {}", account, error.what());
    }
  }
  players_.erase(account);
  routes_.SetLink(account, nullptr);
  store_.SetLastSeen(account, NowMs());
  if (goesOffline) PushState(account, PlayerState::kOffline);
  spdlog::info("account {} left", account);
}

void Gate::PushPlayerData(Player& player) {
  std::optional<AccountRecord> record = store_.Find(player.account);
  if (!record) return;
  proto::G2C_SyncPlayerData push;
  proto::C_PlayerData& data = *push.mutable_playerdata();
  data.set_accountid(record->id);
  data.set_name(record->name);
  data.set_avatarid(record->avatar);
  data.set_noramlfininshcount(record->normalFinishes);
  data.set_rankfininshcount(record->rankFinishes);
  data.set_likecount(record->likes);
  push.set_servertime(NowMs());
  Send(player, push);
}

void Gate::PushFriendLists(Player& player) {
  proto::D2C_InitFriendData push;
  for (int64_t fan : store_.Fans(player.account)) FillCard(fan, *push.add_fans());
  for (int64_t idol : store_.Idols(player.account)) FillCard(idol, *push.add_idols());
  Send(player, push);
}

void Gate::FillCard(const AccountRecord& account, proto::C_FriendData& card) {
  const Player* online = Online(account.id);
  card.set_accountid(account.id);
  card.set_name(account.name);
  card.set_playerstate(online != nullptr ? online->state : PlayerState::kOffline);
  card.set_avatarid(account.avatar);
  card.set_idolcount(account.idols);
  card.set_fanscount(account.fans);
  card.set_likecount(account.likes);
  card.set_rankscore(0);  // the game keeps no rank score
  card.set_lastlogintime(account.lastSeenMs);
  card.set_userid(account.id);
}

bool Gate::FillCard(int64_t account, proto::C_FriendData& card) {
  std::optional<AccountRecord> record = store_.Find(account);
  if (!record) return false;
  FillCard(*record, card);
  return true;
}

void Gate::SetState(Player& player, int32_t state) {
  // An unchanged state pushes nothing, so a client that repeats its state doesn't flood its
  // friends.
  if (player.state == state) return;
  player.state = state;
  PushState(player.account, state);
}

void Gate::PushState(int64_t account, int32_t state) {
  proto::D2C_SyncFriendPlayerState push;
  push.set_accountid(account);
  push.set_userid(account);
  push.set_playerstate(state);
  std::set<int64_t> told;  // an account both followed and following hears it once
  for (int64_t other : store_.Fans(account)) told.insert(other);
  for (int64_t other : store_.Idols(account)) told.insert(other);
  for (int64_t other : told) Send(other, push);
}

void Gate::Rename(Player& player, const proto::C2G_Rename& message) {
  store_.Rename(player.account, CutUtf8(message.name(), Limits::kNameBytes));
}

void Gate::ChangeAvatar(Player& player, const proto::C2G_ChangeAvatar& message) {
  store_.SetAvatar(player.account, message.avatarid());
}

void Gate::SyncLocation(Player& player, const proto::C2G_SyncLocation& message) {
  double lat = message.lat();
  double lng = message.lng();
  // The isfinite tests are needed because a comparison with NaN is false and would slip past both
  // limits. The limits are inclusive: a latitude of 90 is stored, 90.5 is dropped without an
  // answer.
  if (!std::isfinite(lat) || !std::isfinite(lng) || std::abs(lat) > kLargestLatitude ||
      std::abs(lng) > kLargestLongitude) {
    return;
  }
  store_.SetLocation(player.account, lat, lng, NowMs());
}

void Gate::Feedback(Player& player, const proto::C2G_Feedback_Ntt& message) {
  FeedbackRecord feedback{
      CutUtf8(message.contact(), Limits::kFeedbackBytes), CutUtf8(message.suggestion(), Limits::kFeedbackBytes),
      CutUtf8(message.ramsize(), Limits::kFeedbackBytes), CutUtf8(message.osv(), Limits::kFeedbackBytes)};
  store_.AddFeedback(player.account, feedback, NowMs());
}

void Gate::SyncLocalGameState(Player& player, const proto::C2G_SyncLocalGameState& message) {
  // Only these two values are taken from a client, so it can't report itself offline (-1) or
  // spread an unknown number to its friends.
  if (message.state() == PlayerState::kIdle || message.state() == PlayerState::kInGame) {
    SetState(player, message.state());
  }
}

// An empty body is enough: the Reply already carries the RpcId, and the route sends it after the
// handler returns.
void Gate::HeartBeat(Player&, const proto::C2R_HeartBeat&, Reply<proto::R2C_HeartBeat>&) {}

void Gate::CancelMatch(Player&, const proto::C2MH_CancleMatch&, Reply<proto::MH2C_CancleMatchResult>&) {
  // Matches start at once, so there is never a search to cancel; the answer only confirms.
}

}  // namespace borl::server
