#include "ui/lan/ServerSteam.h"

#include "engine/system/Log.h"
#include "engine/ui/TextField.h"
#include "net/client/ClientSend.h"
#include "net/client/LocalClient.h"
#include "net/lobby/SteamManager.h"
#include "ui/lan/JoinLobbyBtn.h"

namespace borl {

void ServerSteam::ConnectToServer() {
  auto* field = steamIdField.TryGet();
  if (field == nullptr || field->Value().empty()) return;
  std::string name;
  if (auto* platform = SteamManager::Instance.TryGet()) name = platform->PlayerName;
  if (auto* client = LocalClient::instance.TryGet()) client->GetObject().SetName(name);
  // The typed id only has to be a number; the request goes to the host already connected.
  (void)JoinLobbyBtn::ParseLobbyId(field->Value());
  engine::log::Info("sending join lobby request to server");
  ClientSend::JoinLobby(name);
  if (auto* camera = lobbyCamera.TryGet()) camera->SetActive(false);
}

}  // namespace borl
