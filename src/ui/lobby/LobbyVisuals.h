// The lobby as the player sees it: one stand for each place with the member's name and pet, a name plate
// with the host's kick button, the lobby's id, and the menu camera turned to the lobby view.
//
// The online services open the lobby and seat, free and re-pet its members, with the lobby records of match
// networking. A place is free while its stand is hidden.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "net/lobby/GameLobby.h"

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
  /// The name plate of each place, with its OnlyActivateForHost, and its kick button, shown only to the lobby's
  /// owner.
  std::vector<engine::Ref<engine::Object>> lobbyPlayerNames;
  std::vector<engine::Ref<engine::Object>> kickButtons;
  engine::Ref<engine::ui::Text> lobbyId;
  std::vector<engine::Ref<engine::Object>> TypePet;
  engine::Ref<MenuUI> menuUi;

  // --- the lobby shown ---
  GameLobby currentLobby;
  /// Account of each seated member to its place.
  std::map<uint64_t, int> steamToLobbyId;
  /// The account of each plate's member, by place; 0 while the place is free.
  std::vector<uint64_t> plateAccounts;

  /// Shows a lobby: seats its members in order at the free places, turns the camera to the lobby and shows the
  /// kick buttons on the owner's screen. With more members than places the first ones are seated and the
  /// camera stays where it was.
  void OpenLobby(const GameLobby& lobby);
  /// Seats a member at the first free place; nobody when every place is taken.
  void SpawnLobbyPlayer(const GameFriend& member);
  /// Frees a member's place; nothing for an account without one.
  void DespawnLobbyPlayer(const GameFriend& member);
  void ChangePlayerPet(const GameFriend& member);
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
  void ClearPlace(size_t place);
};

}  // namespace borl
