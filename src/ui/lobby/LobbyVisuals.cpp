#include "ui/lobby/LobbyVisuals.h"

#include "engine/system/Clipboard.h"
#include "engine/system/Log.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/menu/MenuUI.h"

namespace borl {
namespace {

constexpr const char* kLobbyIdLabel = "Lobby ID: \n";

uint64_t LocalAccountId() {
  // TODO(SteamLobby): SteamLobby::ownAccountId, this peer's online account (0 offline).
  return 0;
}

template <class T>
T* At(const std::vector<engine::Ref<T>>& list, size_t index) {
  return index < list.size() ? list[index].TryGet() : nullptr;
}

engine::ui::Text* StandText(engine::Object& stand) {
  return stand.GetInChildren<engine::ui::Text>(true);
}

}  // namespace

void LobbyVisuals::OnCreate() {
  Instance = this;
  plateAccounts.assign(lobbyPlayers.size(), 0);
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) ClearPlace(place);
}

void LobbyVisuals::OnStart() {
  // TODO(MusicController): MusicController::Instance->PlaySong(MusicController::SongType::Day, false).
}

void LobbyVisuals::ClearPlace(size_t place) {
  if (auto* stand = At(lobbyPlayers, place)) {
    stand->SetActive(false);
    if (auto* text = StandText(*stand)) text->text.clear();
  }
  if (auto* name = At(playerNames, place)) name->text.clear();
  if (auto* plate = At(lobbyPlayerNames, place)) plate->SetActive(false);
  if (place < plateAccounts.size()) plateAccounts[place] = 0;
}

void LobbyVisuals::BeginLobby(uint64_t lobbyIdValue, uint64_t ownerId) {
  // A lobby opened again starts from free places, so no stand of the last one stays behind.
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) ClearPlace(place);
  steamToLobbyId.clear();
  currentLobbyId = lobbyIdValue;
  currentOwnerId = ownerId;
  // TODO(NetworkController): NetworkController::Instance->lobby = the lobby record.
  // TODO(LocalClient): LocalClient::serverHost = ownerId.
  if (lobbyId) lobbyId->text = kLobbyIdLabel + std::to_string(lobbyIdValue);
  if (auto settings = LobbySettings::Instance; settings && settings->startButton)
    settings->startButton->SetActive(true);
}

void LobbyVisuals::FinishOpening() {
  if (menuUi) menuUi->JoinLobby();
  bool owner = LocalAccountId() == currentOwnerId;
  for (auto& kick : kickButtons) {
    if (kick) kick->SetActive(owner);
  }
}

int LobbyVisuals::GetNextId() const {
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) {
    if (lobbyPlayers[place] && !lobbyPlayers[place]->ActiveSelf()) {
      return static_cast<int>(place);
    }
  }
  return -1;
}

void LobbyVisuals::SpawnLobbyPlayer(uint64_t accountId, const std::string& name) {
  engine::log::Info("spawning lobby player: {}", name);
  int next = GetNextId();
  if (next < 0) return;
  auto place = static_cast<size_t>(next);
  steamToLobbyId[accountId] = next;
  engine::Object& stand = *lobbyPlayers[place];
  stand.SetActive(true);
  if (auto* text = StandText(stand)) text->text = name;
  if (auto* second = At(playerNames, place)) second->text = name;
  if (auto* plate = At(lobbyPlayerNames, place)) plate->SetActive(true);
  if (place < plateAccounts.size()) plateAccounts[place] = accountId;
}

void LobbyVisuals::DespawnLobbyPlayer(uint64_t accountId) {
  auto found = steamToLobbyId.find(accountId);
  if (found == steamToLobbyId.end()) return;
  ClearPlace(static_cast<size_t>(found->second));
  steamToLobbyId.erase(found);
}

void LobbyVisuals::ChangePlayerPet(uint64_t accountId, int32_t petId) {
  engine::log::Info("ChangePlayerPet friend.Id:{} PetId:{}", accountId, petId);
  auto found = steamToLobbyId.find(accountId);
  if (found == steamToLobbyId.end()) return;
  // TODO(LobbyPet): the LobbyPet of stand found->second shows the pet: stand->Get<LobbyPet>()->SetPet(petId).
}

void LobbyVisuals::CloseLobby() {
  for (size_t i = 0; i < TypePet.size() && i < static_cast<size_t>(kPetMarkers); ++i) {
    if (TypePet[i]) TypePet[i]->SetActive(false);
  }
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) ClearPlace(place);
  steamToLobbyId.clear();
  if (menuUi) menuUi->LeaveLobby();
}

void LobbyVisuals::CopyLobbyId() {
  engine::Runtime::Current().Service<engine::Clipboard>().Set(std::to_string(currentLobbyId));
}

void LobbyVisuals::ExitGame() {
  engine::Runtime::Current().Quit();
}

}  // namespace borl
