// The stand-in of the phone's activity. The channel codes come from launch settings; "AD_Video" shows a short
// placeholder and answers later; "AD_Play" only logs; "AD_QuitGame" asks the player, then writes out the store
// and the log and quits; "AD_Privacy" shows the privacy text; "AD_ReportEvent" goes to the analytics file.
#pragma once

#include <memory>

#include "standins/AnalyticsFile.h"
#include "standins/MethodTable.h"

namespace borl::standins {

class StandInActivity : public MethodTable {
 public:
  static constexpr const char* kChannelSetting = "standins.channel";
  static constexpr const char* kSubChannelSetting = "standins.subChannel";
  static constexpr int kDefaultChannel = 17;
  static constexpr int kDefaultSubChannel = 1;
  /// The quit question: "ask" the player (the default), or answer it at once with "quit" or "stay".
  static constexpr const char* kQuitSetting = "standins.quit";
  static constexpr const char* kQuitDialog = "StandInQuit";
  static constexpr const char* kQuitLabel = "退出";
  static constexpr const char* kStayLabel = "取消";
  static constexpr const char* kPrivacyDialog = "StandInPrivacy";
  static constexpr const char* kCloseLabel = "关闭";
  static constexpr const char* kPrivacyText =
      "本游戏只在本机保存你的设置、存档和统计记录，不会把它们发送给任何人。联机时只发送对局所需的数据。";

  explicit StandInActivity(std::shared_ptr<AnalyticsFile> analytics);

 private:
  static void AskToQuit();
  /// Writes out the store and the log, then ends the game.
  static void FlushAndQuit();
  std::shared_ptr<AnalyticsFile> analytics_;
};

}  // namespace borl::standins
