/*
 * Checks how launch settings from a TOML file combine with values set directly, and how absent and
 * broken files are handled. Both tests write into a temporary directory.
 */
#include "engine/system/LaunchConfig.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineTest.h"

namespace engine {
namespace {

TEST(LaunchConfig, FileKeysWithTablesAndCommandLineWins) {
  borl::test::TempDir dir;
  auto path = (dir.path() / "borl.toml").string();
  std::ofstream(path) << "realm = \"10.0.0.1:10002\"\nwindow = \"800x600\"\nvolume = 0.5\n"
                         "fullscreen = true\n[standins]\nlogin = \"fail\"\n";
  LaunchConfig config;
  // Set runs before LoadFile, so the later load must not overwrite the key: 1280x720 stays
  // although the file says 800x600.
  config.Set("window", "1280x720");
  config.LoadFile(path);
  EXPECT_EQ(config.String("realm"), "10.0.0.1:10002");
  EXPECT_EQ(config.String("window"), "1280x720");
  EXPECT_EQ(config.String("standins.login"), "fail");
  EXPECT_DOUBLE_EQ(config.Float("volume", 1), 0.5);
  EXPECT_TRUE(config.Bool("fullscreen", false));
  EXPECT_EQ(config.Int("realm", 7), 7);  // not a number
  EXPECT_FALSE(config.Find("missing"));
}

TEST(LaunchConfig, MissingFileIsEmptyAndBadFileNamesItself) {
  borl::test::TempDir dir;
  LaunchConfig config;
  config.LoadFile((dir.path() / "none.toml").string());
  EXPECT_TRUE(config.All().empty());
  auto bad = (dir.path() / "bad.toml").string();
  // Both the table header and the string are left unclosed, so parsing has to fail.
  std::ofstream(bad) << "[unclosed\nkey = \"x\n";
  try {
    config.LoadFile(bad);
    FAIL() << "a broken file must not load";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("bad.toml"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
