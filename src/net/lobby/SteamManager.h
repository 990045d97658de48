// The game's link to the desktop platform's client: the player's platform name and account, and the platform
// lobby this player is in. A build without a platform client (every build of this game, phones and desktops
// alike) fails to connect at creation and stays unconnected for the run; its platform calls fail, are logged,
// and the manager goes on, so leaving a lobby still closes the lobby screen and forgets the lobby.
//
// One instance lives for the whole run; a second one removes itself.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class SteamManager : public engine::Component {
 public:
  static inline engine::Ref<SteamManager> Instance;
  static constexpr const char* kNoSteamId = "NoSteamId";

  /// The platform application id given at initialisation.
  static inline uint32_t gameAppId = 0;

  bool connectedToSteam = false;
  std::string playerSteamIdString = kNoSteamId;
  std::string PlayerName;
  /// The platform lobby this player is in; 0 for none.
  uint64_t currentLobby = 0;
  uint64_t lobbyOwnerSteamId = 0;

  /// Leaves the current platform lobby: its seating closes when this player owns it, the lobby screen closes
  /// when no match is running, and the lobby is forgotten. Platform failures are logged and go no further.
  void leaveLobby();

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Connects to the platform client; false, with the reason logged, when there is none.
  bool Initialise();
};

}  // namespace borl
