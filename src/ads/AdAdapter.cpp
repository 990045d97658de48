/*
 * Carries one ad adapter from its row of data to the phone's bridge and back. Until InitSDK has
 * opened the bridge class, load, show, close and the ready query reach no bridge. Outgoing steps
 * go through Call, which fills in the row's arguments; the phone answers by name through Callback,
 * which logs, raises triggers on ADMgr and asks ADMgrListener for rewards. The two directions meet
 * in m_IsCompleted, set on completion and spent on close, and in the ready flag.
 */
#include "ads/AdAdapter.h"

#include "ads/ADMgr.h"
#include "ads/ADMgrListener.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/LaunchConfig.h"
#include "platform/sdk/SDK.h"

namespace borl {

namespace {

engine::PhoneBridge& Bridge() {
  return engine::Runtime::Current().Service<engine::PhoneBridge>();
}

std::string Configured(const AdDefaultId& id) {
  return id.setting.empty() ? id.value : engine::LaunchConfig::Get().String(id.setting, id.value);
}

// The search goes on behind the inserted text, so a replacement that contains `what` is not
// expanded again. `what` must not be empty.
void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

}  // namespace

// The ids are copied, but the row is kept by reference and must outlive the adapter.
AdAdapter::AdAdapter(const AdAdapterRow& row)
    : row_(row), appKey_(Configured(row.appKey)), posId_(Configured(row.posId)) {}

void AdAdapter::Attach(engine::Component& component) {
  component_ = &component;
}

std::string AdAdapter::ObjectName() const {
  return component_ ? component_->GetObject().Name() : row_.className;
}

// The name goes in before the phone's text, so a "{name}" inside that text stays as it came.
void AdAdapter::Write(const AdLogLine& line, const std::string& text) const {
  if (line.text.empty() || (!line.always && !m_IsDebug)) return;
  std::string out = line.text;
  ReplaceAll(out, "{name}", ObjectName());
  ReplaceAll(out, "{text}", text);
  engine::log::Write(line.level, out);
}

void AdAdapter::LogError(const std::string& text, const std::exception& e, engine::LogLevel level) const {
  Write({text + "{text}", level, true}, e.what());
}

void AdAdapter::SetPOSID(const std::string& key) {
  posId_ = key;
  Write({row_.logs.posIdLine, engine::LogLevel::Info, true}, key);
}

// A return before the bridge class opens leaves bridge_ as it was, so after a first run that ends
// there the adapter is unbound.
void AdAdapter::InitSDK() {
  const AdLogTexts& logs = row_.logs;
  auto trace = [&](const char* step) {
    if (!logs.initTrace.empty()) engine::log::Info("{}{}", logs.initTrace, step);
  };
  m_IsDebug = kDevelopmentBuild;
  trace("000");
  if (!Bridge().HasSide()) return;
  activity_ = {};
  try {
    activity_ = Bridge().OpenClass(SDK::kPlayerClass).CallStatic("currentActivity");
  } catch (const engine::PhoneError&) {
    activity_ = {};  // no activity
  }
  if (!activity_.IsActivity()) {
    activity_ = {};
    if (row_.needsActivity) return;
  }
  trace("111");
  try {
    bridge_ = Bridge().OpenClass(row_.bridgeClass);
  } catch (const std::exception&) {
    Write({logs.bridgeMissing, engine::LogLevel::Error, true});
    return;
  }
  trace("222");
  try {
    // The calls run in the row's order, and the first failure drops the rest.
    for (const AdBridgeCall& call : row_.init) {
      if (call.developmentOnly && !kDevelopmentBuild) continue;
      Call(call);
    }
  } catch (const std::exception& e) {
    LogError(logs.initError, e, logs.initErrorLevel);  // the handle stays: later calls still go to the bridge
    return;
  }
  trace("333");
}

// With WhenLoadFailCount at 5, a fresh request sets the budget to 5, four reloads go through at 4,
// 3, 2 and 1, and the fifth reaches 0, where ADLoad stops. A successful load does not refill it.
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
  if (m_WhenLoadFailTimes <= 0) return;
  if (row_.loadArms) ready = true;
  Write({row_.logs.loadLine, engine::LogLevel::Info, true});
  if (!bridge_ || !row_.load) return;
  if (row_.errorsReachCaller) {
    Call(*row_.load, userId);
    return;
  }
  try {
    Call(*row_.load, userId);
  } catch (const std::exception& e) {
    LogError(row_.logs.loadError, e, engine::LogLevel::Info);
  }
}

