// Values fixed when the game is built: the distribution channel, the version numbers and a few switches.
// The two channel codes are replaced at start-up with what the phone's activity reports; the rest never changes.
#pragma once

#include <array>
#include <string>

namespace borl {

struct DevConfig {
  /// Distribution channel; selects the channel logic of logins, exit, consent and reports.
  static inline int DownloadSources = 17;
  /// Second channel code; appended to the configuration file's name when above 0.
  static inline int DownloadSources2 = 1;
  /// Configuration version of this build; a downloaded configuration with a greater one marks it outdated.
  static constexpr int Version = 0;
  /// Shown to the player as "V" + ClientVersion + "." + DownloadSources.
  static inline const std::string ClientVersion = "2.08.0";
  static inline const std::string MapDownloadUrl = "https://borl.example.org/maps/";
  static inline const std::array<std::string, 3> download_url = {
      "https://borl.example.org/", "https://borl.example.org/store/a", "https://borl.example.org/store/b"};

  /// The home page: the first download address.
  static std::string GetDownloadSource() { return download_url[0]; }
  static int GetDownLoadSource() { return 0; }
  /// A random team id from 2 to 11.
  static int GetTeamId();
  /// "V2.08.0.17" with the default channel.
  static std::string VersionText();
};

}  // namespace borl
