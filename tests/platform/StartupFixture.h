// A fixture for the start-up objects: the engine harness with the game's start-up statics back at their
// defaults, the launch settings restored after each test, and helpers for the stand-in phone and its
// analytics file.
#pragma once

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "core/config/RunForever.h"
#include "core/settings/CurrentSettings.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/PhoneBridge.h"
#include "platform/account/SDKManager.h"
#include "platform/account/TapLogin.h"
#include "platform/analytics/Reporter.h"
#include "platform/sdk/SDK.h"
#include "standins/AnalyticsFile.h"
#include "standins/StandInPhone.h"
#include "support/EngineTest.h"
#include "ui/menu/MenuUI.h"

namespace borl::test {

inline void ResetStartupState() {
  SDK::IsGetAndroidConfig = false;
  SDK::SetMainMenuBare(false);
  RunForever::VersionOut = false;
  RunForever::NetError = false;
  RunForever::InitConfigOver = false;
  RunForever::hasWatchAD.clear();
  SDKManager::NeedSDKLogin = false;
  TapLogin::ins = TapLogin{};
  ConfigDyncmicClient::ins = ConfigDyncmicClient{};
  DevConfig::DownloadSources = 17;
  DevConfig::DownloadSources2 = 1;
  Reporter::attributes.clear();
  CurrentSettings::cameraShake = false;
  CurrentSettings::grass = true;
  CurrentSettings::invertedHor = false;
  CurrentSettings::invertedVer = false;
  // A game started again is a new run of the app: its first menu start does the day's bookkeeping again.
  MenuUI::isFirst = false;
}

class StartupTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    savedConfig_ = engine::LaunchConfig::Get().All();
    ResetStartupState();
  }
  void TearDown() override {
    auto& config = engine::LaunchConfig::Get();
    config.Clear();
    for (const auto& [key, value] : savedConfig_) config.Set(key, value);
    ResetStartupState();
    EngineTest::TearDown();
  }

  void UsePhone(std::shared_ptr<engine::PhoneSide> side) { runtime().Service<engine::PhoneBridge>().Register(side); }
  void UseStandInPhone() { UsePhone(std::make_shared<standins::StandInPhone>()); }

  /// Frames until `done`, for a bounded stretch of real time (for answers that come over a socket).
  bool RunUntil(const std::function<bool()>& done) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  /// The analytics file's lines without their time stamp: "service\tfield\t...".
  std::vector<std::string> AnalyticsLines() const {
    std::vector<std::string> lines;
    std::ifstream in(DataDir() / standins::AnalyticsFile::kFileName);
    for (std::string line; std::getline(in, line);) {
      size_t tab = line.find('\t');
      lines.push_back(tab == std::string::npos ? line : line.substr(tab + 1));
    }
    return lines;
  }
  int CountAnalytics(const std::string& line) const {
    int n = 0;
    for (const auto& l : AnalyticsLines()) n += l == line ? 1 : 0;
    return n;
  }

 private:
  std::map<std::string, std::string> savedConfig_;
};

/// A phone side whose activity answers from a table and fails every method it does not know.
class ScriptedPhone : public engine::PhoneSide {
 public:
  std::map<std::string, std::function<engine::PhoneValue()>> activity;
  std::vector<std::string> calls;

  bool HasClass(std::string_view) override { return false; }
  engine::PhoneValue CallStatic(std::string_view className, std::string_view, engine::PhoneArgs) override {
    throw engine::PhoneError("no class " + std::string(className));
  }
  engine::PhoneValue CallActivity(std::string_view method, engine::PhoneArgs) override {
    calls.emplace_back(method);
    auto it = activity.find(std::string(method));
    if (it == activity.end()) throw engine::PhoneError("no method " + std::string(method));
    return it->second();
  }
};

}  // namespace borl::test
