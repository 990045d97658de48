#include "core/config/RunForever.h"

#include <cstdlib>

#include "core/config/ConfigDyncmicClient.h"
#include "core/config/DevConfig.h"
#include "engine/system/KeyValueStore.h"
#include "platform/StartupFixture.h"
#include "standins/StandInActivity.h"
#include "support/LocalHttpServer.h"

namespace borl {
namespace {

using test::HttpAnswer;
using test::LocalHttpServer;

// The member limit of 6 differs from the packaged copy's 8, so it shows which source was read.
constexpr const char* kServed = R"({"version": 0, "gameMemberMax": 6, "AD_AutoAD": 1, "AutoADInterval": 45})";

class RunForeverTest : public test::StartupTest {
 protected:
  // Creates the bridge as well as the loader, since the loader waits for a flag on SDK.
  void StartLoader() {
    engine::Object::Create(SDK::kObjectName).Add<SDK>();
    engine::Object::Create("RunForever").Add<RunForever>();
  }
  bool ReadOver() {
    return RunUntil([] { return RunForever::InitConfigOver; });
  }
  void ServeFrom(LocalHttpServer& server) { engine::LaunchConfig::Get().Set(RunForever::kHostKey, server.Host()); }
};

struct FileCase {
  const char* channel;
  const char* subChannel;
  const char* path;
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.path;
}

// Each parameter is a pair of channel codes with the one path they must lead to.
class RunForeverFile : public RunForeverTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(RunForeverFile, DownloadsTheChannelsFileOnceTheBridgeHasTheCodes) {
  const FileCase& c = GetParam();
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, kServed}; });
  ServeFrom(server);
  engine::LaunchConfig::Get().Set(standins::StandInActivity::kChannelSetting, c.channel);
  engine::LaunchConfig::Get().Set(standins::StandInActivity::kSubChannelSetting, c.subChannel);
  UseStandInPhone();
  StartLoader();
  ASSERT_TRUE(ReadOver());
  // Comparing the whole list checks the path and also that there was exactly one request.
  EXPECT_EQ(server.Paths(), std::vector<std::string>{c.path});
  EXPECT_EQ(ConfigDyncmicClient::ins.gameMemberMax, 6);
  EXPECT_FALSE(RunForever::VersionOut);
  EXPECT_TRUE(Logged("Load Net Config"));
  // The pacing values reach the activity.
  EXPECT_TRUE(Logged("stand-in activity: automatic ads 1, every 45 s, 1000 ms apart"));
}

// A sub-channel of "0" is left out of the name: codes 17 and 1 give `_17_1`, while 5 and 0 give
// just `_5`.
INSTANTIATE_TEST_SUITE_P(Channels, RunForeverFile,
                         ::testing::Values(FileCase{"17", "1", "/Fosmir/borl/ClientDynamicConfig_17_1.json"},
                                           FileCase{"5", "0", "/Fosmir/borl/ClientDynamicConfig_5.json"}));

TEST_F(RunForeverTest, WaitsForTheBridgeWithoutATimeLimit) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, kServed}; });
  ServeFrom(server);
  StartLoader();  // no phone: the codes are never reported
  Advance(5);
  EXPECT_FALSE(RunForever::InitConfigOver);
  EXPECT_TRUE(server.Paths().empty());
  // Raised by hand in place of the phone; the loader that has been waiting then carries on.
  SDK::IsGetAndroidConfig = true;
  EXPECT_TRUE(ReadOver());
  EXPECT_EQ(ConfigDyncmicClient::ins.gameMemberMax, 6);
}

TEST_F(RunForeverTest, ANewerVersionMarksTheBuildOutdated) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, R"({"version": 1})"}; });
  ServeFrom(server);
  UseStandInPhone();
  StartLoader();
  ASSERT_TRUE(ReadOver());
  // The outdated mark depends on the served version being above the build's own, so raising
  // DevConfig::Version to 1 would need a higher number in the answer above.
  EXPECT_GT(ConfigDyncmicClient::ins.version, DevConfig::Version);
  EXPECT_TRUE(RunForever::VersionOut);
}

struct FallbackCase {
  const char* what;
  bool host;
  HttpAnswer answer;
};

void PrintTo(const FallbackCase& c, std::ostream* os) {
  *os << c.what;
}

