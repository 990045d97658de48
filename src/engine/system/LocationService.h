// The device's location as the game asks for it: whether the player allows it, a start and stop, a status,
// and the last fix. What fills it (a phone's location service, or a stand-in on the desktop) calls the
// provider's side: SetEnabledByUser, Deliver and Fail. With nothing behind it the player has not enabled it.
#pragma once

#include <chrono>

namespace engine {

struct LocationFix {
  double latitude = 0;           // degrees, north positive
  double longitude = 0;          // degrees, east positive
  double altitude = 0;           // metres
  float horizontalAccuracy = 0;  // metres
  std::chrono::system_clock::time_point time{};
};

class LocationService {
 public:
  enum class Status { Stopped, Initializing, Running, Failed };

  // --- the game's side ---
  bool IsEnabledByUser() const { return enabledByUser_; }
  Status GetStatus() const { return status_; }
  /// Asks for fixes: Initializing until the first arrives, Failed at once when the player has not enabled it.
  void Start() { status_ = enabledByUser_ ? Status::Initializing : Status::Failed; }
  /// Stops asking; the last fix stays readable.
  void Stop() { status_ = Status::Stopped; }
  /// The latest fix delivered; all zero before the first.
  const LocationFix& LastFix() const { return fix_; }
  bool HasFix() const { return hasFix_; }

  // --- the provider's side ---
  void SetEnabledByUser(bool enabled) { enabledByUser_ = enabled; }
  /// A new fix; it counts only while the service has been started.
  void Deliver(const LocationFix& fix) {
    if (status_ != Status::Initializing && status_ != Status::Running) return;
    fix_ = fix;
    hasFix_ = true;
    status_ = Status::Running;
  }
  void Fail() {
    if (status_ != Status::Stopped) status_ = Status::Failed;
  }

 private:
  bool enabledByUser_ = false;
  Status status_ = Status::Stopped;
  LocationFix fix_;
  bool hasFix_ = false;
};

}  // namespace engine