bool AdAdapter::ADShow() {
  Write({row_.logs.showLine, engine::LogLevel::Info, true});
  // Cleared before the bridge is asked, so a completion left from an earlier ad cannot earn a
  // reward when this one closes.
  if (row_.showClearsCompletion) m_IsCompleted = false;
  if (!bridge_ || !row_.show) return false;
  if (row_.errorsReachCaller) return Show();
  try {
    return Show();
  } catch (const std::exception& e) {
    LogError(row_.logs.showError, e);
    return false;
  }
}

// Needs bridge_ to be set. With showLoadsFor, a missing ad costs this attempt: the load started
// here refills the budget, and the answer is false even if the ad arrives at once.
bool AdAdapter::Show() {
  if (row_.showLoadsFor && !HasCached()) {
    ADLoad(*row_.showLoadsFor, false);
    return false;
  }
  engine::PhoneValue answer = Call(*row_.show);
  bool shown = row_.showAnswersTrue || answer.AsBool();
  if (row_.logs.showAnswer) engine::log::Info("{}", shown ? "True" : "False");
  return shown;
}

void AdAdapter::ADClose() {
  if (!bridge_ || !row_.close) return;
  try {
    Call(*row_.close);
  } catch (const std::exception& e) {
    LogError(row_.logs.closeError, e);
  }
}

bool AdAdapter::HasCachedAll() {
  if (row_.keepsReadiness) return ready;
  if (!bridge_ || !row_.cached) return false;
  try {
    return Call(*row_.cached).AsBool();
  } catch (const std::exception& e) {
    LogError(row_.logs.cachedError, e);
    return false;
  }
}

// Arguments keep the row's order, since the bridge method takes them by position. bridge_ must
// hold a class: the other steps check it first, and InitSDK calls only after opening it.
engine::PhoneValue AdAdapter::Call(const AdBridgeCall& call, const std::string& userId) {
  std::vector<engine::PhoneValue> args;
  for (const AdBridgeArg& arg : call.args) {
    if (!arg.from) {
      args.push_back(arg.fixed);
      continue;
    }
    switch (*arg.from) {
      case AdArg::Activity:
        args.push_back(activity_);
        break;
      case AdArg::AppId:
        args.emplace_back(appKey_);
        break;
      case AdArg::Placement:
        args.emplace_back(posId_);
        break;
      case AdArg::UserId:
        args.emplace_back(userId);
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
    case AdEvent::Nothing:
      break;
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

// With `raise` off only the flag is set, which is enough for a later close to pay.
void AdAdapter::Complete(const AdCallbackRow& row, const std::string& text) {
  if (row.raise) Raise(AdEvent::Completed, row.passText ? row.message + text : row.message);
  m_IsCompleted = true;
}

// Works in a fixed order: log, event, readiness, implied completion. For a Skipped row with
// `completes`, the skip trigger comes first, then the log line and trigger of the row's first
// Completed callback; m_IsCompleted ends up true, so a following close with `reward` asks for the
// reward.
bool AdAdapter::Callback(const std::string& name, const std::string& text) {
  auto rowNamed = [this](auto matches) -> const AdCallbackRow* {
    for (const AdCallbackRow& row : row_.callbacks) {
      if (matches(row)) return &row;
    }
    return nullptr;
  };
  const AdCallbackRow* found = rowNamed([&](const AdCallbackRow& row) { return row.name == name; });
  if (!found) return false;
  const AdCallbackRow& row = *found;
  auto writeLog = [&](const AdCallbackRow& r) {
    if (r.log) {
      Write(*r.log, text);
    } else if (r.event != AdEvent::LoadFailed) {
      Write({"from android/ios, " + r.name}, text);
    }
  };
  writeLog(row);
  std::string message = row.passText ? row.message + text : row.message;
  switch (row.event) {
    case AdEvent::LoadFailed:
      // With m_WhenLoadFailIsReload off, load failures may still be logged but do not reach the
      // manager.
      if (m_WhenLoadFailIsReload && row.raise) Raise(AdEvent::LoadFailed, message);
      break;
    case AdEvent::Completed:
      Complete(row, text);
      break;
    case AdEvent::Closed:
      if (row.raise) Raise(AdEvent::Closed, message);
      // The manager hears of the close before the reward is requested. Clearing the flag
      // afterwards makes one completion pay once, even if the close is reported twice.
      if (row.reward && m_IsCompleted) {
        if (auto listener = ADMgrListener::Instance()) listener->RequestReward(row_.type);
      }
      if (row.reward || row.clears) m_IsCompleted = false;
      break;
    default:
      if (row.raise) Raise(row.event, message);
      break;
  }
  if (row.arms) ready = true;
  if (row.completes) {
    if (const AdCallbackRow* completion =
            rowNamed([](const AdCallbackRow& r) { return r.event == AdEvent::Completed; })) {
      writeLog(*completion);
      Complete(*completion, text);
    } else {
      m_IsCompleted = true;
    }
  }
  return true;
}

}  // namespace borl
