// The ping meter of this peer: once a second, while a match runs, it asks the host for an echo of the local time
// (client packet 6), and the echoes' round trips give the ping that the inventory and the network overlay read.
// The pings also tell the host that this client is still there: a client silent for a minute is sent away.
//
// One instance lives for the whole run, from the first menu on; a second one removes itself.
#pragma once

#include <cstdint>
#include <deque>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class NetStatus : public engine::Component {
 public:
  static inline engine::Ref<NetStatus> Instance;
  /// Seconds between ping requests, and before the first.
  static constexpr float kPingEvery = 1;

  /// Measured round trips in ms, newest first; at most `pingBuffer` of them.
  static inline std::deque<int32_t> pings;
  static inline int32_t pingBuffer = 2;

  /// Keeps one measured round trip.
  static void AddPing(int32_t ms);
  /// The mean of the kept round trips in whole ms; 0 before the first.
  static int32_t GetPing();

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void SendPing();
};

}  // namespace borl
