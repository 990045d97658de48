// The one object that carries a peer from the lobby into the match scene. It survives scene loads; a second
// one made by a scene reload destroys itself and the first keeps its state.
//
// It knows the transport the match runs on, the names of the players of the match being loaded, and whether a
// load is under way: from the start packet until the menu is back, so that a start packet re-sent to a peer
// already loading does nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "net/lobby/GameLobby.h"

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
  /// The scene of a match.
  static constexpr const char* kMatchScene = "GameAfterLobby";

  NetworkType networkType = NetworkType::Steam;  // authored
  /// Players named in the last start packet.
  int32_t nPlayers = 0;
  /// The current lobby, set by the lobby screen.
  GameLobby lobby;
  /// Names of the players of the match being loaded, in slot order.
  std::vector<std::string> playerNames;

  /// A match load is under way: set by LoadGame, cleared when the menu is back.
  bool loading = false;

  /// The transport in use: the controller's, or the relay while no controller exists.
  static NetworkType CurrentType();
  /// True when `id` can be a player of a match: it indexes the per-player tables.
  static bool IsPlayerId(int32_t id) { return id >= 0 && id < maxPlayers; }

  /// Starts loading the match of these players: the menus close, the cover fades in, and the match scene loads
  /// once it is opaque.
  void LoadGame(std::vector<std::string> names);
  /// The timed step of LoadGame.
  void StartLoadingScene();

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
