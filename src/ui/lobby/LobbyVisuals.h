// The lobby as the player sees it: one stand for each place with the member's name and pet, a name plate
// with the host's kick button, the lobby's id, and the menu camera turned to the lobby view.
//
// The online services open the lobby and seat, free and re-pet its members; the lobby and member records
// come from match networking, and any record of that shape will do: a lobby with `Id`, `Owner.Id` and
// `Members`, a member with `Id` (the online account), `Name` and `PetId`. A place is free while its stand is
// hidden.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace borl {

class MenuUI;

class LobbyVisuals : public engine::Component {
 public:
  static inline engine::Ref<LobbyVisuals> Instance;
  /// At least this many pet markers are authored; all of them hide when the lobby closes.
  static constexpr int kPetMarkers = 20;

  // --- authored ---
  /// One stand for each place; its first text shows the member's name.
  std::vector<engine::Ref<engine::Object>> lobbyPlayers;
  std::vector<engine::Ref<engine::ui::Text>> playerNames;
  /// The name plate of each place, and its kick button, shown only to the lobby's owner.
  // TODO(OnlyActivateForHost): each plate becomes an OnlyActivateForHost with `kickBtn` and `steamId`.
  std::vector<engine::Ref<engine::Object>> lobbyPlayerNames;
  std::vector<engine::Ref<engine::Object>> kickButtons;
  engine::Ref<engine::ui::Text> lobbyId;
  std::vector<engine::Ref<engine::Object>> TypePet;
  engine::Ref<MenuUI> menuUi;

  // --- the lobby shown ---
  // TODO(GameLobby): the shown lobby record itself, GameLobby currentLobby.
  uint64_t currentLobbyId = 0;
  uint64_t currentOwnerId = 0;
  /// Account of each seated member to its place.
  std::map<uint64_t, int> steamToLobbyId;
  /// The account of each plate's member, by place; 0 while the place is free.
  std::vector<uint64_t> plateAccounts;

  /// Shows a lobby: seats its members in order at the free places, turns the camera to the lobby and shows the
  /// kick buttons on the owner's screen. With more members than places the first ones are seated and the
  /// camera stays where it was.
  template <class Lobby>
  void OpenLobby(const Lobby& lobby) {
    BeginLobby(lobby.Id, lobby.Owner.Id);
    for (const auto& member : lobby.Members) {
      if (GetNextId() < 0) return;
      SpawnLobbyPlayer(member);
    }
    FinishOpening();
  }
  template <class Friend>
  void SpawnLobbyPlayer(const Friend& member) {
    SpawnLobbyPlayer(member.Id, member.Name);
  }
  template <class Friend>
  void DespawnLobbyPlayer(const Friend& member) {
    DespawnLobbyPlayer(member.Id);
  }
  template <class Friend>
  void ChangePlayerPet(const Friend& member) {
    ChangePlayerPet(member.Id, member.PetId);
  }

  /// Seats a member at the first free place; nobody when every place is taken.
  void SpawnLobbyPlayer(uint64_t accountId, const std::string& name);
  /// Frees a member's place; nothing for an account without one.
  void DespawnLobbyPlayer(uint64_t accountId);
  void ChangePlayerPet(uint64_t accountId, int32_t petId);
  /// Hides every stand, plate and pet marker, then brings the main menu back.
  void CloseLobby();
  /// The first free place, or -1.
  int GetNextId() const;
  /// The lobby's id, as decimal text, onto the clipboard.
  void CopyLobbyId();
  void ExitGame();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void BeginLobby(uint64_t lobbyIdValue, uint64_t ownerId);
  void FinishOpening();
  void ClearPlace(size_t place);
};

}  // namespace borl
