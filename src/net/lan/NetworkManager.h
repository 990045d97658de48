// Starts and stops the LAN host, and keeps the running clock that the LAN welcome carries.
//
// One instance; a second one removes itself. The host stops when the manager goes, as when the game quits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class NetworkManager : public engine::Component {
 public:
  static inline engine::Ref<NetworkManager> instance;
  /// Seconds since the manager started, grown by the frame time.
  static inline float Clock = 0;

  /// Starts the LAN host on `port` with every LAN slot.
  static void StartServer(int32_t port);
  /// The first IPv4 address of this machine's host name; nothing when it has none.
  static std::optional<std::string> LocalIPv4();

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
