/*
 * Logs the manager's ad events and runs two timers on unscaled time: one pending show retry and a
 * paced queue of reward requests. OnStart records each subscription as a table index and id, which
 * OnDestroy uses to undo it.
 */
#include "ads/ADMgrListener.h"

#include "ads/ADMgr.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"

namespace borl {

namespace {

struct LoggedEvent {
  const char* label;
  AdEventList ADMgr::*list;
};

// The order in which the listener subscribes.
constexpr LoggedEvent kLogged[] = {
    {"OnADClicked:", &ADMgr::OnADClicked},   {"OnADClose:", &ADMgr::OnADClose},
    {"OnADComplete:", &ADMgr::OnADComplete}, {"OnADLoadFail:", &ADMgr::OnADLoadFail},
    {"OnADLoadOk:", &ADMgr::OnADLoadOk},     {"OnADShow:", &ADMgr::OnADShow},
    {"OnADSkiped:", &ADMgr::OnADSkiped},
};

}  // namespace

// A type without an enum name is printed as its number.
std::string ADMgrListener::EventLine(const char* label, EADSDKType type, const std::string& msg) {
  auto name = engine::EnumName(type);
  return std::string(label) + std::string(name ? *name : std::to_string(static_cast<int>(type))) + " Msg:" + msg;
}

// A new callback replaces the pending one and restarts its delay.
void ADMgrListener::Register(std::function<void(bool)> callback) {
  m_ShowADCallback = std::move(callback);
  m_ShowADTime = engine::Time::UnscaledNow();
}

void ADMgrListener::RequestReward(EADSDKType adSdkType) {
  _requestQueue.push_back(adSdkType);
  // Only a request entering an empty queue starts the clock, so later ones do not postpone it.
  if (_requestQueue.size() == 1) m_RewardTime = engine::Time::UnscaledNow();
}

void ADMgrListener::OnStart() {
  auto mgr = ADMgr::Instance();
  if (!mgr) return;
  for (int i = 0; i < static_cast<int>(std::size(kLogged)); ++i) {
    const char* label = kLogged[i].label;
    int id = ((*mgr).*(kLogged[i].list)).Subscribe([label](EADSDKType type, const std::string& msg) {
      engine::log::Info("{}", EventLine(label, type, msg));
    });
    subscriptions_.emplace_back(i, id);
  }
}

void ADMgrListener::OnUpdate() {
  double now = engine::Time::UnscaledNow();
  if (m_ShowADCallback && now - m_ShowADTime > kShowRetryDelay) {
    // Emptied before the call, so a callback registered during the pass is not wiped afterwards.
    auto pass = std::move(m_ShowADCallback);
    m_ShowADCallback = nullptr;
    pass(false);
  }
  if (!_requestQueue.empty() && now - m_RewardTime > kRewardPace) {
    // One request leaves per interval, however late the frame.
    _requestQueue.pop_front();
    m_RewardTime = now;
  }
}

void ADMgrListener::OnDestroy(engine::DestroyReason reason) {
  SingletonComponent::OnDestroy(reason);
  // The manager may already be gone at teardown.
  if (auto mgr = ADMgr::Instance()) {
    for (auto [index, id] : subscriptions_) ((*mgr).*(kLogged[index].list)).Unsubscribe(id);
  }
  subscriptions_.clear();
}

}  // namespace borl
