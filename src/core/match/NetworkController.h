// The one object that knows which transport the match runs on. It survives scene loads; a second one made by a
// scene reload destroys itself and the first keeps its state.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class NetworkController : public engine::Component {
 public:
  enum class NetworkType : int32_t {
    Steam = 0,    ///< the online relay, with the local loopback to oneself
    Classic = 1,  ///< LAN sockets
  };

  static inline engine::Ref<NetworkController> Instance;
  /// Size of the per-player tables of a match: the slot count of a relay match.
  static constexpr int32_t maxPlayers = 10;

  NetworkType networkType = NetworkType::Steam;  // authored

  /// The transport in use: the controller's, or the relay while no controller exists.
  static NetworkType CurrentType();

 protected:
  void OnCreate() override;
};

}  // namespace borl
