// The online client's settings: where the realm server is, the shared login password, the client version that
// the login reports, and the addresses of the two downloadable client configurations.
//
// The realm address and the password are deployment settings, never built in: the address is the launch
// setting "realm" (IP:PORT), the password comes from the environment variable BORL_PASSWORD. Without a realm
// address the game stays offline and opens no connection at all.
#pragma once

#include <string>

namespace borl {

/// The online client's static configuration, read once from the launch settings.
struct ClientStaticConfig {
  static constexpr const char* kRealmSetting = "realm";
  static constexpr const char* kPasswordVariable = "BORL_PASSWORD";

  /// The realm server, numeric IPv4 address, colon, port; empty when none is set.
  std::string GameServerAdress;
  /// Six decimal digits that the realm accepts from every device; empty when none is given. Never logged.
  std::string Password;

  /// The record of this run; filled from the launch settings and the environment at first use.
  static ClientStaticConfig& ins();
  /// A record read from the launch settings and the environment now.
  static ClientStaticConfig FromLaunch();
};

class GlobalDefine {
 public:
  /// The online services' own version record, apart from the game's build constants.
  struct DevConfig {
    /// Reported by the login; 0.0, so the login request carries no version at all.
    static constexpr float Version = 0.0f;
    /// Which copy of the downloadable configurations to read.
    static constexpr int DownloadSources = 0;
  };

  /// The launch setting holding the configuration host's URL prefix, for example "https://host/".
  static constexpr const char* kConfigHostSetting = "online.configHost";

  /// prefix + "ClientConfig/0.00/ClientDynamicConfig_0.json" for the version and source above.
  static std::string GetClientDynamicConfigUrl();
  /// The same with "ClientStaticConfig_".
  static std::string GetClientStaticConfigUrl();
};

}  // namespace borl
