/*
 * Logs in over two connections in turn: the realm answers with a gate address and a key, and the
 * gate accepts that key, after which the heartbeat starts and the login flags in ServerGameConfig
 * are set. Requests and one-way messages then travel on the gate session kept in a process-wide
 * holder. Except for the friend requests and JoinTeam, they first pass checkNetWork, which reads
 * those flags and may itself tear the connection down. Login results arrive later through the
 * callback.
 */
#include "online/login/LoginHelper.h"

#include <optional>
#include <stdexcept>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/DeviceIdentifier.h"
#include "engine/system/Log.h"
#include "online/client/OnlineStartup.h"
#include "online/client/Session.h"
#include "online/login/GlobalDefine.h"
#include "online/login/HeartBeatComponent.h"
#include "online/protocol/Outer.pb.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

constexpr const char* kStartEvent = "TI_Start";
constexpr const char* kTeamBrocastRefused = "SendTeamBrocast NetWork is not Connect!!!";
constexpr float kToastSeconds = 3;

/// The one gate connection holder of the process: made by the first gate login, kept by Dispose.
struct GateHolder {
  std::shared_ptr<Session> session;
};

// An empty optional means that no gate login has got as far as opening a connection; a holder
// whose session is closed means that one has. LoginAtGate depends on this difference, so closing
// the gate must not empty the optional.
std::optional<GateHolder>& Holder() {
  static std::optional<GateHolder> holder;
  return holder;
}

/// Sends a one-way message on the gate connection that the send gate has let through. A connection that has
/// closed since is only logged: the heartbeat finds it and takes the disconnect road. A message too large for
/// one frame is refused to the caller.
void SendOnGate(const google::protobuf::Message& message) {
  static const Session* reported = nullptr;  // once for each lost connection, not for every frame after it
  Session* gate = LoginHelper::GateSession();
  if (gate == nullptr || gate->IsClosed()) {
    if (gate != reported) engine::log::Warn("{} not sent: the gate connection is closed", message.GetTypeName());
    reported = gate;
    return;
  }
  gate->Send(message);
}

/// Sends a request on the gate connection; `onResponse` reads its answer. A failure is logged only.
template <class Response, class Request>
void CallOnGate(Request& request, std::function<void(const Response&)> onResponse = {}) {
  Session* gate = LoginHelper::GateSession();
  if (gate == nullptr) {
    engine::log::Error("{}: no gate connection", Request::GetDescriptor()->name());
    return;
  }
  // Call throws at once on a closed session or an oversized request, while later failures reach
  // the error handler. Both end in the log, so callers of these requests see no SessionError.
  try {
    gate->Call<Response>(request).Then(std::move(onResponse),
                                       [](const RpcError& e) { engine::log::Error("{}", e.what()); });
  } catch (const SessionError& e) {
    engine::log::Error("{}", e.what());
  }
}

void ShowToast(const std::string& text) {
  if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, text, kToastSeconds);
}

}  // namespace

LoginHelper& LoginHelper::ins() {
  static LoginHelper helper;
  return helper;
}

// The pointer is borrowed from the holder and may be to a session that is closed or still opening.
// Fetch it again for each use instead of storing it, since a reconnect replaces the session.
Session* LoginHelper::GateSession() {
  auto& holder = Holder();
  return holder && holder->session ? holder->session.get() : nullptr;
}

bool LoginHelper::HasGateHolder() {
  return Holder().has_value();
}

void LoginHelper::ResetForTest() {
  // The order matters: Dispose finds the gate through the holder, so the holder must still be
  // there when the session is closed. Once it is emptied, a plain Login is accepted again.
  ins().Dispose();
  Holder().reset();
}

// --- the login ---

void LoginHelper::OnLoginAsync(LoginCallBack callback) {
  Login(LoginType::Login, std::move(callback));
}

// The way to log in again once the gate holder exists; OnLoginAsync would then end with
// LoginResult::ERROR after the realm has answered.
void LoginHelper::OnReconnectLoginAsync(LoginCallBack callback) {
  Login(LoginType::ReconnectLogin, std::move(callback));
}

