// The island as peers build it: `borl-tool island` run as separate processes must print the same digest for one
// seed and another digest for another seed, and the digest of a fixed seed is pinned, so that this build and
// every other (release, sanitizers, another machine) agree on it.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

namespace borl {
namespace {

namespace fs = std::filesystem;

// The tool is built beside the tests.
fs::path Tool() {
  return fs::read_symlink("/proc/self/exe").parent_path() / "borl-tool";
}

struct Printed {
  std::string digest;
  int objects = -1;
  std::string line;
};

Printed RunIsland(int seed) {
  std::string command = Tool().string() + " island --seed " + std::to_string(seed) + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  Printed printed;
  if (!pipe) return printed;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) printed.line += buffer.data();
  std::smatch m;
  static const std::regex kLine(R"re(^\{"digest": "([0-9a-f]{16})", "objects": (\d+)\}\n$)re");
  if (std::regex_match(printed.line, m, kLine)) {
    printed.digest = m[1];
    printed.objects = std::stoi(m[2]);
  }
  return printed;
}

TEST(IslandTool, OneSeedGivesOneIslandInSeparateProcessesAndAnotherSeedAnother) {
  ASSERT_TRUE(fs::exists(Tool())) << Tool();
  Printed first = RunIsland(1234);
  ASSERT_FALSE(first.digest.empty()) << first.line;
  EXPECT_GT(first.objects, 1000);
  EXPECT_LT(first.objects, 6000);  // world ids stay below the chests' 10,000 with room for later generators
  Printed again = RunIsland(1234);
  EXPECT_EQ(again.line, first.line);
  Printed other = RunIsland(1235);
  ASSERT_FALSE(other.digest.empty()) << other.line;
  EXPECT_NE(other.digest, first.digest);
}

TEST(IslandTool, TheIslandOfAFixedSeedIsPinned) {
  // Saved games regenerate the island, so a change here breaks them and splits peers of different builds. When
  // the island's content or generators change on purpose, put the new digest here.
  Printed pinned = RunIsland(7);
  EXPECT_EQ(pinned.digest, "25dd4b901db88087") << pinned.line;
}

}  // namespace
}  // namespace borl
