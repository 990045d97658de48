// The heartbeat of the gate connection: while logged in, a heartbeat request every few seconds of real time,
// whose round trip is the online ping. A failed heartbeat (the call fails, the connection closes, or there is
// none) raises the online client's NetDisconnect event and ListenerType::NetDisconnect once, and locks the component
// until it is removed; an answer that is overdue is logged every few seconds.
//
// Attached to the online client's root by a successful login and removed by LoginHelper::Dispose, which stops
// it first, so that the heartbeat a close ends raises nothing.
#pragma once

#include "engine/scene/Ref.h"
#include "online/client/OnlineStartup.h"

namespace borl {

class HeartBeatComponent : public OnlineComponent {
 public:
  /// The attached heartbeat that has not been stopped; empty while offline.
  static inline engine::Ref<HeartBeatComponent> Instance;

  static constexpr int HeartBeatInterval = 3;  // seconds between heartbeat starts
  /// Seconds that an unanswered heartbeat may be out before the overdue log.
  static constexpr float kOverdueSeconds = 5;
  static constexpr const char* kLostLog = "掉线TODO!";

  /// Unscaled seconds since the last heartbeat was started.
  float HeartBeatTimer = 0;
  /// A heartbeat is out, or one failed.
  bool HeartBeatLock = false;
  /// Unscaled seconds that the lock has been held, for the overdue log.
  float checkHeartBeatTimer = 0;
  /// Seconds of real time between sending the last answered heartbeat and its answer.
  static inline float Ping = 0;

  void OnlineUpdate(float unscaledSeconds) override;
  /// From now on this component sends nothing and its outstanding heartbeat ends without a word.
  void Stop();
  bool Stopped() const { return stopped_; }

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void StartHeartBeat();
  void HeartBeatFailed();

  bool stopped_ = false;
};

}  // namespace borl
