// The hub of one match on every peer: the players present, the match's settings and state, the current day,
// and the start of a match. Every peer builds the same island from the seed one step per frame and reports
// that it has loaded; the host, once every player has, finds where the players enter the island and tells
// every peer, itself included, where each of them stands.
//
// It lives in the match scene, one per peer; the first one created wins. The room owner's hub is also the
// host's. A match scene opened on its own, without a start packet, starts a test match of one player.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/match/GameSettings.h"
#include "core/match/NetworkController.h"
#include "core/match/SpawnSearch.h"
#include "core/save/PlayerData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Ref.h"

namespace borl {

class Packet;

class GameManager : public engine::Component {
 public:
  enum class GameState : int32_t { Loading = 0, Playing = 1, GameOver = 2 };
  /// A template: fills an inactive object, which the engine then activates.
  using Template = std::function<void(engine::Object&)>;

  /// The settings of a match opened without a start packet.
  static constexpr int32_t kTestSeed = 44430;
  /// The seed that a match opened without a start packet plays on; a test may pick another island.
  static inline int32_t testSeed = kTestSeed;
  /// The name and day length of that test match's one player and day.
  static constexpr const char* kTestPlayerName = "Yorv";
  static constexpr float kTestDayLength = 10;
  /// Seconds between the spawn search and the spawn packets.
  static constexpr float kSpawnDelay = 2;
  /// Seconds over which the cover fades when the local player enters the match.
  static constexpr float kCoverFadeOut = 1;
  /// The scene a match returns to.
  static constexpr const char* kMenuScene = "Menu";

  // --- shared: one value per process ---
  static inline engine::Ref<GameManager> instance;
  /// Every player object of the match by player id (the slot); each carries its PlayerManager record.
  static inline std::map<int32_t, engine::Ref<engine::Object>> players;
  static inline GameState state = GameState::Loading;
  /// The local player uses the third-person template.
  static inline bool IsTPSMode = false;
  static inline GameSettings gameSettings;
  /// A start packet (or the test start) has set gameSettings.
  static inline bool hasSettings = false;
  /// The LAN handshake is complete.
  static inline bool connected = false;
  /// The match is played through the online relay with other phones, not on this machine alone: the online
  /// state's mRemoteMode.
  static bool RemoteMatch();
  /// Takes the place of the saved-game restore when set: a hub tested without the keeper of saved runs
  /// records the restores it would start. Empty in the game, which runs PlayerDataManager::ReadPlayerData.
  static inline std::function<void(const std::optional<PlayerData>&)> readPlayerData;

  // --- authored ---
  Template localPlayerPrefab;
  Template localPlayerPrefab_TPS;
  Template playerPrefab;
  Template playerRagdoll;
  Template gravePrefab;
  Template zone;
  Template testGame;
  engine::Ref<engine::Object> mapGenerator;
  engine::Ref<engine::Object> generateNavmesh;
  /// Inactive; activating it generates the resources, structures and spawn zones.
  engine::Ref<engine::Object> resourceGen;
  engine::Ref<engine::Object> dayUi;
  engine::Ref<engine::Object> gameoverUi;
  engine::Ref<engine::Object> extraUi;
  engine::Ref<engine::Object> lobbyCamera;
  /// The ground layers of the spawn search's rays.
  uint32_t whatIsGround = ~0u;
  /// The spawn search's ray down onto the island; when empty, a physics ray on the ground layers.
  GroundRay groundRay;

  // --- the match ---
  int32_t currentDay = 0;
  /// The result of the match once it has ended: kDraw, kDefeat, kVictory, or the versus winner's id.
  int32_t winnerId = 0;
  bool boatLeft = false;
  /// Where the players enter the island, from the spawn search to the spawn packets (host).
  std::vector<glm::vec3> spawnPositions;
  /// Radius of the disc searched for spawn positions.
  float mapRadius = 1100;
  std::array<std::map<std::string, int32_t>, NetworkController::maxPlayers> stats;
  int32_t nStatsPlayers = 0;
  /// This install runs its first match.
  bool mNewPlayer = false;
  bool winnerSent = false;
  bool powerupsPickedup = false;
  bool damageTaken = false;
  bool onlyRock = true;