namespace {

/// The end of a login that failed: offline again as far as this login goes; the callback cleans up.
void LoginFailed(LoginType type, const LoginHelper::LoginCallBack& callback, const std::string& why, int32_t code = 0) {
  // While mConnecting is set, checkNetWork refuses without cleaning up. Clearing it lets a later
  // check dispose of a gate connection left half logged in, provided mConnect and mLogin are not
  // both set.
  ServerGameConfig::ins().mConnecting = false;
  engine::log::Error("login failed: {}", why);
  if (callback) callback(LoginResult::ERROR, type, code);
}

void LoggedIn(LoginType type, const LoginHelper::LoginCallBack& callback) {
  engine::log::Info("{}", type == LoginType::Login ? "登陆gate成功!" : "重登陆gate成功!");
  // Both checks come before any flag changes, so a throw here leaves mConnect and mLogin as they
  // were and LoginAtGate turns it into a failed login.
  if (HeartBeatComponent::Instance) throw std::logic_error("the heartbeat runs already");
  OnlineStartup* root = OnlineStartup::Instance.TryGet();
  if (root == nullptr) throw std::logic_error("the online client does not run");
  root->GetObject().Add<HeartBeatComponent>();
  auto& online = ServerGameConfig::ins();
  online.mConnect = true;
  online.mLogin = true;
  online.mConnecting = false;
  // Called last, so that the callback finds the flags set and can already send through
  // checkNetWork.
  if (callback) callback(LoginResult::OK, type, 0);
}

// Reads all it needs from the answer before returning, because a received message is valid only
// until the next frame of its opcode; the callbacks capture only the type and the callback.
void LoginAtGate(const proto::R2C_Login& answer, LoginType type, const LoginHelper::LoginCallBack& callback) {
  auto& holder = Holder();
  if (type == LoginType::Login && holder) throw std::logic_error("the gate connection holder exists already");
  // Opened before the holder is made: if the realm's address is unusable, Open throws and the
  // holder stays as it was, so a first login can be repeated as Login. Past the next line a retry
  // has to be a ReconnectLogin, even if the gate refuses the key.
  std::shared_ptr<Session> gate = Session::Open(answer.address());
  if (!holder) holder.emplace();
  // A reconnect made without a Dispose first still leaves only one gate connection open.
  if (holder->session) holder->session->Close();
  holder->session = gate;
  proto::C2G_LoginGate request;
  request.set_key(answer.key());
  gate->Call<proto::G2C_LoginGate>(request).Then(
      [type, callback](const proto::G2C_LoginGate&) {
        try {
          LoggedIn(type, callback);
        } catch (const std::exception& e) {
          LoginFailed(type, callback, e.what());
        }
      },
      [type, callback](const RpcError& e) { LoginFailed(type, callback, e.what()); });
}

}  // namespace

void LoginHelper::Login(LoginType type, LoginCallBack callback) {
  auto& online = ServerGameConfig::ins();
  // Set before anything is sent, so that a checkNetWork made during the login returns false at
  // once and does not dispose of the connection being built.
  online.mConnecting = true;
  std::shared_ptr<Session> realm;
  try {
    std::string account = engine::DeviceIdentifier(engine::Runtime::Current()).Value();
    ClientStaticConfig& config = ClientStaticConfig::ins();
    // Overwrites the shared record, not a copy: the address stays in use for later logins even if
    // mLoginIP is emptied again.
    if (!online.mLoginIP.empty()) config.GameServerAdress = online.mLoginIP;
    // With no realm configured the address is empty, Open throws, and the login ends through the
    // outer catch as an ERROR with code 0.
    realm = Session::Open(config.GameServerAdress);
    proto::C2R_Login request;
    request.set_account(account);
    request.set_password(config.Password);
    request.set_devversion(GlobalDefine::DevConfig::Version);
    // The callbacks hold the realm session because no holder does; the local pointer is gone when
    // Login returns, long before the answer comes.
    realm->Call<proto::R2C_Login>(request).Then(
        [realm, type, callback](const proto::R2C_Login& answer) {
          realm->Close();
          // Passes its own code to the callback, so that a refused version can be told from the
          // other failures, which pass 0.
          if (answer.result() == kVersionRefusedCode) {
            LoginFailed(type, callback, "the realm refused this client's version", kVersionRefusedCode);
            return;
          }
          // The answer arrives after Login has returned, so the outer try no longer covers it; a
          // throw from LoginAtGate has to become a failed login here.
          try {
            LoginAtGate(answer, type, callback);
          } catch (const std::exception& e) {
            LoginFailed(type, callback, e.what());
          }
        },
        [realm, type, callback](const RpcError& e) {
          realm->Close();
          LoginFailed(type, callback, e.what());
        });
  } catch (const std::exception& e) {
    // Still null when the device identifier or Open itself threw.
    if (realm) realm->Close();
    LoginFailed(type, callback, e.what());
  }
}

