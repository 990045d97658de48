// The folder that holds the player's store, log and identifiers. By default the XDG data folder
// ($XDG_DATA_HOME, else ~/.local/share) with "borl" inside; the app can name another. Opening makes the folder
// when it is missing, proves that it can be written, and holds a lock on it for as long as this object lives,
// so two running copies never write the same store. Each failure is a StartupError with a line for the player.
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
 public:
  static constexpr const char* kLockFileName = "borl.lock";
  static constexpr const char* kAppFolderName = "borl";

  DataFolder() = default;
  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  /// $XDG_DATA_HOME/borl when that variable holds an absolute path, else ~/.local/share/borl. Throws
  /// StartupError when no home folder can be found.
  static std::filesystem::path DefaultPath();

  /// Makes `path` if it is missing and takes it for this process; throws StartupError when it cannot be
  /// written or another running copy holds it.
  void Open(const std::filesystem::path& path);
  bool IsOpen() const { return lockFile_ >= 0; }
  /// The open folder; throws std::logic_error before Open.
  const std::filesystem::path& Path() const;

 private:
  std::filesystem::path path_;
  int lockFile_ = -1;
};

}  // namespace engine
