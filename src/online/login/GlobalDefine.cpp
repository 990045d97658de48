/*
 * Joins the configuration host, version, kind and source into a download address, and builds the
 * run's settings record from the launch setting and the environment.
 */
#include "online/login/GlobalDefine.h"

#include <cstdlib>

#include <fmt/format.h>

#include "engine/system/LaunchConfig.h"

namespace borl {
namespace {

std::string ConfigUrl(const char* kind) {
  return fmt::format("{}ClientConfig/{:.2f}/{}_{}.json",
                     engine::LaunchConfig::Get().String(GlobalDefine::kConfigHostSetting),
                     GlobalDefine::DevConfig::Version, kind, GlobalDefine::DevConfig::DownloadSources);
}

}  // namespace

ClientStaticConfig& ClientStaticConfig::ins() {
  // Built once, on the first call, and handed out by reference: a realm address that Login writes
  // into it stays for later logins, while FromLaunch still reads the original settings.
  static ClientStaticConfig record = FromLaunch();
  return record;
}

ClientStaticConfig ClientStaticConfig::FromLaunch() {
  ClientStaticConfig config;
  config.GameServerAdress = engine::LaunchConfig::Get().String(kRealmSetting);
  // getenv gives null for an unset variable, which a std::string must not be assigned.
  if (const char* password = std::getenv(kPasswordVariable)) config.Password = password;
  return config;
}

std::string GlobalDefine::GetClientDynamicConfigUrl() {
  return ConfigUrl("ClientDynamicConfig");
}

std::string GlobalDefine::GetClientStaticConfigUrl() {
  return ConfigUrl("ClientStaticConfig");
}

}  // namespace borl