// True means that a message may be sent now. With `check` set, the game must also be in remote
// mode: logged in but with mRemoteMode false, checkNetWork(true) gives false and
// checkNetWork(false) gives true.
bool LoginHelper::checkNetWork(bool check) {
  auto& online = ServerGameConfig::ins();
  if (check && !online.mRemoteMode) return false;
  // Must come before the cleanup below, which would otherwise close a connection that a login or
  // reconnect is still working on.
  if (online.mReConnect || online.mConnecting || online.mStopServer) return false;
  if (online.mConnect && online.mLogin) return true;
  // Reached when at least one flag is missing. With mConnect true and mLogin false, for example,
  // both are cleared, the heartbeat is removed and the gate closed, so a mere check can end a
  // half-made login state.
  online.mConnect = false;
  online.mLogin = false;
  Dispose();
  return false;
}

void LoginHelper::Dispose() {
  if (HeartBeatComponent* heartbeat = HeartBeatComponent::Instance.TryGet()) {
    // Stopped before the close below ends its outstanding call, so that ending raises nothing.
    heartbeat->Stop();
    heartbeat->Destroy();
  }
  // Calls still out on the gate fail through this close, so a waiting StartMatch runs its
  // `refused`. The closed session stays in the holder, and the ServerGameConfig flags are left to
  // the caller.
  if (Session* gate = GateSession()) gate->Close();
}

void LoginHelper::ForceUpdate() {
  if (Session* gate = GateSession(); gate != nullptr && !gate->IsClosed()) gate->Flush();
}

// --- requests ---

void LoginHelper::StartMatch(int32_t gameMode, int32_t matchType, const std::string& playerName, int32_t CharacterId,
                             std::function<void()> refused) {
  // Every way to fail ends here: a failed network check, no gate, a refused send or a failed call.
  // It holds a copy of `refused`, since the last of these comes after StartMatch has returned.
  auto refuse = [refused] {
    if (refused) refused();
  };
  if (!checkNetWork(true)) {
    refuse();
    return;
  }
  // Reported once the network check has passed but before the request goes out, so it also counts
  // starts that fail afterwards.
  Reporter::Event(kStartEvent);
  proto::C2G_StartMatch request;
  request.set_gamemode(gameMode);
  request.set_matchtype(matchType);
  proto::GamerBundle* bundle = request.mutable_bundle();
  bundle->set_name(playerName);
  bundle->set_characterid(CharacterId);
  Session* gate = GateSession();
  if (gate == nullptr) {
    engine::log::Error("{}: no gate connection", proto::C2G_StartMatch::GetDescriptor()->name());
    refuse();
    return;
  }
  try {
    // No answer handler is needed for the session to deliver the result, which also goes out on
    // the push bus. An answer whose Error is 5 fails the call and runs `refuse`; one with 200001
    // lies above kLastFailingError and does not.
    gate->Call<proto::G2C_MatchResult>(request).Then({}, [refuse](const RpcError& e) {
      engine::log::Error("{}", e.what());
      refuse();
    });
  } catch (const SessionError& e) {
    engine::log::Error("{}", e.what());
    refuse();
  }
}

void LoginHelper::CancelMatch() {
  if (!checkNetWork(true)) return;
  proto::C2MH_CancleMatch request;
  CallOnGate<proto::MH2C_CancleMatchResult>(request);
}

void LoginHelper::LeaveGame() {
  if (!checkNetWork(true)) return;
  proto::C2G_LeaveGame_NttReq request;
  CallOnGate<proto::G2C_LeaveGame_NttAck>(request);
}

// Makes no network check, so it neither depends on remote mode nor disposes of anything; without a
// gate connection the request is only logged.
void LoginHelper::MakeFriend(int64_t accountId) {
  proto::C2G_MakeFriendReq request;
  request.set_targetaccountid(accountId);
  CallOnGate<proto::G2C_MakeFriendAck>(request, [](const proto::G2C_MakeFriendAck& ack) {
    int32_t result = ack.result();
    // Zero and above count as success and show nothing. Of the negative results, -4 and -3 have
    // texts of their own, and another such as -1 is shown as a number, "error:-1".
    if (result >= 0) return;
    if (result == -4) {
      ShowToast("您关注的玩家好友已满，无法添加更多的玩家了！");
    } else if (result == -3) {
      ShowToast("您关注的好友已满，无法添加更多的玩家了！");
    } else {
      ShowToast("关注玩家失败，error:" + std::to_string(result));
    }
  });
}

void LoginHelper::RemoveFriend(int64_t accountId) {
  proto::C2G_RemoveFriendReq request;
  request.set_targetaccountid(accountId);
  CallOnGate<proto::G2C_RemoveFriendAck>(request, [](const proto::G2C_RemoveFriendAck& ack) {
    if (ack.result() < 0) ShowToast("取消关注失败，error:" + std::to_string(ack.result()));
  });
}

