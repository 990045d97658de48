/*
 * Starts the event SDK and passes events, levels and item uses to it while the host runs. Creation
 * registers the host in `ins` and calls Run, which sets `hasRun`; Running needs both, and the
 * static operations that reach the SDK test it first. Reporter is the usual way in for labelled
 * and attribute events, and OnStart uses it for the first two.
 */
#include "platform/analytics/UmengSDKHost.h"

#include "engine/system/JsonDocument.h"
#include "engine/system/LaunchConfig.h"
#include "platform/analytics/Reporter.h"
#include "platform/analytics/VendorSdk.h"

namespace borl {

namespace {

// User levels that mark a redeemed code: the first one, and any later one.
constexpr int kCdKeyFirstLevel = 100;
constexpr int kCdKeyMultiLevel = 101;
constexpr const char* kSampleItem = "测试道具";

const VendorSdk& Sdk() {
  static const VendorSdk sdk(UmengSDKHost::kSdkClass);
  return sdk;
}

// Each value is written as a JSON string, and an empty map gives an empty object.
std::string AsJson(const std::map<std::string, std::string>& attributes) {
  engine::JsonDocument document;
  engine::JsonValue root = document.Root();
  root.MakeObject();
  for (const auto& [key, value] : attributes) root.Member(key).SetString(value);
  return document.ToString();
}

// Shared by the three level events, so the running test and the empty-name test sit in one place.
void Level(const char* method, const std::string& levelName) {
  if (UmengSDKHost::Running() && !levelName.empty()) Sdk().Call(method, {levelName});
}

}  // namespace

void UmengSDKHost::OnCreate() {
  ins = this;
  // Run has to come before OnStart, whose labelled event would be dropped while `hasRun` is still
  // false.
  Run();
}

void UmengSDKHost::OnStart() {
  ins = this;
  // These two take different routes: the labelled one reaches this SDK through Reporter, the bare
  // one goes to the phone's activity.
  Reporter::Event("UI_Open", "Loading");
  Reporter::Event("Loading");
}

void UmengSDKHost::Run() {
  if (hasRun) return;
  // The flag belongs to this host and records that a start was attempted. VendorSdk swallows a
  // failed init, so Running is true even then, and a later Run does not try again.
  hasRun = true;
  std::string appKey = engine::LaunchConfig::Get().String(kAppKeySetting, kDefaultAppKey);
  Sdk().Call("init", {engine::PhoneActivity{}, appKey, kChannel});
  Sdk().Call("setLogEnabled", {false});
}

bool UmengSDKHost::Running() {
  return ins && ins->hasRun;
}

void UmengSDKHost::Event(const std::string& eventId, const std::string& label) {
  if (!Running()) return;
  if (label.empty()) {
    Sdk().Call("onEvent", {eventId});
  } else {
    Sdk().Call("onEventLabel", {eventId, label});
  }
}

void UmengSDKHost::Event(const std::string& eventId) {
  // The empty label selects the branch that sends "onEvent" without a label.
  Event(eventId, std::string());
}

void UmengSDKHost::Event(const std::string& eventId, const std::map<std::string, std::string>& attributes) {
  if (Running()) Sdk().Call("onEventObject", {eventId, AsJson(attributes)});
}

void UmengSDKHost::SetUserLevel(int lv) {
  if (!Running()) return;
  Sdk().Call("setUserLevel", {lv});
  Sdk().Call("use", {kSampleItem, 1, 1});
}

void UmengSDKHost::RecordCdKeyFirst() {
  if (Running()) Sdk().Call("setUserLevel", {kCdKeyFirstLevel});
}

void UmengSDKHost::RecordCdKeyMulti() {
  if (Running()) Sdk().Call("setUserLevel", {kCdKeyMultiLevel});
}

void UmengSDKHost::StartLevel(const std::string& levelName) {
  Level("startLevel", levelName);
}

void UmengSDKHost::FinishLevel(const std::string& levelName) {
  Level("finishLevel", levelName);
}

void UmengSDKHost::FailLevel(const std::string& levelName) {
  Level("failLevel", levelName);
}

void UmengSDKHost::UseItem(const std::string& itemId, int itemCount, int price) {
  if (Running()) Sdk().Call("use", {itemId, itemCount, price});
}

}  // namespace borl
