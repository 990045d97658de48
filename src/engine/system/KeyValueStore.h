// The player's typed key-value store: settings, saved games and counters live here. Reads come from memory.
// Writes are kept until the end of the frame and then committed in one transaction, so a process killed at any
// moment loses at most the frame it was in, and never half of one. Save() commits at once.
//
// The file is an SQLite database in write-ahead-log mode with normal syncing: a commit appends to the log and
// needs no flush to disk, which keeps a commit at the end of a busy frame cheap. A killed process loses nothing
// that was committed; a power cut may lose the last commits, never the consistency of the file. The
// database is held exclusively, which the data folder's lock already guarantees.
//
// A damaged file is set aside under a new name (never overwritten), and the store starts empty; StartedFresh()
// tells the game so that it can tell the player. A write that fails (a full disk) throws StoreError from Save()
// and, at the end of a frame, is told on the console once until a write succeeds again; the file keeps the
// values of the last commit that succeeded, and the unwritten changes are tried again. The store belongs to the
// main thread.
#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/scene/Runtime.h"

namespace engine {

class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class KeyValueStore : public Module {
 public:
  static constexpr const char* kFileName = "store.db";

  /// The runtime's store, in its data folder (DataFolder must be open).
  explicit KeyValueStore(Runtime& runtime);
  /// A store in `file`, made when missing. It commits only through Save() unless added as a module.
  explicit KeyValueStore(const std::filesystem::path& file);
  /// Commits what is still pending.
  ~KeyValueStore() override;
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  bool Has(std::string_view key) const;
  /// The value of `key`, or `fallback` when the key is missing or holds a value of another type.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;

  void SetInt(std::string_view key, int value);
  /// A NaN has no stored form: it reads as the fallback after the next start.
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void Delete(std::string_view key);
  void DeleteAll();

  /// Commits every change made so far; throws StoreError when the file cannot be written.
  void Save();
  bool HasPendingChanges() const;

  /// The file was damaged when the store opened: it was set aside as DamagedCopy() and the store began empty.
  bool StartedFresh() const;
  const std::filesystem::path& DamagedCopy() const;
  /// The last commit at the end of a frame failed; it is tried again at the end of each frame.
  bool WriteFailing() const;
  const std::filesystem::path& File() const;

  void OnFrameEnd() override;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
