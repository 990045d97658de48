// The nickname table: its content, and the two ways of picking from it.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/assets/AssetError.h"
#include "engine/math/Random.h"
#include "online/names/RandomNames.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

class RandomNamesTest : public test::EngineTest {};

TEST_F(RandomNamesTest, TheTableHoldsItsNicknamesInOrder) {
  const auto& names = RandomNames::RandomNameArray();
  ASSERT_EQ(names.size(), 3140u);
  for (const auto& name : names) EXPECT_FALSE(name.empty());
  EXPECT_EQ(names[1], "醉卧听雨");
  EXPECT_EQ(names[500], "孤灯白衣");
}

// Indices wrap modulo 3140, negative ones from the end: 3141 gives 1 and -1 gives 3139. For
// INT32_MIN, 2147483648 % 3140 is 3108, so entry 3140 - 3108 = 32 is expected, worked out in 64
// bits because 2147483648 does not fit an int32.
TEST_F(RandomNamesTest, AnIndexPicksTheSameNameEveryTimeAroundTheTable) {
  EXPECT_EQ(RandomNames::GetRandomName(3141), RandomNames::GetRandomName(1));
  EXPECT_EQ(RandomNames::GetRandomName(3140), RandomNames::GetRandomName(0));
  EXPECT_EQ(RandomNames::GetRandomName(-1), RandomNames::GetRandomName(3139));
  EXPECT_EQ(RandomNames::GetRandomName(INT32_MIN), RandomNames::RandomNameArray()[(3140 - 2147483648LL % 3140) % 3140]);
}

TEST_F(RandomNamesTest, ARandomPickCanBeAnyEntryTheLastIncluded) {
  engine::Random::Global().Seed(7);
  std::set<std::string> seen;
  // About 19 draws per entry, with a fixed seed so that each run sees the same picks. The set
  // merges equal names, so the bound below stays under 3140.
  for (int i = 0; i < 60000; ++i) seen.insert(RandomNames::GetRandomName());
  const auto& names = RandomNames::RandomNameArray();
  EXPECT_TRUE(seen.count(names.back()));
  EXPECT_TRUE(seen.count(names.front()));
  EXPECT_GT(seen.size(), 3100u);
}

TEST_F(RandomNamesTest, ABadTableNamesItsFault) {
  test::TempDir dir;
  struct Case {
    const char* text;
    const char* key;
  };
  // Indices in the fault are zero-based: the empty second nickname is `nicknames[1]`.
  const Case cases[] = {{R"({"nicknames": ["a", ""]})", "nicknames[1]"},
                        {R"({"nicknames": []})", "nicknames"},
                        {R"({"names": ["a"]})", ""}};
  for (const Case& c : cases) {
    // The temporary stream closes at the end of the statement, so the text is written out before
    // Load reads it.
    std::ofstream(dir.path() / "n.json") << c.text;
    try {
      RandomNames::Load(dir.path() / "n.json");
      ADD_FAILURE() << c.text;
    } catch (const engine::assets::AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(c.key), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace borl