// Like the friend requests, sent without a network check, so a team can be joined outside remote
// mode.
void LoginHelper::JoinTeam(int64_t TeamActorID, int64_t key) {
  proto::C2G_JoinTeamReq request;
  request.set_gateteamactorid(TeamActorID);
  request.set_key(key);
  CallOnGate<proto::G2C_JoinTeamAck>(request, [](const proto::G2C_JoinTeamAck& ack) {
    int32_t result = ack.result();
    engine::log::Info("JoinTeam:{}", result);
    if (result >= 0) return;
    // Only -1 is shown as a full room; other negative results, such as -2, are shown as a room
    // that is no longer valid.
    ShowToast(result == -1 ? "房间已满，无法加入！" : "房间已失效，无法加入！");
  });
}

// --- one-way messages ---

void LoginHelper::sendSelectMode(int32_t mode) {
  // The pattern of the one-way senders: check, fill, send. The check comes first because it may
  // close the gate, and a message it refuses is dropped without telling the caller.
  if (!checkNetWork(true)) return;
  proto::C2MP_Actor_SelectMode_Ntt message;
  message.set_mode(mode);
  SendOnGate(message);
}

void LoginHelper::sendSelectTeamMode(int32_t team) {
  if (!checkNetWork(true)) return;
  proto::C2MP_Actor_SelectTeam_Ntt message;
  message.set_team(team);
  SendOnGate(message);
}

void LoginHelper::sendLoadSceneOver(int32_t mapId) {
  if (!checkNetWork(true)) return;
  proto::C2MP_Actor_LoadSceneOver_Ntt message;
  message.set_mapid(mapId);
  SendOnGate(message);
}

// Only x and y of the position are sent. `rt` fills rx and ry while `inputMove` fills sx and sy,
// the reverse of the parameter order, so swapped arguments would still compile.
void LoginHelper::SendPlayerStatus(int64_t userId, engine::Vec3 pos, engine::Vec2 inputMove, engine::Vec2 rt) {
  if (!checkNetWork(true)) return;
  proto::C2MP_Actor_SyncPR_Ntt message;
  message.set_userid(userId);
  proto::GamerData* data = message.mutable_data();
  data->set_x(pos.x);
  data->set_y(pos.y);
  data->set_rx(rt.x);
  data->set_ry(rt.y);
  data->set_sx(inputMove.x);
  data->set_sy(inputMove.y);
  SendOnGate(message);
}

// The bytes are copied into the message, so the caller may reuse its buffer. They are not split: a
// payload of 65536 bytes is over the frame limit by itself, and the SessionError from Send reaches
// the caller.
void LoginHelper::SendBrocastMsg(int64_t userId, const std::vector<uint8_t>& bytes, int32_t channel) {
  if (!checkNetWork(true)) return;
  proto::C2C_Actor_Brocast message;
  message.set_accountid(userId);
  message.set_channel(channel);
  message.set_info(bytes.data(), bytes.size());
  SendOnGate(message);
}

void LoginHelper::SendPlayerDeathStatus(int64_t killer, int64_t killed, KillerType killType,
                                        const std::optional<std::vector<int32_t>>& intParam,
                                        const std::optional<std::vector<float>>& floatParam) {
  if (!checkNetWork(true)) return;
  proto::C2MP_Actor_Killed message;
  message.set_killer(killer);
  message.set_killed(killed);
  message.set_killtype(static_cast<int32_t>(killType));
  // A missing list and an empty one give the same message, because a repeated field has no
  // separate state for "not given".
  if (intParam) message.mutable_iparams()->Add(intParam->begin(), intParam->end());
  if (floatParam) message.mutable_fparams()->Add(floatParam->begin(), floatParam->end());
  SendOnGate(message);
}

void LoginHelper::SendPlayerDashEnd(int64_t userId) {
  if (!checkNetWork(true)) return;
  proto::C2MP_Actor_DashEnd message;
  message.set_userid(userId);
  SendOnGate(message);
}

void LoginHelper::SendSwitchGoldState(int64_t userId, int32_t typeId) {
  if (!checkNetWork(true)) return;
  proto::C2C_Actor_SwitchGoldState message;
  message.set_userid(userId);
  message.set_handle(typeId);
  SendOnGate(message);
}

void LoginHelper::SendPowerUpGet(int64_t userId, int32_t typeId, int32_t powerTypeId) {
  if (!checkNetWork(true)) return;
  proto::C2C_PowerUpGet message;
  message.set_userid(userId);
  message.set_type(typeId);
  message.set_powertype(powerTypeId);
  SendOnGate(message);
}

