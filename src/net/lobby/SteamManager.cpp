#include "net/lobby/SteamManager.h"

#include "core/match/GameManager.h"
#include "engine/system/Log.h"
#include "ui/lobby/LobbyVisuals.h"

namespace borl {

void SteamManager::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  Instance = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
  PlayerName.clear();
  connectedToSteam = Initialise();
  if (!connectedToSteam) playerSteamIdString = kNoSteamId;
}

bool SteamManager::Initialise() {
  // No platform client ships with the game: matches run over the online relay and the loopback instead.
  engine::log::Warn("Error connecting to Steam: no platform client for app {}", gameAppId);
  return false;
}

void SteamManager::OnDestroy(engine::DestroyReason) {
  // With a platform client the run's end would leave its lobby and shut the client down; there is none.
  if (Instance.TryGet() == this) Instance.Reset();
}

void SteamManager::leaveLobby() {
  // Without a platform client the lobby's owner cannot be asked, nor the lobby and its session left; each
  // failure is logged and the steps that need no platform still happen.
  if (!connectedToSteam) engine::log::Warn("Steam lobby doesn't exist...");
  if (!GameManager::instance) {
    if (auto* visuals = LobbyVisuals::Instance.TryGet()) visuals->CloseLobby();
  }
  if (!connectedToSteam) {
    engine::log::Warn("Error leaving current lobby");
    engine::log::Warn("Error closing P2P session with opponent");
  }
  currentLobby = 0;
}

}  // namespace borl
