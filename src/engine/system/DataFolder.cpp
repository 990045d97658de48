#include "engine/system/DataFolder.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <system_error>

#include "engine/system/Log.h"
#include "engine/system/StartupError.h"

namespace engine {
namespace {

constexpr mode_t kFileMode = 0644;

[[noreturn]] void CannotUse(const std::filesystem::path& path, const std::string& reason) {
  throw StartupError(fmt::format("Borl cannot use the data folder {}: {}", path.string(), reason));
}

// Writes and removes a small file, since permission bits alone do not tell (a read-only mount, or a user who
// ignores them).
void ProveWritable(const std::filesystem::path& path) {
  auto probe = path / fmt::format(".write-test-{}", ::getpid());
  int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
  if (fd < 0) CannotUse(path, fmt::format("it cannot be written ({})", std::strerror(errno)));
  bool wrote = ::write(fd, "x", 1) == 1;
  int error = errno;
  ::close(fd);
  ::unlink(probe.c_str());
  if (!wrote) CannotUse(path, fmt::format("it cannot be written ({})", std::strerror(error)));
}

}  // namespace

DataFolder::~DataFolder() {
  // Closing the descriptor releases the lock.
  if (lockFile_ >= 0) ::close(lockFile_);
}

std::filesystem::path DataFolder::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / kAppFolderName;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] == '\0') {
    throw StartupError("Borl cannot find a home folder for its data; name one with --data-dir");
  }
  return std::filesystem::path(home) / ".local" / "share" / kAppFolderName;
}

void DataFolder::Open(const std::filesystem::path& path) {
  if (IsOpen()) throw std::logic_error("the data folder is already open");
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  if (ec) CannotUse(path, ec.message());
  if (!std::filesystem::is_directory(path, ec)) CannotUse(path, "it is not a folder");
  ProveWritable(path);

  auto lockPath = path / kLockFileName;
  int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
  if (fd < 0) CannotUse(path, fmt::format("its lock file cannot be written ({})", std::strerror(errno)));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      throw StartupError(fmt::format("Borl is already running with the data folder {}; close it first", path.string()));
    }
    CannotUse(path, fmt::format("it cannot be locked ({})", std::strerror(error)));
  }
  lockFile_ = fd;
  path_ = path;
  log::Debug("data folder {}", path.string());
}

const std::filesystem::path& DataFolder::Path() const {
  if (!IsOpen()) throw std::logic_error("the data folder is not open");
  return path_;
}

}  // namespace engine
