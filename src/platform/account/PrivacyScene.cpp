#include "platform/account/PrivacyScene.h"

#include "engine/system/Browser.h"
#include "engine/system/HttpClient.h"
#include "engine/system/JsonRecord.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "platform/account/SDKManager.h"

namespace borl {

namespace {

/// Made outside the routine, for the reason RunForever gives.
engine::Until Finished(std::shared_ptr<const engine::HttpRequest> request) {
  return engine::Until([request = std::move(request)] { return request->IsDone(); });
}

engine::KeyValueStore& Store() {
  return engine::Runtime::Current().Service<engine::KeyValueStore>();
}

}  // namespace

bool PrivacyScene::HasConsent() {
  return Store().GetInt(kConsentKey, 0) == kAgreed;
}

void PrivacyScene::OnCreate() {
  if (panel) panel->SetActive(!HasConsent());
}

void PrivacyScene::OnStart() {
  if (panel) panel->SetActive(!HasConsent());
  StartRoutine(CheckAreaOfIPAddress());
}

bool PrivacyScene::NeedsLogin(std::string_view reply) const {
  UrlData url = engine::ReadJson<UrlData>(reply);
  if (url.code != 0) return false;
  if (!url.data || url.data->city.empty()) throw engine::JsonError("the reply names no city");
  for (const std::string& area : writeArea) {
    if (url.data->city.find(area) != std::string::npos) return true;
  }
  return false;
}

engine::Routine PrivacyScene::CheckAreaOfIPAddress() {
  std::string reply;
  std::string address = engine::LaunchConfig::Get().String(kIpServiceSetting);
  if (address.empty()) {
    engine::log::Info("the IP location service is not set; no login is asked for");
  } else {
    engine::HttpLimits limits;
    limits.seconds = kLookupSeconds;
    auto request = engine::Runtime::Current().Service<engine::HttpClient>().Get(address, limits);
    co_await Finished(request);
    if (request->Result().Succeeded()) {
      reply = request->Result().body;
    } else {
      engine::log::Error("the IP location failed: {}", request->Result().error);
    }
  }
  canLogin = true;
  try {
    if (NeedsLogin(reply)) SDKManager::NeedSDKLogin = true;
  } catch (const std::exception& e) {
    engine::log::Info("the IP location cannot be read ({}); no login is asked for", e.what());
    SDKManager::NeedSDKLogin = false;
  }
  if (HasConsent() && SDKManager::ins) SDKManager::ins->LoginAccount();
}

void PrivacyScene::AgreePrivacy() {
  if (!canLogin) return;
  Store().SetInt(kConsentKey, kAgreed);
  if (SDKManager::ins) SDKManager::ins->OnUserAgreed();
}

void PrivacyScene::DisagreePrivacy() {
  if (SDKManager::ins) SDKManager::ins->ExitGame();
}

void PrivacyScene::PrivacyURL() {
  OpenSetting(kPolicySetting);
}

void PrivacyScene::AgreementURL() {
  OpenSetting(kAgreementSetting);
}

void PrivacyScene::OpenSetting(const char* key) {
  std::string address = engine::LaunchConfig::Get().String(key);
  if (address.empty()) {
    engine::log::Info("no page is set for {}", key);
    return;
  }
  engine::Runtime::Current().Service<engine::Browser>().Open(address);
}

}  // namespace borl
