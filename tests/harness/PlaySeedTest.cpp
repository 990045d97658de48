// The play-throughs' seeds: each game of a test draws from a seed of its own, and a test started again with the
// same seed gives its games the same seeds again.
#include "support/PlaySeed.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace borl::test {
namespace {

TEST(PlaySeed, EachGameOfATestHasASeedOfItsOwnThatTheSameProcessSeedGivesAgain) {
  // Games are counted from the start of each test, whatever ran before it in this process.
  const int32_t process = PlaySeed::Process();
  std::set<int32_t> seeds;
  for (int32_t game = 0; game < 4; ++game) {
    int32_t seed = PlaySeed::NextGame();
    EXPECT_EQ(seed, PlaySeed::Derive(process, game)) << "game " << game;
    seeds.insert(seed);
  }
  EXPECT_EQ(seeds.size(), 4u) << "two games of one test drew the same numbers";
  auto [name, value] = PlaySeed::NextGameEnvironment();
  EXPECT_EQ(name, "BORL_PLAY_SEED");
  EXPECT_EQ(value, std::to_string(PlaySeed::Derive(process, 4)));
  // Another test process's games draw other numbers than this one's.
  EXPECT_NE(PlaySeed::Derive(process + 1, 0), PlaySeed::Derive(process, 0));
  EXPECT_NE(PlaySeed::Derive(process, 1), PlaySeed::Derive(process + 1, 0));
}

TEST(PlaySeed, OnlyAWholeNumberOf32BitsIsASeed) {
  struct Case {
    const char* text;
    bool valid;
    int32_t seed;
  };
  for (const Case& c : {Case{"20261229", true, 20261229}, Case{"-7", true, -7}, Case{"0", true, 0},
                        Case{"2147483647", true, 2147483647}, Case{"2147483648", false, 0}, Case{"", false, 0},
                        Case{"12ab", false, 0}, Case{" 5", false, 0}, Case{"5 ", false, 0}, Case{"+5", false, 0}}) {
    int32_t seed = 0;
    EXPECT_EQ(PlaySeed::Parse(c.text, seed), c.valid) << '"' << c.text << '"';
    if (c.valid) {
      EXPECT_EQ(seed, c.seed) << c.text;
    }
  }
}

}  // namespace
}  // namespace borl::test