class RunForeverFallback : public RunForeverTest, public ::testing::WithParamInterface<FallbackCase> {};

// Reading 8 members and an open lottery proves that the packaged copy was used, as the served text
// would give 6.
TEST_P(RunForeverFallback, FailedOrUnreadableDownloadsFallBackToThePackagedCopy) {
  const FallbackCase& c = GetParam();
  LocalHttpServer server([&](const std::string&) { return c.answer; });
  if (c.host) ServeFrom(server);
  UseStandInPhone();
  StartLoader();
  ASSERT_TRUE(ReadOver());
  // The packaged copy has the lottery on; the defaults have it off.
  EXPECT_TRUE(ConfigDyncmicClient::ins.openLottery);
  EXPECT_EQ(ConfigDyncmicClient::ins.gameMemberMax, 8);
  // Without a host no request is made at all; with one, a failed download is not tried again.
  EXPECT_EQ(server.Paths().size(), c.host ? 1u : 0u);
}

// NotFound carries a perfectly readable body, so only its status can rule it out. WrongKind is
// valid JSON whose version is a string, so it fails in parsing.
INSTANTIATE_TEST_SUITE_P(Answers, RunForeverFallback,
                         ::testing::Values(FallbackCase{"NoHost", false, {}},
                                           FallbackCase{"NotFound", true, {404, kServed}},
                                           FallbackCase{"Empty", true, {200, ""}},
                                           FallbackCase{"NotJson", true, {200, "<html>"}},
                                           FallbackCase{"WrongKind", true, {200, R"({"version": "new"})"}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(RunForeverTest, WithoutAReadableCopyTheDefaultsStayAndTheFlagStillRises) {
  test::TempDir emptyAssets;
  // Copied into a string first, because the pointer from getenv may not survive the setenv that
  // follows.
  std::string saved = std::getenv("BORL_ASSETS") ? std::getenv("BORL_ASSETS") : "";
  setenv("BORL_ASSETS", emptyAssets.path().c_str(), 1);
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, "{{{"}; });
  ServeFrom(server);
  UseStandInPhone();
  StartLoader();
  bool over = ReadOver();
  // Put back before the assertion, which would leave the function on failure and let later tests
  // look for assets in the empty folder.
  setenv("BORL_ASSETS", saved.c_str(), 1);
  ASSERT_TRUE(over);
  EXPECT_FALSE(ConfigDyncmicClient::ins.openLottery);
  EXPECT_TRUE(Logged("no configuration could be read"));
}

TEST_F(RunForeverTest, ASecondLoaderRemovesItselfWithoutASecondDownload) {
  LocalHttpServer server([](const std::string&) { return HttpAnswer{200, kServed}; });
  ServeFrom(server);
  UseStandInPhone();
  StartLoader();
  engine::Object& second = engine::Object::Create("RunForever2");
  second.Add<RunForever>();
  // No frame has run since the component was added, so the second loader's object must be gone at
  // once.
  EXPECT_EQ(runtime().Find("RunForever2"), nullptr);
  ASSERT_TRUE(ReadOver());
  EXPECT_EQ(server.Paths().size(), 1u);
  // The first loader stays in `ins` and its object outlives a scene change.
  EXPECT_TRUE(RunForever::ins->GetObject().IsPersistent());
}

TEST_F(RunForeverTest, WatchedAdsAreCountedInTheStore) {
  RunForever::SetHasWatchAD("revive");
  RunForever::SetHasWatchAD("revive");
  EXPECT_TRUE(RunForever::GetHasWatchAD("revive"));
  EXPECT_FALSE(RunForever::GetHasWatchAD("lottery"));
  // The store holds a count under "wp_ad_" plus the name, so two calls give 2, while GetHasWatchAD
  // only tells whether there were any.
  EXPECT_EQ(runtime().Service<engine::KeyValueStore>().GetInt("wp_ad_revive"), 2);
  // Nothing is left pending, so the count is saved by the call itself and needs no later save.
  EXPECT_FALSE(runtime().Service<engine::KeyValueStore>().HasPendingChanges());
  RunForever::ClearHasWatchAD();
  EXPECT_FALSE(RunForever::GetHasWatchAD("revive"));
}

}  // namespace
}  // namespace borl
