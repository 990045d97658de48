/*
 * Passes the game's requests to the phone's activity by method name and runs the stored actions
 * when a video's answer comes back. OnCreate registers the answer handler and then fetches the
 * channel codes. ShowADVideo queues its two actions before asking for the video, and ADCallBackCS
 * empties both queues when the answer arrives. Off the phone each request has a fallback, such as
 * quitting directly or treating the video as not watched.
 */
#include "platform/sdk/SDK.h"

#include <utility>

#include "core/config/DevConfig.h"
#include "engine/input/Input.h"
#include "engine/system/Log.h"

namespace borl {

namespace {

constexpr const char* kRewardedAnswer = "1";
constexpr const char* kNotRewardedAnswer = "0";

engine::PhoneBridge& Bridge() {
  return engine::Runtime::Current().Service<engine::PhoneBridge>();
}

// The entry's spelling in the EnumNames table is the phone method's name, so renaming an entry
// changes what is called.
std::string MethodName(ADType type) {
  return std::string(*engine::EnumName(type));
}

}  // namespace

void SDK::OnCreate() {
  SingletonBehavior::OnCreate();
  // A second SDK object stops here, so it neither resets the shared flags nor asks for the codes
  // again.
  if (&Instance() != this) return;
  // A new run of the game may face a new activity.
  hasPlayerClass_ = false;
  hasActivity_ = false;
  OnMessage("ADCallBackCS", &SDK::ADCallBackCS);
  GetPlatformID();
}

bool SDK::OnAndroid() {
  return Bridge().HasSide();
}

// Each flag is raised only after its own step has succeeded, so a later call repeats just what
// failed.
void SDK::GetSdk() {
  if (!OnAndroid()) return;
  try {
    if (!hasPlayerClass_) {
      Bridge().OpenClass(kPlayerClass);
      hasPlayerClass_ = true;
    }
    if (!hasActivity_) {
      engine::PhoneValue activity = Bridge().OpenClass(kPlayerClass).CallStatic("currentActivity");
      if (!activity.IsActivity()) throw engine::PhoneError("currentActivity gave no activity");
      hasActivity_ = true;
    }
  } catch (const std::exception& e) {
    engine::log::Error("ADSDK 初始化失败 err:{}", e.what());
  }
}

void SDK::GetPlatformID() {
  GetSdk();
  if (!OnAndroid()) return;  // elsewhere nobody reports codes, and the flag stays down
  // The build's values are the fallback. If the first call succeeds and the second fails, the new
  // platform is kept together with the old source.
  int platform = DevConfig::DownloadSources;
  int source = DevConfig::DownloadSources2;
  try {
    platform = Bridge().CallActivity("GetPlatformID").AsInt();
    source = Bridge().CallActivity("GetDownloadSources").AsInt();
  } catch (const std::exception& e) {
    engine::log::Error("GetPlatformID: {}", e.what());
  }
  DevConfig::DownloadSources = platform;
  DevConfig::DownloadSources2 = source;
  // Raised after a failed call as well; otherwise the loader that waits for it would never go on.
  IsGetAndroidConfig = true;
  engine::log::Info("Call Andrdoid GetPlatformID..........{} skinID=={}", platform, source);
}

bool SDK::JavaCall(std::string_view name, const std::vector<engine::PhoneValue>& args) {
  if (!OnAndroid()) return false;
  try {
    Bridge().CallActivity(name, args);
    return true;
  } catch (const std::exception& e) {
    engine::log::Error("activity {}: {}", name, e.what());
    return false;
  }
}

void SDK::CallAndroid(std::string_view name) {
  CallAndroid(name, {});
}

void SDK::CallAndroid(std::string_view name, const std::vector<engine::PhoneValue>& args) {
  engine::log::Info("调用Android方法：  {}", name);
  GetSdk();
  JavaCall(name, args);
}

void SDK::QuitGame() {
  if (OnAndroid()) {
    CallAndroid(MethodName(ADType::AD_QuitGame));
  } else {
    engine::Runtime::Current().Quit();
  }
}

void SDK::ShowADVideo(Action reward, Action noReward) {
  GetSdk();
  try {
    // Both lists get an entry, even for an empty `noReward`, so that the pop_back calls below
    // remove this video's own pair.
    GetReward.push_back(reward);
    NoReward.push_back(noReward);
  } catch (const std::exception& e) {
    engine::log::Error("{}", e.what());
  }
  if (JavaCall(MethodName(ADType::AD_Video))) return;
  // Nobody will answer this video: it counts as not watched, and only its own actions are taken back, so a
  // video still playing keeps its answer.
  engine::log::Warn("the rewarded video could not be shown");
  if (!GetReward.empty()) GetReward.pop_back();
  if (!NoReward.empty()) NoReward.pop_back();
  // Runs after the entries are gone: a `noReward` that asks for another video would otherwise have
  // its new entries popped.
  if (noReward) noReward();
}

void SDK::ADCallBackCS(const std::string& json) {
  // The loops run over local lists because an action that calls ShowADVideo pushes into the
  // members, which would invalidate the iterators.
  std::vector<Action> rewards = std::exchange(GetReward, {});
  std::vector<Action> noRewards = std::exchange(NoReward, {});
  if (json == kRewardedAnswer) {
    engine::log::Info("XM_AD  ADCallBackCS  视频广告播放完成。。。。。。");
    for (auto& action : rewards) {
      if (action) action();
    }
  } else if (json == kNotRewardedAnswer) {
    for (auto& action : noRewards) {
      if (action) action();
    }
  }
}

bool SDK::GetBool(std::string_view name) {
  if (!OnAndroid()) return true;
  try {
    return Bridge().CallActivity(name).AsInt() != 0;
  } catch (const std::exception& e) {
    engine::log::Error("activity {}: {}", name, e.what());
    return false;
  }
}

bool SDK::BackKeyQuits() {
  const engine::Runtime& runtime = engine::Runtime::Current();
  if (runtime.SceneIndex() == kConsentSceneIndex) return true;
  // The bare flag keeps its last value when the scene changes, so the scene name has to be checked
  // with it.
  return mainMenuBare_ && runtime.SceneName() == kMenuScene;
}

void SDK::OnUpdate() {
  // The press is taken only where it quits, so that elsewhere it stays with whatever pauses or closes a panel.
  if (BackKeyQuits() && engine::Input::Get().ConsumeKeyDown(engine::KeyCode::Escape)) QuitGame();
}

}  // namespace borl
