/*
 * Fills the method table with the calls of the phone's activity: settings answer the two channel
 * queries, ad calls log or show a placeholder, and events go to the analytics file. The
 * constructor does the wiring, and the lambdas run later, when Call() finds them by name. Quitting
 * passes through AskToQuit, which leads to FlushAndQuit or leaves the game running.
 */
#include "standins/StandInActivity.h"

#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "standins/StandInDialog.h"
#include "standins/VideoAdPlaceholder.h"

namespace borl::standins {

using engine::PhoneArgs;
using engine::PhoneValue;

StandInActivity::StandInActivity(std::shared_ptr<AnalyticsFile> analytics)
    : MethodTable("activity"), analytics_(std::move(analytics)) {
  Add("GetPlatformID", [](PhoneArgs) {
    return PhoneValue(static_cast<int>(engine::LaunchConfig::Get().Int(kChannelSetting, kDefaultChannel)));
  });
  Add("GetDownloadSources", [](PhoneArgs) {
    return PhoneValue(static_cast<int>(engine::LaunchConfig::Get().Int(kSubChannelSetting, kDefaultSubChannel)));
  });
  Add("AD_GameRest", [](PhoneArgs args) {
    engine::log::Info("stand-in activity: automatic ads {}, every {} s, {} ms apart", Arg(args, 0).AsInt(),
                      Arg(args, 1).AsInt(), Arg(args, 2).AsInt());
    return PhoneValue();
  });
  Add("AD_Video", [](PhoneArgs) {
    VideoAdPlaceholder::Show();
    return PhoneValue();
  });
  Add("AD_Play", [](PhoneArgs args) {
    engine::log::Info("stand-in activity: ad placement {}", Arg(args, 0).AsInt());
    return PhoneValue();
  });
  Add("AD_QuitGame", [](PhoneArgs) {
    AskToQuit();
    return PhoneValue();
  });
  // The one method that needs the object: it captures `this`, so a copied table would still write
  // through the original.
  Add("AD_ReportEvent", [this](PhoneArgs args) {
    analytics_->Write("activity", {Arg(args, 0).AsText()});
    return PhoneValue();
  });
  Add("AD_Privacy", [](PhoneArgs) {
    // A second call while the dialog is up opens no other.
    if (engine::Runtime::Current().Find(kPrivacyDialog) == nullptr) {
      StandInDialog::Open(kPrivacyDialog, "隐私政策", kPrivacyText, {{kCloseLabel, nullptr}});
    }
    return PhoneValue();
  });
}

void StandInActivity::AskToQuit() {
  // Any value but "quit" or "stay" asks, so a misspelt setting shows the dialog.
  std::string answer = engine::LaunchConfig::Get().String(kQuitSetting, "ask");
  if (answer == "quit") {
    FlushAndQuit();
    return;
  }
  if (answer == "stay") {
    engine::log::Info("stand-in activity: the player stays");
    return;
  }
  if (engine::Runtime::Current().Find(kQuitDialog) != nullptr) return;  // already asking
  StandInDialog::Open(
      kQuitDialog, "退出游戏", "要退出游戏吗？",
      {{kStayLabel, [] { engine::log::Info("stand-in activity: the player stays"); }, engine::ui::kit::Tone::Quiet},
       {kQuitLabel, &StandInActivity::FlushAndQuit, engine::ui::kit::Tone::Danger}});
}

void StandInActivity::FlushAndQuit() {
  engine::Runtime& runtime = engine::Runtime::Current();
  // The save and the log are written out before Quit(); a run without a key-value store just skips
  // the save.
  if (auto* store = runtime.FindService<engine::KeyValueStore>()) store->Save();
  engine::log::Info("stand-in activity: the player quits");
  engine::log::Flush();
  runtime.Quit();
}

}  // namespace borl::standins
