// The keeper of the local player's runs and profile, one for the whole run and outside every scene.
//
// The save half: the record of the run being played (`curData`), the record it was started from (`loadData`),
// the numbered save slots in the key-value store, and the counters kept beside them (wins, play time, the ads
// that unlock a locked mode). The online half: the local profile (`roleData`) and the player's own lobby, which
// every match starts from, a local one included: a lobby of one member who hosts the match.
//
// Slots: 0 is none (a new run), 1 to 3 the save screen's, mode * 100 + 100 each mode's autosave, 1000 + n the
// online slot of a room of n. A slot exists while "playerSave" + slot exists.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "core/match/GameSettings.h"
#include "core/save/PlayerData.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "net/lobby/GameLobby.h"

namespace borl {

class PlayerDataManager : public engine::Component {
 public:
  /// The local player's online profile; offline the account is 0 and the name is empty until the profile
  /// screen gives one.
  struct RoleData {
    int64_t AccountID = 0;
    std::string Name;
    int32_t headIndex = 0;
  };

  static inline engine::Ref<PlayerDataManager> ins;

  /// The slot of a new run.
  static constexpr int kNewRun = 0;

  static std::string SaveKey(int slot) { return "playerSave" + std::to_string(slot); }
  static std::string SaveTimeKey(int slot) { return "playerSaveTime" + std::to_string(slot); }
  static std::string DeathsKey(int slot) { return "Deaths_" + std::to_string(slot); }
  /// The autosave slot of a mode.
  static int AutosaveSlot(int gameMode) { return gameMode * 100 + 100; }

  // --- the online half ---
  RoleData roleData;
  /// The lobby the coming match is played from.
  GameLobby currentLobby;
  /// Run once by the next arrival of the player's online data, then cleared.
  std::function<void()> callback;

  // --- the save half ---
  PlayerData curData;
  /// The record the run was continued from; empty for a new run.
  std::optional<PlayerData> loadData;
  int curLoadIndex = 0;
  bool canSaveGame = false;

  /// Opens the local player's own lobby: one member, this player, who owns it and hosts its match. The lobby's
  /// seating and its stands are made anew, so nothing of an earlier lobby stays.
  void StartLobby();
  /// Leaves the online party: its room players, team and invitations are forgotten.
  void LeaveRoom();

  /// Prepares a run from `index`: the stored run when the slot exists (a damaged one is reported and taken as
  /// a new run), else a fresh record and slot 0. The lists that a restore fills again start empty.
  void Load(int index);
  /// Removes a slot with its label and its death counter; nothing when it does not exist.
  void DeleteRecord(int index);
  /// Empties what the running match collects for its save: deaths, removed objects and boat repairs.
  void ClearLoadList();
  /// The settings of a match continued from `loadData`: its seed, mode, difficulty and friendly fire, played
  /// alone, with friendly fire on in Versus. Throws when no run was loaded.
  GameSettings MakeSettings() const;
  bool IsLoadGame() const { return curLoadIndex > 0; }
  /// Saving is allowed and makes sense now: the match plays, the boat is still here and the local player lives.
  bool CanSaveGame() const;
  /// Where the loaded run left the local player; `fallback` for a new run.
  glm::vec3 GetPlayerPosition(int32_t clientId, glm::vec3 fallback) const;
  void AddDeadList(int32_t id);
  /// One more death of the local player: in the run's record and in the counter of slot `index` (the mode's
  /// autosave slot, whichever slot the run came from).
  void AddDeaths(int index);
  void AddRepairList(int32_t id);

  // --- counters ---
  static int GetGameWinTimes(int gameMode, int difficulty);
  /// Counts a won match for the current match's mode and difficulty; online and offline wins count together.
  static void SaveGameWin();
  /// Seconds played in a mode and difficulty, online and offline apart.
  static float GetGameTime(bool remote, int gameMode, int difficulty);
  /// Keeps `time` seconds as the play time of the current match's mode and difficulty.
  static void SaveGameTime(float time);
  /// Whether `mode` is still locked for this player; when it is, the lock notice opens over the current screen.
  /// Creative never is; a mode is free once its watched ads or the minutes played in Creative on Easy reach the
  /// configured thresholds, and a mode that the configuration does not list is free.
  static bool IsLockedMode(int mode);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;
};

}  // namespace borl
