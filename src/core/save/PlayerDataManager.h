// The keeper of the local player's runs and profile, one for the whole run and outside every scene.
//
// The save half: the record of the run being played (`curData`), the record it was started from (`loadData`),
// the numbered save slots in the key-value store, the restore that replays a record into a generated match, and
// the counters kept beside the slots (deaths, wins, play time, the ads that unlock starter packs and modes).
// A hosted online run is saved by its host alone, one record per seat (`curNetData`, `loadNetData`).
//
// A slot's record and its label are written in the same frame, so the store commits both or neither; a slot
// whose record cannot be read is moved aside under "playerSaveDamaged" + slot, the player is told, and a new
// run starts. The online half: the local profile (`roleData`) and the player's own lobby, which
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
#include "engine/scene/Routine.h"
#include "engine/system/XmlRecord.h"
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
  /// Where an unreadable record of `slot` is kept, so that a new run does not overwrite it.
  static std::string DamagedKey(int slot) { return "playerSaveDamaged" + std::to_string(slot); }
  /// The autosave slot of a mode.
  static int AutosaveSlot(int gameMode) { return gameMode * 100 + 100; }
  /// The online slot of a room of `roomSize` members, written by its host.
  static int OnlineSlot(int roomSize) { return roomSize + 1000; }
  /// The readable label of a slot saved now: local date and time, mode and difficulty.
  static std::string SaveLabel(GameSettings::GameMode mode, GameSettings::Difficulty difficulty);

  /// The online services' clock, milliseconds; the online half sets it and every frame moves it on.
  static inline int64_t mServerTime = 0;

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
  /// The host's records of a hosted online run: the one being played and the one it was continued from.
  std::optional<PlayerNetData> curNetData;
  std::optional<PlayerNetData> loadNetData;
  int curLoadIndex = 0;
  bool canSaveGame = false;

  /// Opens the local player's own lobby: one member, this player, who owns it and hosts its match. The lobby's
  /// seating and its stands are made anew, so nothing of an earlier lobby stays.
  void StartLobby();
  /// Leaves the online party: its room players, team and invitations are forgotten.
  void LeaveRoom();

  /// Saves the running local match into slot `index`; nothing while a restore runs, whoever asks.
  void Save(int index);
  /// Fills `curData` from the running match: the local player, its bag and powerups, every build and chest,
  /// the day clock, the HUD's ad count and the boat. Seed, settings and the collected lists are left alone.
  void SavePlayerData();
  /// Host: saves every seated member of the online match into slot `index`; nothing while a restore runs.
  void SaveNetWork(int index);
  /// Host: fills `curNetData` from its records of the seated members, by client id.
  void SavePlayerNetData();

  /// Prepares a run from `index`: the stored run when the slot exists (a damaged one is set aside and taken as
  /// a new run), else a fresh record and slot 0. The lists that a restore fills again start empty.
  void Load(int index);
  /// The host's Load for an online room: `loadData` becomes the host's own entry.
  void LoadNetWork(int index);
  /// Removes a slot with its label and its death counter; nothing when it does not exist.
  void DeleteRecord(int index);
  /// Empties what the running match collects for its save: deaths, removed objects and boat repairs.
  void ClearLoadList();
  /// The settings of a match continued from `loadData`: its seed, mode, difficulty and friendly fire, played
  /// alone, with friendly fire on in Versus. Throws when no run was loaded.
  GameSettings MakeSettings() const;
  bool IsLoadGame() const { return curLoadIndex > 0; }
  /// Saving is allowed and makes sense now: the match plays and has no result yet, the boat is still here and the
  /// local player lives.
  bool CanSaveGame() const;
  /// Where the loaded run left player `clientId` (online: that member's entry; offline: the local player);
  /// `fallback` when there is none.
  glm::vec3 GetPlayerPosition(int32_t clientId, glm::vec3 fallback) const;
  /// A restore is replaying a record into the match; nothing is saved until it has ended, so that a partial
  /// world never overwrites the slot.
  bool IsRestoring() const { return restoring_; }
  void AddDeadList(int32_t id);
  /// One more death of the local player: in the run's record and in the counter of slot `index` (the mode's
  /// autosave slot, whichever slot the run came from).
  void AddDeaths(int index);
  void AddRepairList(int32_t id);
  int GetDeaths() const { return curData.Deaths; }

  /// The restore of a generated match, one step per frame where it must wait: with `data` (the record a host
  /// sent) or the loaded run, it replays vitals, bag, powerups, builds, chests, removed objects, boat repairs,
  /// the clock and the deaths, and the online host sends each member its record; with neither, a new run is
  /// equipped (the boat map, and offline the starter packs the player has unlocked). Run it on a component of
  /// the match, so that it ends with the match.
  engine::Routine ReadPlayerData(std::optional<PlayerData> data);

  /// The stored form of a record.
  template <engine::record::NamedRecord T>
  static std::string Serialize(const T& record) {
    return engine::WriteXml(record);
  }
  /// The record in `text`; none when the text holds none. Throws engine::XmlError for a damaged text or a
  /// record of another type.
  template <engine::record::NamedRecord T>
  static std::optional<T> Deserialize(std::string_view text) {
    return engine::ReadXml<T>(text);
  }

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
  /// Whether starter pack `index` (1 to 3) of the current mode is unlocked: the player has watched the ads the
  /// configuration asks for it. A pack the configuration does not list is not offered.
  static bool UnLock(int index);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  /// Reads slot `index` into a record; a damaged one is set aside and the player told. None when absent.
  template <class T>
  std::optional<T> ReadSlot(int index);
  void WriteSlot(int index, const std::string& label, const std::string& record);
  /// Step 1 of a restore: vitals, bag, powerups.
  void RestorePlayer(const PlayerData& record);
  /// The world lists of a restore, after the builds: chests are filled before this is called.
  void RestoreWorld(const PlayerData& record, bool sentByHost);
  /// Host of an online run: sends every other seated member its record.
  void SendMemberRecords();
  /// A new run: the boat map, the host's word to its members, and offline the unlocked starter packs.
  void EquipNewRun();

  bool restoring_ = false;
  /// A slot could not be read when this run was prepared; the new run's match tells the player.
  bool damagedSaveNotice_ = false;
};

}  // namespace borl
