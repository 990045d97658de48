// A fresh mediation on the scripted phone: the manager and the listener on one object, the registry, the show
// policy and the client configuration reset for each test, and every ad event that the manager carries noted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/ADMgr.h"
#include "ads/ADMgrListener.h"
#include "ads/AdMgrHelper.h"
#include "ads/ScriptedAdBridge.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Object.h"
#include "support/EngineTest.h"

namespace borl::test {

class AdMediationTest : public EngineTest {
 protected:
  /// One event the manager carried: its short name ("show", "close", ...), type and message.
  struct Raised {
    std::string event;
    int type;
    std::string msg;
    bool operator==(const Raised&) const = default;
  };

  static constexpr std::int64_t kStartMillis = 1'800'000'000'000;

  void SetUp() override {
    EngineTest::SetUp();
    ADMgr::ResetRun();
    AdMgrHelper::ResetRun();
    ADMgrListener::m_ShowADCallback = nullptr;
    savedConfig_ = ConfigDyncmicClient::ins;
    engine::Calendar::Set(kStartMillis);
    bridge = std::make_shared<ScriptedAdBridge>();
    runtime().Service<engine::PhoneBridge>().Register(bridge);
    engine::Object& hub = engine::Object::Create("ADMgr");
    mgr = &hub.Add<ADMgr>();
    listener = &hub.Add<ADMgrListener>();
    Step();
    const char* names[] = {"loadok", "loadfail", "show", "close", "complete", "click", "skip"};
    AdEventList* lists[] = {&mgr->OnADLoadOk,   &mgr->OnADLoadFail, &mgr->OnADShow,  &mgr->OnADClose,
                            &mgr->OnADComplete, &mgr->OnADClicked,  &mgr->OnADSkiped};
    for (int i = 0; i < 7; ++i) {
      lists[i]->Subscribe([this, name = std::string(names[i])](EADSDKType type, const std::string& msg) {
        raised.push_back({name, static_cast<int>(type), msg});
      });
    }
  }
  void TearDown() override {
    ConfigDyncmicClient::ins = savedConfig_;
    ADMgr::ResetRun();
    AdMgrHelper::ResetRun();
    ADMgrListener::m_ShowADCallback = nullptr;
    engine::Calendar::UseSystem();
    EngineTest::TearDown();
  }

  /// Sends one callback of the phone's side to the adapter's object.
  void Callback(const std::string& className, const std::string& name, const std::string& text = {}) {
    runtime().SendMessage(className, name, text);
    Step();
  }
  /// The analytics events reported to the phone, in order.
  std::vector<std::string> Reported() const {
    std::vector<std::string> out;
    for (const auto& call : bridge->Of("AD_ReportEvent")) out.push_back(call.args.at(0).AsText());
    return out;
  }

  std::shared_ptr<ScriptedAdBridge> bridge;
  ADMgr* mgr = nullptr;
  ADMgrListener* listener = nullptr;
  std::vector<Raised> raised;

 private:
  ConfigDyncmicClient savedConfig_;
};

}  // namespace borl::test