  /// The players of this match have been sent into it; a match does that once (host).
  bool playersSentIntoGame = false;
  /// The local player has entered this match; a match is entered once.
  bool entered = false;

  /// Results of a match besides a versus winner's id (0 or more).
  static constexpr int32_t kDraw = -1;
  static constexpr int32_t kDefeat = -2;
  static constexpr int32_t kVictory = -3;
  /// Seconds from the last death, or the versus winner, to the end screen; from the final boss's fall.
  static constexpr float kEndScreenDelay = 4;
  static constexpr float kVictoryScreenDelay = 8;
  /// Seconds between the host's versus checks for a last player standing.
  static constexpr float kSlowUpdateRate = 0.5f;
  /// The room owner's player id: the host always sits in slot 0.
  static constexpr int32_t kRoomOwnerId = 0;
  /// The key of the player id in a player's statistics.
  static constexpr const char* kStatId = "Id";
  /// The scene the menu's test lobby opens.
  static constexpr const char* kLobbyTestScene = "TestSteamLobby";

  static int32_t GetSeed() { return gameSettings.Seed; }
  /// The damage that `damage` does through `armor` (0 to 100, clamped): each point of armour takes 1 % off, and
  /// at least 2 % always lands. Sharpness and hardness do not enter it yet. Truncated toward zero.
  static int32_t CalculateDamage(float damage, float armor, float sharpness, float hardness);
  /// The factor on a mob's hit on a player: grows with the day, faster on harder difficulties (host).
  float MobDamageMultiplier() const;
  /// The factor on a mob's hit points when it is created: grows with the day, faster on harder difficulties.
  float MobHpMultiplier() const;
  /// The factor on a paid chest's price: 1 until day 3, then one more every 8, 6 or 5 days from Easy to Gamer;
  /// at most 100.
  float ChestPriceMultiplier() const;
  /// Makes `settings` the match's settings.
  static void UseSettings(const GameSettings& settings);
  /// The third-person choice: the configuration's switch for the match's mode, where a Survival match takes
  /// entry 1 online and entry 0 offline. No list, a short one or a mode it has no entry for: first person.
  static bool ChooseTPSMode(const std::optional<std::vector<bool>>& isModeOpenTPS, GameSettings::GameMode mode,
                            bool online);

  /// Creates the player object of `id` at `position` (facing `orientationY` degrees for another player). An
  /// id that already has one, or that cannot be a player, creates nothing.
  void SpawnPlayer(int32_t id, const std::string& username, glm::vec4 colour, glm::vec3 position, float orientationY);
  /// The local player exists: the match begins for this peer. Once per match.
  void StartGame();
  /// Players whose object exists and who are not dead.
  int GetPlayersAlive() const;
  /// Players whose object exists and who have not left.
  int GetPlayersInLobby() const;

  /// At least `nPlayers` positions around one dry point of the island (host).
  std::vector<glm::vec3> FindSurvivalSpawnPositions(int nPlayers);
  /// More than `nPlayers` positions spread over the island (host).
  std::vector<glm::vec3> FindVersusSpawnPositions(int nPlayers);
  /// Sends every player into the match at these positions, kSpawnDelay seconds from now (host).
  void SendPlayersIntoGame(std::vector<glm::vec3> positions);
  /// Sends every player's spawn packet to every slot (host).
  void SendPlayersIntoGameNow();
  /// The island from the seed, one step per frame; then this peer reports that it has loaded.
  engine::Routine GenerateWorldRoutine();
  void UpdateDay(int32_t day);
  /// This peer leaves the match for the menu: a client tells the host, the host ends the match for everyone,
  /// and the network roles are cleared. `pause`: left from the pause menu.
  void LeaveGame(bool pause);
  /// The confirmation before leaving an online match from the pause menu; elsewhere leaves at once.
  void OnClickLeaveGame(bool pause);
  /// Back to the menu's test lobby; for a control bound to it.
  void ReturnToMenu();
  /// The host is leaving: every other player is told that it was disconnected, which sends it to the menu.
  void HostLeftGame();
  /// This peer has left this match; a match is left once.
  bool HasLeft() const { return left_; }
  /// Another player left: its avatar goes, its record is marked dead and disconnected, and its entry leaves
  /// `players`. An id without an entry changes nothing.
  void DisconnectPlayer(int32_t id);
  /// The pet that follows another player's avatar becomes pet `petId`; nothing without an avatar.
  void PlayerSwitchPet(int32_t playerId, int32_t petId);
  /// Removes the first other player named `username` (any case) from the match (host). False when nobody
  /// has that name.
  bool KickPlayer(const std::string& username);

