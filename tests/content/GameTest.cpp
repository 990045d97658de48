// The game's start on bad ground: a damaged store, a data folder it cannot use, and one another copy holds.
#include "content/Game.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/system/DataFolder.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/LaunchConfig.h"
#include "engine/system/Log.h"
#include "engine/system/StartupError.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using test::TempDir;

// No window and no sound, so the start depends on nothing but the data folder under test.
GameOptions Offline(const std::filesystem::path& dataDir) {
  GameOptions options;
  options.dataDir = dataDir;
  options.window.mode = engine::WindowMode::None;
  options.sound = false;
  return options;
}

// The lines the player sees on the console, from the log's console level.
class ConsoleLines {
 public:
  ConsoleLines()
      : sink_(engine::log::AddSink([this](engine::LogLevel level, std::string_view line) {
          // Keeps a copy of the text, because the view need not outlive the call.
          if (level == engine::LogLevel::Fatal) lines.emplace_back(line);
        })) {}
  // The sink holds a pointer to this object, so it has to be gone from the log before the lines
  // are destroyed.
  ~ConsoleLines() { engine::log::RemoveSink(sink_); }
  // A copy would share the sink number and remove it a second time, while the sink itself went on
  // writing to the first object.
  ConsoleLines(const ConsoleLines&) = delete;
  ConsoleLines& operator=(const ConsoleLines&) = delete;
  std::vector<std::string> lines;

  std::vector<std::string> Mentioning(std::string_view fragment) const {
    std::vector<std::string> found;
    for (const auto& line : lines) {
      if (line.find(fragment) != std::string::npos) found.push_back(line);
    }
    return found;
  }

 private:
  int sink_;
};

// Binary mode keeps line ends as they are, so the result can be compared byte for byte. A file
// that cannot be opened reads as an empty string.
std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the start throws, or "" when the game started.
std::string StartFailure(const GameOptions& options) {
  // A game that does start is destroyed at the end of the block, which frees its folder again.
  // Exceptions of other types pass through and fail the test.
  try {
    Game game(options);
  } catch (const engine::StartupError& e) {
    return e.what();
  }
  return {};
}

TEST(GameStart, ADamagedStoreIsSetAsideAndThePlayerIsTold) {
  TempDir dir;
  const std::string garbage(6000, 'g');
  // The temporary stream closes at the end of the statement, so the garbage is on disk before the
  // game opens its store.
  std::ofstream(dir.path() / engine::KeyValueStore::kFileName, std::ios::binary) << garbage;

  // Must exist before the game, because the message comes while the game is being constructed.
  ConsoleLines console;
  {
    // The inner block ends this game before the second start, which needs the same folder; a
    // folder still held is refused, as the next test shows.
    Game game(Offline(dir.path()));
    auto& store = game.Runtime().Service<engine::KeyValueStore>();
    ASSERT_TRUE(store.StartedFresh());
    EXPECT_EQ(ReadBytes(store.DamagedCopy()), garbage) << "the damaged file is kept as it was";
    std::vector<std::string> told = console.Mentioning("damaged");
    // Asserted, since the next line reads the first element.
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(store.DamagedCopy().string()), std::string::npos) << told[0];
    store.SetInt("played", 1);
    game.Frame(0.1f);
  }
  // The new store is whole: the next start finds what was written and says nothing.
  console.lines.clear();
  Game again(Offline(dir.path()));
  auto& store = again.Runtime().Service<engine::KeyValueStore>();
  EXPECT_FALSE(store.StartedFresh());
  EXPECT_EQ(store.GetInt("played"), 1);
  EXPECT_TRUE(console.Mentioning("damaged").empty());
}

TEST(GameStart, ADataFolderItCannotUseEndsTheStartWithOneLine) {
  TempDir dir;
  auto notAFolder = dir.path() / "file";
  std::ofstream(notAFolder) << "not a folder";
  auto held = dir.path() / "held";
  engine::DataFolder otherCopy;
  // Lives until the end of the test, so the folder is still held when the second case tries it.
  otherCopy.Open(held);

  struct Case {
    std::filesystem::path dataDir;
    const char* says;
  };
  for (const Case& c : {Case{notAFolder, "cannot use the data folder"}, Case{held, "already running"}}) {
    // A start that wrongly succeeds gives an empty line, which fails both searches below.
    std::string line = StartFailure(Offline(c.dataDir));
    EXPECT_NE(line.find(c.says), std::string::npos) << c.dataDir << ": " << line;
    EXPECT_NE(line.find(c.dataDir.string()), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos) << "more than one line: " << line;
  }
  // The refused start must leave the file in its way untouched, not replace it with a folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(notAFolder));
}

// borl.toml gives what the command line left out; what the command line gave stays; a size that is not WxH
// leaves the window as it was.
TEST(LaunchSettings, TheFileFillsWhatTheCommandLineLeftOut) {
  TempDir folder;
  auto& config = engine::LaunchConfig::Get();
  // The settings are shared by the whole process, so they are cleared before each part and once
  // more at the end for the tests that follow.
  config.Clear();
  std::ofstream(folder.path() / "borl.toml") << "window = \"800x600\"\nscene = \"lan\"\nfullscreen = true\n";
  config.LoadFile((folder.path() / "borl.toml").string());
  GameOptions fromFile = WithLaunchSettings(GameOptions{});
  EXPECT_EQ(fromFile.window.width, 800);
  EXPECT_EQ(fromFile.window.height, 600);
  EXPECT_TRUE(fromFile.window.fullscreen);
  EXPECT_EQ(fromFile.scene, "lan");

  config.Clear();
  // Set before the file is loaded, so the file's 800x600 and "lan" meet values that are already
  // there and must not replace them.
  config.Set("window", "1024x768");
  config.Set("scene", "Menu");
  config.LoadFile((folder.path() / "borl.toml").string());
  GameOptions given = WithLaunchSettings(GameOptions{});
  EXPECT_EQ(given.window.width, 1024) << "the command line wins";
  EXPECT_EQ(given.scene, "Menu");

  config.Clear();
  config.Set("window", "big");
  GameOptions bad = WithLaunchSettings(GameOptions{});
  // The text has no width and height to read, so the size stays at the 1280 by 720 that
  // GameOptions starts with.
  EXPECT_EQ(bad.window.width, 1280);
  EXPECT_EQ(bad.window.height, 720);
  config.Clear();
}

}  // namespace
}  // namespace borl
