/*
 * Loads the client configuration at start-up and publishes it in ConfigDyncmicClient::ins.
 * OnCreate keeps a single instance alive across scenes and starts LoadNetConfig, which downloads
 * the text or takes the packaged copy and hands it to ReadConfig. LoadConfigDyncmicClient is a
 * separate route that also stores the text and starts the ads with it. Both routes replace the
 * record as a whole and then compare versions. The remaining methods delay ad loading and remember
 * which ads were watched.
 */
#include "core/config/RunForever.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "ads/ADMgr.h"
#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "core/config/PackagedText.h"
#include "engine/system/HttpClient.h"
#include "engine/system/JsonDocument.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "online/login/GlobalDefine.h"
#include "platform/sdk/SDK.h"

namespace borl {

namespace {

constexpr const char* kWatchCountPrefix = "wp_ad_";
constexpr float kAdLoadDelay = 1.0f;  // seconds of game time

std::string PackagedPath() {
  return fmt::format("config/{}.json", RunForever::kResourceName);
}

/// The first of the texts that parses; the defaults when none does.
ConfigDyncmicClient ParseFirst(const std::vector<std::string>& texts) {
  // Order is priority: the first text that parses wins, and an empty one fails as no JSON object
  // and passes the turn to the next.
  for (const std::string& text : texts) {
    try {
      return ConfigDyncmicClient::Parse(text);
    } catch (const engine::JsonError& e) {
      engine::log::Error("the configuration cannot be read ({}); trying the next copy", e.what());
    }
  }
  engine::log::Error("no configuration could be read; the defaults stay");
  return ConfigDyncmicClient{};
}

/// A wait for the request's end. The lambda is made here, outside the routine: a capturing lambda written
/// inside a co_await expression in a nested block has its captures released twice by g++ 12.
engine::Until Finished(std::shared_ptr<const engine::HttpRequest> request) {
  // The lambda shares ownership of the request, which therefore lives at least as long as the
  // wait.
  return engine::Until([request = std::move(request)] { return request->IsDone(); });
}

void MarkVersion() {
  // Only ever sets the flag, so a later configuration with a lower version does not clear it here.
  // It reads ins, so the new record must be in place before the call.
  if (DevConfig::Version < ConfigDyncmicClient::ins.version) RunForever::VersionOut = true;
}

}  // namespace

std::string RunForever::ConfigFileName() {
  // Channel codes 17 and 1 give the resource name followed by "_17_1.json"; with a second code of
  // 0 it ends in "_17.json".
  std::string name = fmt::format("{}_{}", kResourceName, DevConfig::DownloadSources);
  if (DevConfig::DownloadSources2 > 0) name += fmt::format("_{}", DevConfig::DownloadSources2);
  return name + ".json";
}

std::string RunForever::ConfigAddress(std::string_view host) {
  std::string address(host);
  if (!address.empty() && address.back() != '/') address += '/';
  return address + kPath + ConfigFileName();
}

void RunForever::OnCreate() {
  // A second instance removes its own object and returns before it can start another load.
  if (ins) {
    GetObject().DestroyImmediate();
    return;
  }
  ins = this;
  GetObject().DontDestroyOnLoad();
  StartRoutine(LoadNetConfig());
}

// The address is built only after the wait on the SDK flag, because the channel codes in the file
// name may be replaced during start-up.
engine::Routine RunForever::LoadNetConfig() {
  while (!SDK::IsGetAndroidConfig) co_await engine::NextFrame();

  std::string text;
  std::string host = engine::LaunchConfig::Get().String(kHostKey);
  if (host.empty()) {
    engine::log::Error("Failed to load Url JSON: no configuration host is set");
  } else {
    auto request = engine::Runtime::Current().Service<engine::HttpClient>().Get(ConfigAddress(host));
    co_await Finished(request);
    if (request->Result().Succeeded()) {
      text = request->Result().body;
      engine::log::Info("Load Net Config 。。。。。。 ");
    } else {
      engine::log::Error("Failed to load Url JSON: {}", request->Result().error);
    }
  }
  // A missing host, a failed request and an empty body all end up here. If the packaged copy is
  // missing too, the text stays empty and ReadConfig settles on the defaults.
  if (text.empty()) {
    engine::log::Info("Loading local config................");
    text = PackagedText::Read(PackagedPath()).value_or("");
  }
  co_await ReadConfig(std::move(text));
}

engine::Routine RunForever::ReadConfig(std::string text) {
  co_await engine::NextFrame();
  std::vector<std::string> texts{text};
  // Adds the packaged copy as a second candidate in case the download is malformed. When the text
  // already came from that copy, the comparison avoids parsing it twice.
  if (std::optional<std::string> packaged = PackagedText::Read(PackagedPath()); packaged && *packaged != text) {
    texts.push_back(*packaged);
  }
  ConfigDyncmicClient::ins = ParseFirst(texts);
  engine::log::Info("configuration read: version {}", ConfigDyncmicClient::ins.version);
  // Set after ins has been replaced, so code that waits for this flag sees the loaded record.
  InitConfigOver = true;
  MarkVersion();
  const ConfigDyncmicClient& config = ConfigDyncmicClient::ins;
  SDK::CallAndroid("AD_GameRest", {config.AD_AutoAD, config.AutoADInterval, config.MultADIntervalTime});
}

engine::Routine RunForever::LoadConfigDyncmicClient() {
  std::string address = GlobalDefine::GetClientDynamicConfigUrl();
  auto request = engine::Runtime::Current().Service<engine::HttpClient>().Get(address);
  co_await Finished(request);
  bool failed = false;
  try {
    // Throwing here sends a failed request down the same path as text that cannot be parsed.
    if (!request->Result().Succeeded()) throw std::runtime_error(request->Result().error);
    const std::string& text = request->Result().body;
    // Parsing comes before storing and publishing, so malformed text changes neither the saved
    // copy nor ins.
    ConfigDyncmicClient config = ConfigDyncmicClient::Parse(text);
    engine::Runtime::Current().Service<engine::KeyValueStore>().SetString(kStoreKey, text);
    ConfigDyncmicClient::ins = std::move(config);
    MarkVersion();
    if (auto ads = ADMgr::Instance()) {
      // The inner try keeps an ad failure from counting as a configuration failure; the new record
      // stays and NetError becomes false.
      try {
        engine::log::Info("AD init ");
        ads->InitSDK(text);
      } catch (const std::exception& e) {
        engine::log::Error("AD init Err:{} ", e.what());
      }
    }
  } catch (const std::exception& e) {
    engine::log::Error("the online configuration failed: {}", e.what());
    failed = true;
  }
  // Written after both outcomes, so a later success clears an earlier error.
  NetError = failed;
  engine::log::Info("SyncWeaponConfig");
}

engine::Routine RunForever::AsyncLoadAD() {
  co_await engine::Seconds(kAdLoadDelay);
  // The manager is looked up after the delay, not before it, so the call uses whatever instance
  // exists by then.
  if (auto ads = ADMgr::Instance()) ads->LoadADAutoAll();
}

void RunForever::ClearHasWatchAD() {
  // Forgets only the marks in memory; the stored counts remain.
  hasWatchAD = {};
}

void RunForever::SetHasWatchAD(const std::string& name) {
  // Watching the same ad twice leaves one mark here, while the stored count below rises by 2.
  hasWatchAD.try_emplace(name, true);
  auto& store = engine::Runtime::Current().Service<engine::KeyValueStore>();
  std::string key = kWatchCountPrefix + name;
  store.SetInt(key, store.GetInt(key, 0) + 1);
  store.Save();
}

bool RunForever::GetHasWatchAD(const std::string& name) {
  // Tests for the mark in memory, so an ad counted in an earlier run is not reported as watched
  // until it is marked again.
  return hasWatchAD.contains(name);
}

}  // namespace borl
