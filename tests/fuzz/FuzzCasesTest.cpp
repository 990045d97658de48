// Every kept case of the fuzz targets, replayed in the normal build: the inputs that once made a target fail,
// and the small seed corpus that starts each fuzzer. A target that fails again stops the process with its
// reason on the error stream, and the test fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "FuzzMatch.h"
#include "FuzzTargets.h"

namespace borl::fuzz {
namespace {

/// Runs `target` on every file in its folder of kept cases, in name order; the count of cases run.
size_t Replay(const char* name, Target target) {
  std::filesystem::path folder = std::filesystem::path(BORL_FUZZ_CASES) / name;
  std::vector<std::filesystem::path> cases;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.is_regular_file()) cases.push_back(entry.path());
  }
  std::sort(cases.begin(), cases.end());
  for (const auto& path : cases) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SCOPED_TRACE(path.filename().string());
    target(bytes.data(), bytes.size());
  }
  FuzzMatch::Close();
  return cases.size();
}

#define BORL_REPLAY(Name)                \
  TEST(FuzzCases, Name) {                \
    EXPECT_GT(Replay(#Name, &Name), 0u); \
  }

BORL_REPLAY(HostPackets)
BORL_REPLAY(ClientPackets)
BORL_REPLAY(OnlineFrames)
BORL_REPLAY(ServerFrames)
BORL_REPLAY(SavedGames)
BORL_REPLAY(Settings)
BORL_REPLAY(RichText)

}  // namespace
}  // namespace borl::fuzz
