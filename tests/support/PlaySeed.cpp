#include "support/PlaySeed.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <stdexcept>

namespace borl::test {
namespace {

/// Games this test has started so far.
int32_t gamesStarted = 0;

/// Counts each test's games from 0, whatever ran before it in the process, and names the seed when a test that
/// started games fails.
class SeedReport : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override { gamesStarted = 0; }
  void OnTestEnd(const testing::TestInfo& test) override {
    if (gamesStarted == 0 || !test.result()->Failed()) return;
    std::fprintf(stderr, "The games of %s.%s drew their random numbers from seed %d: %s=%d plays them again.\n",
                 test.test_suite_name(), test.name(), PlaySeed::Process(), PlaySeed::kVariable, PlaySeed::Process());
  }
};

int32_t FirstSeed() {
  const char* set = std::getenv(PlaySeed::kVariable);
  int32_t seed = 0;
  if (set != nullptr && *set != '\0') {
    if (!PlaySeed::Parse(set, seed)) {
      throw std::invalid_argument(std::string(PlaySeed::kVariable) + " is not a whole number of 32 bits: " + set);
    }
  } else {
    std::random_device entropy;
    seed = static_cast<int32_t>(entropy() >> 1);
  }
  // A test program reports the seed of a failed test; a game program beside it has no tests to report.
  testing::UnitTest::GetInstance()->listeners().Append(new SeedReport);
  return seed;
}

}  // namespace

int32_t PlaySeed::Process() {
  static const int32_t seed = FirstSeed();
  return seed;
}

int32_t PlaySeed::Derive(int32_t process, int32_t game) {
  // One step of a 64-bit mixer over both numbers: neighbouring games get seeds far apart.
  uint64_t z = (static_cast<uint64_t>(static_cast<uint32_t>(process)) << 32 | static_cast<uint32_t>(game)) +
               0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  z ^= z >> 31;
  return static_cast<int32_t>(z >> 33);
}

int32_t PlaySeed::NextGame() {
  int32_t process = Process();
  return Derive(process, gamesStarted++);
}

std::pair<std::string, std::string> PlaySeed::NextGameEnvironment() {
  return {kVariable, std::to_string(NextGame())};
}

bool PlaySeed::Parse(const std::string& text, int32_t& seed) {
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, seed);
  return error == std::errc() && end == last && !text.empty();
}

}  // namespace borl::test
