/*
 * Seats lobby members at a fixed row of stands and keeps each stand's texts, plate and pet in step
 * with them. A stand's active flag marks its place as taken, and steamToLobbyId leads from an
 * account to its place for later pet changes and removal. OpenLobby and CloseLobby both clear
 * every place and the map, so no seating carries over from one lobby to the next.
 */
#include "ui/lobby/LobbyVisuals.h"

#include "core/match/NetworkController.h"
#include "engine/system/Clipboard.h"
#include "engine/system/Log.h"
#include "net/client/LocalClient.h"
#include "net/lobby/OnlyActivateForHost.h"
#include "net/lobby/SteamLobby.h"
#include "presentation/audio/MusicController.h"
#include "ui/lobby/LobbySettings.h"
#include "ui/menu/MenuUI.h"
#include "ui/pets/LobbyPet.h"
#include "ui/pets/PetKinds.h"

namespace borl {
namespace {

constexpr const char* kLobbyIdLabel = "Lobby ID: \n";

// Null for an index past the end or an unset entry, so the parallel lists may be shorter than the
// list of stands.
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
  // Sized before the places are cleared, one account for each stand, as ClearPlace skips indices
  // beyond this list.
  plateAccounts.assign(lobbyPlayers.size(), 0);
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) ClearPlace(place);
}

void LobbyVisuals::OnStart() {
  if (auto* music = MusicController::Instance.TryGet()) music->PlaySong(MusicController::SongType::Day, false);
}

// Returns one place to its empty state: hidden stand and plate, blank names, account 0. Hiding the
// stand is what makes GetNextId offer the place again. It leaves steamToLobbyId alone, so callers
// must drop the entry themselves.
void LobbyVisuals::ClearPlace(size_t place) {
  if (auto* stand = At(lobbyPlayers, place)) {
    stand->SetActive(false);
    if (auto* text = StandText(*stand)) text->text.clear();
    // The next member seated here shows no pet until it says which.
    if (auto* pet = stand->GetInChildren<LobbyPet>(true)) pet->SetPet(PetKinds::kNeverChosen);
  }
  if (auto* name = At(playerNames, place)) name->text.clear();
  if (auto* plate = At(lobbyPlayerNames, place)) {
    plate->SetActive(false);
    if (auto* kick = plate->Get<OnlyActivateForHost>()) kick->steamId = 0;
  }
  if (place < plateAccounts.size()) plateAccounts[place] = 0;
}

void LobbyVisuals::OpenLobby(const GameLobby& lobby) {
  // A lobby opened again starts from free places, so no stand of the last one stays behind.
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) ClearPlace(place);
  steamToLobbyId.clear();
  // The lobby is stored here and in the NetworkController, and its owner in LocalClient, before
  // any member is seated.
  currentLobby = lobby;
  if (NetworkController::Instance) NetworkController::Instance->lobby = lobby;
  LocalClient::serverHost = lobby.Owner.Id;
  if (lobbyId) lobbyId->text = kLobbyIdLabel + std::to_string(lobby.Id);
  if (auto settings = LobbySettings::Instance; settings && settings->startButton)
    settings->startButton->SetActive(true);

  for (const GameFriend& member : lobby.Members) {
    // With four stands, four members are seated and the loop ends normally. A fifth finds no free
    // place and returns here, before the menu switch and the kick buttons below.
    if (GetNextId() < 0) return;
    SpawnLobbyPlayer(member);
  }
  if (menuUi) menuUi->JoinLobby();
  bool owner = SteamLobby::ownAccountId == lobby.Owner.Id;
  for (auto& kick : kickButtons) {
    if (kick) kick->SetActive(owner);
  }
}

int LobbyVisuals::GetNextId() const {
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) {
    // Unset stands are skipped, so a returned index can be dereferenced without another check. The
    // lowest free place wins: if places 0 and 2 are taken, the next member gets 1.
    if (lobbyPlayers[place] && !lobbyPlayers[place]->ActiveSelf()) {
      return static_cast<int>(place);
    }
  }
  return -1;
}

void LobbyVisuals::SpawnLobbyPlayer(const GameFriend& member) {
  engine::log::Info("spawning lobby player: {}", member.Name);
  int next = GetNextId();
  if (next < 0) return;
  auto place = static_cast<size_t>(next);
  steamToLobbyId[member.Id] = next;
  engine::Object& stand = *lobbyPlayers[place];
  // From here on the place counts as taken, so the next call to GetNextId passes over it.
  stand.SetActive(true);
  if (auto* text = StandText(stand)) text->text = member.Name;
  if (auto* second = At(playerNames, place)) second->text = member.Name;
  if (auto* plate = At(lobbyPlayerNames, place)) {
    plate->SetActive(true);
    // The plate's kick control needs the account of the member seated here; ClearPlace sets it
    // back to 0.
    if (auto* kick = plate->Get<OnlyActivateForHost>()) kick->steamId = member.Id;
  }
  if (place < plateAccounts.size()) plateAccounts[place] = member.Id;
}

void LobbyVisuals::DespawnLobbyPlayer(const GameFriend& member) {
  auto found = steamToLobbyId.find(member.Id);
  if (found == steamToLobbyId.end()) return;
  ClearPlace(static_cast<size_t>(found->second));
  // Erased last, because the iterator still supplies the place for ClearPlace.
  steamToLobbyId.erase(found);
}

void LobbyVisuals::ChangePlayerPet(const GameFriend& member) {
  engine::log::Info("ChangePlayerPet friend.Id:{} PetId:{}", member.Id, member.PetId);
  auto found = steamToLobbyId.find(member.Id);
  // A pet change for an account without a seat is logged and then ignored.
  if (found == steamToLobbyId.end()) return;
  engine::Object* stand = At(lobbyPlayers, static_cast<size_t>(found->second));
  if (stand == nullptr) return;
  if (auto* pet = stand->GetInChildren<LobbyPet>(true)) pet->SetPet(member.PetId);
}

void LobbyVisuals::CloseLobby() {
  // Bounded by both the list's size and kPetMarkers, so a shorter list is not overrun.
  for (size_t i = 0; i < TypePet.size() && i < static_cast<size_t>(kPetMarkers); ++i) {
    if (TypePet[i]) TypePet[i]->SetActive(false);
  }
  for (size_t place = 0; place < lobbyPlayers.size(); ++place) ClearPlace(place);
  steamToLobbyId.clear();
  // The menu switches back only after the stands are hidden and the seating is forgotten.
  if (menuUi) menuUi->LeaveLobby();
}

void LobbyVisuals::CopyLobbyId() {
  engine::Runtime::Current().Service<engine::Clipboard>().Set(std::to_string(currentLobby.Id));
}

void LobbyVisuals::ExitGame() {
  engine::Runtime::Current().Quit();
}

}  // namespace borl
