#include "ads/AdAdapter.h"

#include "ads/ADMgr.h"
#include "ads/ADMgrListener.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "platform/sdk/SDK.h"

namespace borl {

namespace {

#ifdef NDEBUG
constexpr bool kDevelopmentBuild = false;
#else
constexpr bool kDevelopmentBuild = true;
#endif

engine::PhoneBridge& Bridge() {
  return engine::Runtime::Current().Service<engine::PhoneBridge>();
}

}  // namespace

AdAdapter::AdAdapter(const AdAdapterRow& row, std::string appKey, std::string posId)
    : row_(row), appKey_(std::move(appKey)), posId_(std::move(posId)) {}

void AdAdapter::Attach(engine::Component& component) {
  component_ = &component;
}

std::string AdAdapter::ObjectName() const {
  return component_ ? component_->GetObject().Name() : row_.className;
}

void AdAdapter::InitSDK() {
  m_IsDebug = kDevelopmentBuild;
  if (!Bridge().HasSide()) return;
  try {
    engine::PhoneValue activity = Bridge().OpenClass(SDK::kPlayerClass).CallStatic("currentActivity");
    if (!activity.IsActivity()) return;
  } catch (const engine::PhoneError&) {
    return;  // no activity: nothing is bound
  }
  try {
    bridge_ = Bridge().OpenClass(row_.bridgeClass);
  } catch (const std::exception&) {
    engine::log::Error("[{}] init sdk fail.", row_.logTag);
    return;
  }
  try {
    for (const AdBridgeCall& call : row_.init) {
      if (call.developmentOnly && !kDevelopmentBuild) continue;
      Call(call);
    }
  } catch (const std::exception& e) {
    engine::log::Warn("[{}] init sdk fail: {}", row_.logTag, e.what());
  }
}

void AdAdapter::CountLoad(bool useCount) {
  m_WhenLoadFailCount = ConfigDyncmicClient::ins.WhenLoadFailCount;
  if (useCount) {
    engine::log::Info("ADLoad Times:{} Name:{}", m_WhenLoadFailTimes, ObjectName());
    --m_WhenLoadFailTimes;
  } else {
    m_WhenLoadFailTimes = ConfigDyncmicClient::ins.WhenLoadFailCount;
  }
}

void AdAdapter::ADLoad(const std::string& userId, bool useCount) {
  CountLoad(useCount);
  if (m_WhenLoadFailTimes <= 0 || !bridge_ || !row_.load) return;
  if (row_.errorsReachCaller) {
    Call(*row_.load, userId);
    return;
  }
  try {
    Call(*row_.load, userId);
  } catch (const std::exception& e) {
    engine::log::Info("{}ADLoad Error: {}", ObjectName(), e.what());
  }
}

bool AdAdapter::ADShow() {
  if (row_.showClearsCompletion) m_IsCompleted = false;
  if (!bridge_ || !row_.show) return false;
  auto show = [this] {
    engine::PhoneValue answer = Call(*row_.show);
    return row_.showAnswersTrue || answer.AsBool();
  };
  if (row_.errorsReachCaller) return show();
  try {
    return show();
  } catch (const std::exception& e) {
    engine::log::Error("{} ADShow Error:{}", ObjectName(), e.what());
    return false;
  }
}

void AdAdapter::ADClose() {
  if (!bridge_ || !row_.close) return;
  try {
    Call(*row_.close);
  } catch (const std::exception& e) {
    engine::log::Error("{} ADClose Error:{}", ObjectName(), e.what());
  }
}

bool AdAdapter::HasCachedAll() {
  if (!bridge_ || !row_.cached) return false;
  try {
    return Call(*row_.cached).AsBool();
  } catch (const std::exception& e) {
    engine::log::Error("[{} HasCachedAll] error: {}", row_.logTag, e.what());
    return false;
  }
}

engine::PhoneValue AdAdapter::Call(const AdBridgeCall& call, const std::string& userId) {
  std::vector<engine::PhoneValue> args;
  for (AdArg arg : call.args) {
    switch (arg) {
      case AdArg::Activity:
        args.emplace_back(engine::PhoneActivity{});
        break;
      case AdArg::AppId:
        args.emplace_back(appKey_);
        break;
      case AdArg::AppName:
        args.emplace_back(row_.appName);
        break;
      case AdArg::Placement:
        args.emplace_back(posId_);
        break;
      case AdArg::UserId:
        args.emplace_back(userId);
        break;
      case AdArg::Two:
        args.emplace_back(2);
        break;
      case AdArg::EmptyText:
        args.emplace_back(std::string());
        break;
      case AdArg::Debug:
        args.emplace_back(m_IsDebug);
        break;
    }
  }
  return bridge_->CallStatic(call.method, args);
}

void AdAdapter::Raise(AdEvent event, const std::string& message) {
  auto mgr = ADMgr::Instance();
  if (!mgr) return;
  EADSDKType type = row_.type;
  switch (event) {
    case AdEvent::Shown:
      mgr->TriggerADShow(type, message);
      break;
    case AdEvent::Closed:
      mgr->TriggerADClose(type, message);
      break;
    case AdEvent::Completed:
      mgr->TriggerADComplete(type, message);
      break;
    case AdEvent::LoadFailed:
      mgr->TriggerADLoadFail(type, message);
      break;
    case AdEvent::Loaded:
      mgr->TriggerADLoadOk(type, message);
      break;
    case AdEvent::Clicked:
      mgr->TriggerADClicked(type, message);
      break;
    case AdEvent::Skipped:
      mgr->TriggerADSkiped(type, message);
      break;
  }
}

void AdAdapter::Complete(const AdCallbackRow& row, const std::string& message) {
  if (row.raise) Raise(AdEvent::Completed, message);
  m_IsCompleted = true;
}

bool AdAdapter::Callback(const std::string& name, const std::string& text) {
  const AdCallbackRow* found = nullptr;
  for (const AdCallbackRow& row : row_.callbacks) {
    if (row.name == name) found = &row;
  }
  if (!found) return false;
  const AdCallbackRow& row = *found;
  const std::string& message = row.passText ? text : row.message;
  if (m_IsDebug && row.event != AdEvent::LoadFailed) engine::log::Debug("from android/ios, {}", name);
  switch (row.event) {
    case AdEvent::LoadFailed:
      if (m_WhenLoadFailIsReload && row.raise) Raise(AdEvent::LoadFailed, message);
      break;
    case AdEvent::Completed:
      Complete(row, message);
      break;
    case AdEvent::Skipped:
      if (row.raise) Raise(AdEvent::Skipped, message);
      if (row.completes) {
        for (const AdCallbackRow& completion : row_.callbacks) {
          if (completion.event == AdEvent::Completed) {
            Complete(completion, completion.message);
            break;
          }
        }
      }
      break;
    case AdEvent::Closed:
      if (row.raise) Raise(AdEvent::Closed, message);
      if (row.reward && m_IsCompleted) {
        if (auto listener = ADMgrListener::Instance()) listener->RequestReward(row_.type);
        m_IsCompleted = false;
      }
      break;
    default:
      if (row.raise) Raise(row.event, message);
      break;
  }
  return true;
}

}  // namespace borl