void LoginHelper::SendSwitchFouces(int64_t userId, int32_t typeId) {
  if (!checkNetWork(true)) return;
  proto::C2C_Actor_SwitchFouces message;
  message.set_userid(userId);
  message.set_fouces(typeId);
  SendOnGate(message);
}

void LoginHelper::sendSwitchHeartBeatState(int32_t state) {
  if (!checkNetWork(true)) return;
  proto::C2G_SwitchHeartBeatState message;
  message.set_state(state);
  SendOnGate(message);
}

void LoginHelper::sendPlayerName(const std::string& name) {
  // Also outside an online match: a name changed after a local game must still reach the server.
  if (!checkNetWork(false)) return;
  proto::C2G_Rename message;
  message.set_name(name);
  SendOnGate(message);
}

// Checked without remote mode, as the name is, so that an avatar changed outside an online match
// is sent too.
void LoginHelper::sendPlayerHeadIndex(int32_t headIndex) {
  if (!checkNetWork(false)) return;
  proto::C2G_ChangeAvatar message;
  message.set_avatarid(headIndex);
  SendOnGate(message);
}

void LoginHelper::sendInviteOther(int64_t UserID, int32_t MatchType) {
  if (!checkNetWork(true)) return;
  proto::C2G_GateTeamInviteOther message;
  message.set_userid(UserID);
  message.set_matchtype(MatchType);
  SendOnGate(message);
}

void LoginHelper::sendPlayerLeaveTeam() {
  if (!checkNetWork(true)) return;
  // No field is set; the opcode of the type is what tells the server.
  SendOnGate(proto::C2G_PlayerLeaveGateTeam());
}

void LoginHelper::sendChangeCharacterID(int32_t CharacterId) {
  if (!checkNetWork(true)) return;
  proto::C2G_ChangeCharacterID message;
  message.set_characterid(CharacterId);
  SendOnGate(message);
}

void LoginHelper::sendAddLike(int64_t AccountID) {
  if (!checkNetWork(true)) return;
  proto::C2G_AddLike message;
  message.set_targetaccountid(AccountID);
  SendOnGate(message);
}

void LoginHelper::sendLocation(double lat, double lng) {
  if (!checkNetWork(false)) return;
  proto::C2G_SyncLocation message;
  message.set_lat(lat);
  message.set_lng(lng);
  SendOnGate(message);
}

// The text is not shortened here, so an extremely long one throws SessionError as in
// SendBrocastMsg.
void LoginHelper::sendChatMsg(int32_t typeId, const std::string& msg, int64_t TargetAccountID, int64_t Param) {
  if (!checkNetWork(true)) return;
  proto::C2G_TalkTo message;
  message.set_type(typeId);
  message.set_words(msg);
  message.set_targetaccountid(TargetAccountID);
  message.set_param(Param);
  SendOnGate(message);
}

void LoginHelper::SendTeamBrocast(TeamBrocastType typeId, int64_t Param) {
  // Unlike the other senders it logs a refusal, and it does so outside remote mode too, not only
  // when the connection is lost.
  if (!checkNetWork(true)) {
    engine::log::Info("{}", kTeamBrocastRefused);
    return;
  }
  proto::C2G_GateTeamBrocast message;
  message.set_type(static_cast<int32_t>(typeId));
  message.set_lparam(Param);
  SendOnGate(message);
}

// Needs a login but not remote mode, like the other pass time and local game reports below.
void LoginHelper::SendPassTime(float time, int32_t deaths) {
  if (!checkNetWork(false)) return;
  proto::C2G_SyncPassTime message;
  message.set_passtime(time);
  message.set_deadtime(deaths);
  SendOnGate(message);
}

void LoginHelper::SendMultiPassTime(float time, const std::vector<PassGamer>& players) {
  if (!checkNetWork(false)) return;
  proto::C2G_SyncMultiPassTime message;
  message.set_passtime(time);
  // One entry for each player, in the order given; an empty list still sends the time.
  for (const PassGamer& player : players) {
    proto::SyncMultiPassGamer* gamer = message.add_gamers();
    gamer->set_accountid(player.accountId);
    gamer->set_deadtime(player.deaths);
  }
  SendOnGate(message);
}

void LoginHelper::SendLocalGameState(int32_t state) {
  if (!checkNetWork(false)) return;
  proto::C2G_SyncLocalGameState message;
  message.set_state(state);
  SendOnGate(message);
}

void LoginHelper::SendRecruitPlayer(int32_t count) {
  if (!checkNetWork(false)) return;
  proto::C2G_RandomInvite message;
  message.set_count(count);
  SendOnGate(message);
}

}  // namespace borl
