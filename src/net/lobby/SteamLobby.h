// The lobby's slot map and the start of a match.
//
// The peers of a lobby are seated in up to ten numbered slots; a player's slot is its id inside the match. The
// owner always gets slot 0, later members the lowest free slot, and a freed slot goes to the next member. Every
// peer seats the same party events, but only the host's seating counts: its slot numbers reach the others in the
// start packet, and its map turns the sender of a relayed frame into a slot. The slots themselves are the host's
// slot table, Server::clients.
//
// One SteamLobby lives for the whole run; a second one removes itself.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "core/match/GameSettings.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"
#include "net/lobby/GameLobby.h"

namespace borl {

class SteamLobby : public engine::Component {
 public:
  static constexpr int32_t lobbySize = 10;
  static constexpr int32_t kNoSlot = -1;

  /// The three choices and the seed text of the lobby settings screen, which that screen keeps current.
  struct Choices {
    GameSettings::GameMode gameMode = GameSettings::GameMode::Survival;
    GameSettings::FriendlyFire friendlyFire = GameSettings::FriendlyFire::Off;
    GameSettings::Difficulty difficulty = GameSettings::Difficulty::Normal;
    std::string seedText;
  };

  static inline engine::Ref<SteamLobby> Instance;
  /// Account of each seated member to its slot.
  static inline std::map<uint64_t, int32_t> steamIdToClientId;
  /// This peer's own online account, pinned by StartLobby until the next one: 0 offline, which is valid.
  static inline uint64_t ownAccountId = 0;

  GameLobby currentLobby;
  engine::Ref<engine::Object> startButton;  // authored
  Choices choices;
  bool started = false;

  /// Seats a new lobby: ten free slots, the owner in slot 0.
  void StartLobby(uint64_t hostAccountId, GameLobby lobby);
  /// Seats a member in the lowest free slot; the eleventh member stays without one.
  void AddPlayerToLobby(const GameFriend& member);
  /// Frees a member's slot for the next member; during a match the others are told.
  void RemovePlayerFromLobby(const GameFriend& member);
  /// The lowest slot that nobody is seated in, or -1.
  int32_t FindAvailableLobbyId() const;
  /// Forgets every seating; the slot table stays.
  void CloseLobby();
  /// Starts the match (host): sends every seated player its start packet. `isLoad` continues the run that the
  /// run keeper has loaded; that throws when it has none.
  void StartGame(bool isLoad);
  /// The settings of a new match from the lobby's choices.
  GameSettings MakeSettings() const;
  /// The world seed from the seed text: random when empty, the number when it is one, else the text's hash.
  int32_t FindSeed() const;
  /// The seed that a seed text names; `randomSeed` is used for an empty text.
  static int32_t SeedFromText(const std::string& text, int32_t randomSeed);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  GameSettings::Multiplayer MultiplayerOfLobby() const;
};

}  // namespace borl
