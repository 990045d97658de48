/*
 * Checks how the data folder is created, held by one running copy at a time, refused when it
 * cannot be used, and chosen from the environment. Most failures are observed through one helper
 * that opens a folder and turns a StartupError into its message. A folder stays held for as long
 * as the DataFolder object that opened it lives.
 */
#include "engine/system/DataFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/system/StartupError.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using borl::test::TempDir;

// Returns an empty text when the folder opened. The DataFolder is local, so a successful try gives
// the folder up again on return; exceptions other than StartupError pass through and fail the
// test.
std::string StartupMessage(const std::filesystem::path& path) {
  engine::DataFolder folder;
  try {
    folder.Open(path);
  } catch (const engine::StartupError& e) {
    return e.what();
  }
  return {};
}

TEST(DataFolder, MakesAMissingFolder) {
  TempDir dir;
  // Two levels are missing, so parents must be made as well as the last folder.
  auto path = dir.path() / "nested" / "borl";
  engine::DataFolder folder;
  folder.Open(path);
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(folder.Path(), path);
  // Asking for the path before Open() is a caller's mistake, hence logic_error and not
  // StartupError.
  EXPECT_THROW(engine::DataFolder().Path(), std::logic_error);
}

TEST_F(EngineTest, ASecondRunningCopyCannotTakeTheDataFolder) {
  // The harness's runtime holds DataDir() already.
  EXPECT_NE(StartupMessage(DataDir()).find("already running"), std::string::npos);

  // The hold is refused to a second object even in the same process, so no child process is
  // needed. The inner scope ends the first holder's life before the last check.
  TempDir dir;
  {
    engine::DataFolder first;
    first.Open(dir.path());
    EXPECT_NE(StartupMessage(dir.path()).find("already running"), std::string::npos);
  }
  EXPECT_EQ(StartupMessage(dir.path()), "");  // released with the first
}

TEST(DataFolder, AFolderThatCannotBeWrittenEndsTheStart) {
  TempDir dir;
  auto file = dir.path() / "a-file";
  std::ofstream(file) << "not a folder";
  auto readOnly = dir.path() / "read-only";
  std::filesystem::create_directory(readOnly);
  // Reading and entering stay allowed, but nothing can be created inside.
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);

  struct Case {
    std::filesystem::path path;
    bool permissionsApply;  // the superuser writes past permission bits
  };
  // In turn: a file where the folder should be, a path below a file, and a folder whose parent
  // refuses writes. The first two fail for the superuser as well, so only the third is skipped for
  // it.
  const Case cases[] = {{file, false}, {file / "below", false}, {readOnly / "borl", true}};
  for (const Case& c : cases) {
    if (c.permissionsApply && ::geteuid() == 0) continue;
    std::string message = StartupMessage(c.path);
    EXPECT_NE(message.find("Borl cannot use the data folder " + c.path.string()), std::string::npos)
        << c.path << ": " << message;
  }
  std::filesystem::permissions(readOnly, std::filesystem::perms::owner_all);
}

TEST(DataFolder, DefaultsToTheXdgDataFolder) {
  // Copies the text, because a later setenv may invalidate the pointer getenv gave; nullopt keeps
  // "not set" apart from "set to empty".
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  auto xdg = saved("XDG_DATA_HOME");
  auto home = saved("HOME");

  struct Case {
    // Null means the variable is unset for the case.
    const char* xdg;
    const char* home;
    const char* expected;
  };
  // A relative XDG_DATA_HOME is passed over as if unset, so the third case falls back to the home
  // folder like the second.
  const Case cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/borl"},
      {nullptr, "/home/p", "/home/p/.local/share/borl"},
      {"relative/ignored", "/home/p", "/home/p/.local/share/borl"},
  };
  for (const Case& c : cases) {
    if (c.xdg) {
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
    }
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(engine::DataFolder::DefaultPath(), std::filesystem::path(c.expected));
  }

  // The environment belongs to the whole process, so later tests must find it as it was, including
  // variables that were not set.
  xdg ? ::setenv("XDG_DATA_HOME", xdg->c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
  home ? ::setenv("HOME", home->c_str(), 1) : ::unsetenv("HOME");
}

}  // namespace