  // --- death, graves and coming back ---
  /// Where a dead player's grave stands (host): on the ground under the body, or on the ground at the
  /// island's middle when the body fell off the world; the origin when no ground is there.
  glm::vec3 GetGravePosition(int32_t playerId) const;
  /// Another player died: its avatar goes and a ragdoll is thrown backwards in its place. The position is
  /// the grave's and is not used here. An id without an avatar changes nothing.
  void KillPlayer(int32_t id, glm::vec3 position);
  /// Places the grave of a dead player at `position` and registers it under `graveObjectId`. Each death of the
  /// player makes the next wait at its grave longer. A player without an entry, or an id already in use,
  /// places nothing.
  void SpawnGrave(glm::vec3 position, int32_t playerId, int32_t graveObjectId);
  /// Brings a dead player back at its grave, which goes; without a grave, where the body fell. The position
  /// argument is not used. An id without an entry changes nothing.
  void RespawnPlayer(int32_t id, glm::vec3 position);
  /// Ends the match as a defeat when nobody is left alive (host).
  void CheckIfGameOver();
  /// In Versus, once the match plays, the last player standing wins, and nobody standing is a draw (host, every
  /// kSlowUpdateRate seconds).
  void SlowUpdate();

  // --- the end of the match ---
  /// The match is over with `winnerId`; the end screen follows after `time` seconds. A match ends once: a
  /// second call changes nothing. A won match's saved game is deleted here; a lost or drawn one stays.
  void GameOver(int32_t winnerId, float time);
  /// The music stops and the end screen follows in kEndScreenDelay seconds; nothing calls this form.
  void GameOver();
  /// Whether this match has ended.
  bool IsOver() const { return over_; }
  /// Whether `winnerId` is a won match: the victory over the dragon, or a versus winner's id.
  static bool IsWin(int32_t winnerId) { return winnerId == kVictory || winnerId >= 0; }
  /// Shows the end-of-match screen with its statistics and adverts.
  void ShowEndScreen();
  /// Reads the statistics packet: the players' count, then for each its id and every statistic in order.
  /// The whole packet is read before anything changes; a count outside 0 to 10 is refused.
  void MakeStats(Packet& packet);

  /// A packet with a saved state (or none) has arrived; it is used now if the local player already waits, else
  /// kept until the player enters. The state and both flags live in the online state (mReadGame, mPlayerData,
  /// mLoadGame), since the packet and the entering may come in either order.
  void ReceiveSavedState(std::optional<PlayerData> data);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy(engine::DestroyReason reason) override;
  /// A player who closes the game mid-match tells its host it has gone; a host that closes it ends the match
  /// for the others.
  void OnApplicationQuit() override;

 private:
  void StartTestMatch();
  GroundRay SpawnRay() const;
  void RestoreSavedGame(const std::optional<PlayerData>& data);
  /// Deletes the saved game of the run that has just been won, when this peer saves the match.
  void DeleteFinishedRun();
  /// A won match's clear time for the leaderboards: a local survival run's with the local deaths, a party
  /// match's from its master with every player's.
  void ReportClearTime() const;

  bool left_ = false;
  bool over_ = false;
  /// A versus match has had more than one player in it; until then nobody has been outlasted.
  bool hadRivals_ = false;
};

}  // namespace borl
