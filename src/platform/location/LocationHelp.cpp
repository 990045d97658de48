/*
 * Finds the player's position through one of two sources and brings both to the same end.
 * BeginGetLocation waits a moment, then either asks the bridge, whose answer returns as a message,
 * or polls the engine's service in GetGPS. Both deliver "latitude#longitude" text to
 * OnLocationComplete, which stores the values and calls `onFix`.
 */
#include "platform/location/LocationHelp.h"

#include <charconv>
#include <chrono>

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/LocationService.h"
#include "engine/system/Log.h"
#include "platform/location/DeviceBridge.h"

namespace borl {

namespace {

std::optional<double> ParseNumber(std::string_view text) {
  double value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "31.2" passes, while "31.2x", a leading space or an empty
  // half gives none.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

void LocationHelp::OnCreate() {
  ins = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  // Registers the handler under the name the bridge's answer uses; without it that message would
  // not reach this method.
  OnMessage("OnLocationComplete", &LocationHelp::OnLocationComplete);
}

void LocationHelp::OnStart() {
  isLocationOK = false;
  Init(GetObject().Name());
}

void LocationHelp::OnDestroy(engine::DestroyReason) {
  if (ins.TryGet() == this) ins.Reset();
}

void LocationHelp::Init(const std::string& objectName) {
  _mgrJC = DeviceBridge::Bind(objectName);
}

void LocationHelp::Call(const char* method, const std::vector<engine::PhoneValue>& args) {
  if (!_mgrJC) return;
  try {
    _mgrJC->CallStatic(method, args);
  } catch (const std::exception& e) {
    engine::log::Error("{}: {} {}", GetObject().Name(), method, e.what());
  }
}

void LocationHelp::InitLocation() {
  Call("InitLocation");
}

void LocationHelp::EnableDebug() {
  Call("enableDebug", {true, true});
}

void LocationHelp::BeginGetLocation() {
  // Stops a waiting StartGetLocation as well as a polling GetGPS, so two lookups do not run side
  // by side. On an inactive object the old lookup is still stopped, but no new one starts.
  StopAllRoutines();
  if (GetObject().ActiveInHierarchy()) StartRoutine(StartGetLocation());
}

void LocationHelp::OpenActivity(const std::string& url) {
  Call("openActivity", {url});
}

void LocationHelp::ShowToast(const std::string& tag, const std::string& message) {
  Call("showToast", {tag, message});
}

void LocationHelp::OnLocationComplete(const std::string& param) {
  std::string_view text = param;
  // For "31.23#121.47" the mark is at 5, giving "31.23" and "121.47". A second '#' stays in the
  // right half, which then fails to parse.
  size_t mark = text.find('#');
  if (mark == std::string_view::npos) return;
  std::optional<double> latitude = ParseNumber(text.substr(0, mark));
  std::optional<double> longitude = ParseNumber(text.substr(mark + 1));
  // Both halves must parse before either field is written, so a bad message leaves the previous
  // position whole.
  if (!latitude || !longitude) return;
  Latitude = *latitude;
  Longitude = *longitude;
  isLocationOK = true;
  // Called last, so a handler that reads the fields or `isLocationOK` sees the new fix.
  if (onFix) onFix(Latitude, Longitude);
}

engine::Routine LocationHelp::StartGetLocation() {
  co_await engine::RealSeconds(kStartDelay);
  if (useType != 0) {
    Call("beginGetLocation");
  } else {
    StartRoutine(GetGPS());
  }
}

engine::Routine LocationHelp::GetGPS() {
  auto& service = engine::Runtime::Current().Service<engine::LocationService>();
  if (!service.IsEnabledByUser()) {
    engine::log::Info("没有打开定位");
    co_return;
  }
  service.Start();
  int budget = kServiceBudget;
  // Checks about once a second and leaves as soon as the status changes, or after 20 waits.
  while (service.GetStatus() == engine::LocationService::Status::Initializing && budget > 0) {
    co_await engine::RealSeconds(1);
    --budget;
  }
  // Decided by the status and not by the budget: a service that becomes ready during the last wait
  // still gets its fix used.
  if (service.GetStatus() == engine::LocationService::Status::Initializing) {
    engine::log::Info("时间到");  // the service is left running
    co_return;
  }
  if (service.GetStatus() == engine::LocationService::Status::Failed) {
    engine::log::Info("无法使用定位");
    co_return;
  }
  const engine::LocationFix& fix = service.LastFix();
  // Narrowed to float, so the logged text and the position later parsed from it carry about seven
  // significant digits.
  auto latitude = static_cast<float>(fix.latitude);
  auto longitude = static_cast<float>(fix.longitude);
  double seconds = std::chrono::duration<double>(fix.time.time_since_epoch()).count();
  engine::log::Info("经纬度: {} {} {} {} {}", latitude, longitude, static_cast<float>(fix.altitude),
                    fix.horizontalAccuracy, seconds);
  ShowToast("LocationHelp", fmt::format("经纬度: {} {} ", latitude, longitude));
  service.Stop();
  // Takes the same text path as a bridge answer, so storing the position and calling `onFix`
  // happen in one place.
  OnLocationComplete(fmt::format("{}#{}", latitude, longitude));
}

}  // namespace borl
