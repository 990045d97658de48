// The player's latitude and longitude, for the list of nearby players. Two sources: the phone's device bridge
// (`useType` not 0), which answers later with the message "OnLocationComplete" ("latitude#longitude"), or the
// engine's location service, polled for up to 20 seconds. It also opens the phone's location settings.
//
// One for the run, outside every scene. Every bridge call does nothing while the bridge is not bound (off a
// phone, or when the bind failed); a failing call is logged. Each fix is handed to `onFix`, which the online
// login sets to send it to the server.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "engine/system/PhoneBridge.h"

namespace borl {

class LocationHelp : public engine::Component {
 public:
  static inline engine::Ref<LocationHelp> ins;
  static constexpr const char* ACTION_LOCATION_SOURCE_SETTINGS = "android.settings.LOCATION_SOURCE_SETTINGS";
  /// Seconds of real time before a lookup starts.
  static constexpr float kStartDelay = 1;
  /// Seconds that the engine's service may take to start.
  static constexpr int kServiceBudget = 20;

  // --- authored ---
  /// 0: the engine's location service; any other value: the device bridge's lookup.
  int useType = 0;

  // --- state ---
  double Latitude = -1;
  double Longitude = -1;
  /// A location has arrived since the start.
  bool isLocationOK = false;
  std::optional<engine::PhoneClass> _mgrJC;
  /// Called with each location that arrives.
  std::function<void(double latitude, double longitude)> onFix;

  /// Binds the device bridge for the object named `objectName`.
  void Init(const std::string& objectName);
  void InitLocation();
  void EnableDebug();
  /// Starts a lookup a second from now; a lookup still waiting or polling is given up.
  void BeginGetLocation();
  void OpenActivity(const std::string& url);
  void ShowToast(const std::string& tag, const std::string& message);
  /// A location as "latitude#longitude"; anything else is ignored.
  void OnLocationComplete(const std::string& param);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  engine::Routine StartGetLocation();
  engine::Routine GetGPS();
  /// Calls a method of the bound bridge; nothing when it is not bound. A failure is logged.
  void Call(const char* method, const std::vector<engine::PhoneValue>& args = {});
};

}  // namespace borl
