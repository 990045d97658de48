/*
 * Returns at once when a NetworkController exists; otherwise puts the controller, lobby, packet
 * manager and client on one object that survives scene changes, with Steam as the network type.
 */
#include "content/scenes/match/MatchNetwork.h"

#include "core/match/NetworkController.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamLobby.h"
#include "net/relay/SteamPacketManager.h"

namespace borl::content {

void BuildMatchNetwork() {
  if (NetworkController::Instance) return;
  engine::Object& root = engine::Object::Create("NetworkManager");
  root.DontDestroyOnLoad();
  root.Add<NetworkController>().networkType = NetworkController::NetworkType::Steam;
  root.Add<SteamLobby>();
  root.Add<SteamPacketManager>();
  root.Add<LocalClient>();
}

}  // namespace borl::content
