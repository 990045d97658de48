#include "online/login/SceneGameLogin.h"

#include <utility>

#include "engine/scene/Runtime.h"
#include "online/bus/MsgListener.h"
#include "online/login/GlobalDefine.h"
#include "online/room/ServerGameConfig.h"
#include "platform/location/LocationHelp.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

constexpr float kUntilAnswered = -1;

}  // namespace

void SceneGameLogin::OnCreate() {
  // Set at creation, not at start: the menu's first start may ask for a login in the same frame.
  ins = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  MsgListener::AddListener(ListenerType::G2C_SyncPlayerData,
                           EventCallBack<BusArg>(*this, &SceneGameLogin::PlayerDataPushed));
}

void SceneGameLogin::OnDestroy(engine::DestroyReason) {
  MsgListener::RemoveListener(ListenerType::G2C_SyncPlayerData,
                              EventCallBack<BusArg>(*this, &SceneGameLogin::PlayerDataPushed));
  if (ins.TryGet() == this) ins.Reset();
}

void SceneGameLogin::PlayerDataPushed(const BusArg&) {
  playerDataArrived_ = true;
  if (auto action = std::exchange(onPlayerData_, nullptr)) action();
}

void SceneGameLogin::WhenPlayerData(std::function<void()> action) {
  if (playerDataArrived_) {
    action();
  } else {
    onPlayerData_ = std::move(action);
  }
}

void SceneGameLogin::startLogin(std::function<void()> continuation) {
  isStartLogin = true;
  callback = std::move(continuation);
}

bool SceneGameLogin::HasRealm() {
  return !ClientStaticConfig::ins().GameServerAdress.empty() || !ServerGameConfig::ins().mLoginIP.empty();
}

bool SceneGameLogin::Login() {
  if (!HasRealm()) return false;
  const auto& online = ServerGameConfig::ins();
  if (online.mConnecting) return true;
  if (online.mConnect && online.mLogin) {
    // A working link is kept: what the player asked for follows at once.
    if (isStartLogin) LoginOK(LoginResult::OK, LoginType::Login, 0);
    return true;
  }
  playerDataArrived_ = false;
  auto done = [self = engine::Ref<SceneGameLogin>(this)](LoginResult result, LoginType typeId, int32_t code) {
    if (self) {
      self->LoginEnded(result, typeId, code);
    } else if (result == LoginResult::ERROR) {
      FailSilently();
    }
  };
  LoginHelper& helper = LoginHelper::ins();
  if (helper.HasGateHolder()) {
    // A second first login fails on the holder it finds; a new one goes through the old holder.
    helper.Dispose();
    helper.OnReconnectLoginAsync(done);
  } else {
    helper.OnLoginAsync(done);
  }
  return true;
}

void SceneGameLogin::Abandon() {
  isStartLogin = false;
  callback = nullptr;
  onPlayerData_ = nullptr;
}

void SceneGameLogin::LoginEnded(LoginResult result, LoginType typeId, int32_t code) {
  if (result == LoginResult::OK) StartLocation();
  if (isStartLogin) {
    LoginOK(result, typeId, code);
    return;
  }
  if (result == LoginResult::ERROR) FailSilently();
}

void SceneGameLogin::FailSilently() {
  auto& online = ServerGameConfig::ins();
  online.mConnect = false;
  online.mLogin = false;
  LoginHelper::ins().Dispose();
}

void SceneGameLogin::LoginOK(LoginResult result, LoginType typeId, int32_t code) {
  auto hub = UIManager::Instance();
  if (hub && (result == LoginResult::ERROR || typeId != LoginType::Login)) hub->SetLoadingUI(false);
  if (result == LoginResult::OK) {
    isStartLogin = false;
    if (auto continuation = std::exchange(callback, nullptr)) continuation();
    return;
  }
  FailSilently();
  if (!hub) return;
  if (code == LoginHelper::kVersionRefusedCode) {
    hub->ShowToast(ToastType::Tips3, kVersionRefused, kUntilAnswered, &SceneGameLogin::Quit, &SceneGameLogin::Quit);
  } else {
    hub->ShowToast(ToastType::Tips3, kConnectionLost, kUntilAnswered, &SceneGameLogin::WantReconnect,
                   &SceneGameLogin::ReconnectQuietly);
  }
}

void SceneGameLogin::Quit() {
  engine::Runtime::Current().Quit();
}

void SceneGameLogin::WantReconnect() {
  ServerGameConfig::ins().mReConnect = true;
}

void SceneGameLogin::ReconnectQuietly() {
  // The player turned away from the online game: the retry no longer belongs to them, so a server that is
  // still down leaves them offline instead of bringing the same prompt back for ever.
  if (auto* login = ins.TryGet()) login->Abandon();
  WantReconnect();
}

engine::Routine SceneGameLogin::InitLocation() {
  co_await engine::RealSeconds(kLocationDelay);
  auto* location = LocationHelp::ins.TryGet();
  if (location == nullptr) co_return;
  // Every fix from now on, the nearby tab's included, tells the server where the player is.
  location->onFix = [](double latitude, double longitude) { LoginHelper::ins().sendLocation(latitude, longitude); };
  location->InitLocation();
  location->BeginGetLocation();
}

void SceneGameLogin::StartLocation() {
  if (!GetObject().ActiveInHierarchy()) return;
  if (!isSendGps) {
    isSendGps = true;
    StartRoutine(InitLocation());
    return;
  }
  // A fix that came while the link was down was never sent, and a restarted server may not hold the last one:
  // each new login tells the server again where the player is.
  const LocationHelp* location = LocationHelp::ins.TryGet();
  if (location != nullptr && location->isLocationOK) {
    LoginHelper::ins().sendLocation(location->Latitude, location->Longitude);
  }
}

}  // namespace borl
