// The start-up object that reads the client configuration. It lives for the whole run: it waits until the
// phone bridge has the channel codes, downloads the channel's configuration from the configuration host,
// falls back to the copy packaged with the game, parses it into ConfigDyncmicClient::ins and hands the ad
// pacing values to the activity. Text that cannot be parsed falls back to the packaged copy and then to the
// defaults, so InitConfigOver always rises once the codes are known.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/scene/Runtime.h"

namespace borl {

class RunForever : public engine::Component {
 public:
  /// The launch setting that names the configuration host, such as "127.0.0.1:8080" or "https://cfg.example".
  static constexpr const char* kHostKey = "config.host";
  static constexpr const char* kPath = "Fosmir/borl/";
  /// The packaged configuration's resource name, also the stem of the downloaded file's name.
  static constexpr const char* kResourceName = "ClientDynamicConfig";
  /// Where the raw text of the online configuration is kept in the store.
  static constexpr const char* kStoreKey = "ConfigDyncmicClient";

  static inline engine::Ref<RunForever> ins;
  /// The configuration is newer than the build; never cleared again.
  static inline bool VersionOut = false;
  /// The online configuration service's load failed.
  static inline bool NetError = false;
  /// A configuration (downloaded, packaged, or the defaults) is in ConfigDyncmicClient::ins.
  static inline bool InitConfigOver = false;
  static inline std::map<std::string, bool> hasWatchAD;

  /// "ClientDynamicConfig_17_1.json": the channel code, and the sub-channel code when above 0.
  static std::string ConfigFileName();
  /// The host, then the path and the file name.
  static std::string ConfigAddress(std::string_view host);

  engine::Routine LoadNetConfig();
  /// Parses `text` (or the fallbacks) into the configuration and applies it, a frame later.
  engine::Routine ReadConfig(std::string text);
  /// Loads the configuration from the online configuration service and keeps its text in the store.
  engine::Routine LoadConfigDyncmicClient();
  engine::Routine AsyncLoadAD();

  static void ClearHasWatchAD();
  /// Marks an ad as watched and counts it in the store under "wp_ad_" + name.
  static void SetHasWatchAD(const std::string& name);
  static bool GetHasWatchAD(const std::string& name);
  void CheckNetCondition() {}

 protected:
  void OnCreate() override;
};

}  // namespace borl
