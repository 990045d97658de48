/*
 * Checks how configuration text becomes a record, and that the packaged text suits the screens
 * that use it. Parse starts from the constructor's defaults and overwrites the keys it finds, and
 * it throws JsonError when the text or a value's kind is wrong. ToJson is its counterpart, and the
 * two are tested as a round trip. The last test reads the real packaged file, so editing that file
 * can fail it with no code changed.
 */
#include "core/config/ConfigDyncmicClient.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "core/config/PackagedText.h"
#include "engine/system/JsonDocument.h"

namespace borl {
namespace {

TEST(ConfigDyncmicClient, UnknownKeysAreIgnoredMissingKeysKeepTheDefaultsAndNullIsAbsent) {
  ConfigDyncmicClient c = ConfigDyncmicClient::Parse(R"({
    "version": 2, "gameMemberMax": 5, "somethingNew": {"deep": [1, 2]},
    "buyGoldsTimes": [1, 2, 3], "lotteryItems": null, "isModeOpenTPS": [false, true],
    "OrderADReward": ["GDT", "KS"]
  })");
  EXPECT_EQ(c.version, 2);
  EXPECT_EQ(c.gameMemberMax, 5);
  EXPECT_EQ(c.buyGoldsTimes, std::vector<int>({1, 2, 3}));
  // An explicit null leaves the optional empty, just as a missing key would.
  EXPECT_FALSE(c.lotteryItems.has_value());
  EXPECT_EQ(c.isModeOpenTPS, std::vector<bool>({false, true}));
  EXPECT_EQ(c.OrderADReward, std::vector<std::string>({"GDT", "KS"}));
  // Untouched fields keep the constructor's values.
  const ConfigDyncmicClient d;
  EXPECT_EQ(c.stopServerMsg, d.stopServerMsg);
  EXPECT_TRUE(c.OpenSDKLogin);
  EXPECT_TRUE(c.EnableADReward);
  EXPECT_EQ(c.EnableADBannerCountTimes, -1);
  EXPECT_EQ(c.AutoADInterval, 60);
  EXPECT_EQ(c.MultADIntervalTime, 1000);
  EXPECT_EQ(c.secondQuestion, 800);
  EXPECT_FALSE(c.initGameAdTimes.has_value());
}

// Broken syntax is only part of it: a list at the top level, a number in quotes, a string inside a
// number list and a 1 for a boolean are refused too, with no conversion tried.
TEST(ConfigDyncmicClient, TextThatIsNoConfigurationThrows) {
  for (const char* text : {"", "not json", "[1, 2]", R"({"version": "1"})", R"({"buyGoldsTimes": [1, "a"]})",
                           R"({"OpenSDKLogin": 1})", R"({"version": 1)"}) {
    EXPECT_THROW(ConfigDyncmicClient::Parse(text), engine::JsonError) << text;
  }
}

TEST(ConfigDyncmicClient, WrittenTextReadsBackTheSameRecord) {
  ConfigDyncmicClient c;
  c.version = 3;
  c.lotteryItems = std::vector<std::string>{"0#Coin#100#30"};
  c.EnableLockMode = std::vector<bool>{true, false, false};
  ConfigDyncmicClient back = ConfigDyncmicClient::Parse(c.ToJson());
  // Comparing the written texts covers the whole record, including optionals that were never set.
  EXPECT_EQ(back.ToJson(), c.ToJson());
  EXPECT_EQ(back.EnableLockMode, c.EnableLockMode);
}

// What the game's screens rely on in the packaged copy, the configuration a player has without a network.
TEST(ConfigDyncmicClient, ThePackagedCopyFitsTheGame) {
  std::optional<std::string> text = PackagedText::Read("config/ClientDynamicConfig.json");
  ASSERT_TRUE(text.has_value());
  ConfigDyncmicClient c = ConfigDyncmicClient::Parse(*text);
  EXPECT_EQ(c.version, 0);
  EXPECT_TRUE(c.openSaveGame);
  EXPECT_TRUE(c.openLottery);
  EXPECT_TRUE(c.openInitGameAd);
  // Packs are numbered from 1, so four entries serve packs 1 to 3, and the entry at index 0 is
  // left unchecked.
  ASSERT_TRUE(c.initGameAdTimes && c.initGameAdTimes->size() == 4);
  for (int pack = 1; pack <= 3; ++pack) EXPECT_GT((*c.initGameAdTimes)[pack], 0) << pack;
  // These lists are indexed by mode, so a shorter one would leave a mode without a value.
  constexpr size_t kModes = 3;
  for (const auto* perMode : {&c.buyGoldsTimes, &c.buyGoldsNum, &c.lockModeAdTimes, &c.lockModeAdMinutes}) {
    ASSERT_TRUE(perMode->has_value());
    EXPECT_EQ((*perMode)->size(), kModes);
  }
  ASSERT_TRUE(c.EnableLockMode && c.EnableLockMode->size() == kModes);
  for (bool locked : *c.EnableLockMode) EXPECT_FALSE(locked);
  // First person in survival (alone and online), third person in creative.
  ASSERT_TRUE(c.isModeOpenTPS && c.isModeOpenTPS->size() == kModes);
  EXPECT_FALSE((*c.isModeOpenTPS)[0]);
  EXPECT_FALSE((*c.isModeOpenTPS)[1]);
  EXPECT_TRUE((*c.isModeOpenTPS)[2]);

  const std::set<std::string> items{"Coin",        "Rock",     "Flint",         "Bread",         "Cooked Meat",
                                    "Steel Sword", "Wolfskin", "Bouldrite bar", "Scarlet Shroom"};
  ASSERT_TRUE(c.lotteryItems.has_value());
  EXPECT_EQ(c.lotteryItems->size(), 8u);
  EXPECT_GT(c.lotteryTimes, 0);
  for (const std::string& prize : *c.lotteryItems) {
    std::vector<std::string> fields;
    std::stringstream in(prize);
    // A prize such as "0#Coin#100#30" splits into "0", "Coin", "100" and "30".
    for (std::string field; std::getline(in, field, '#');) fields.push_back(field);
    // An assertion that stops the test, because the lines below index up to `fields[3]`.
    ASSERT_EQ(fields.size(), 4u) << prize;
    EXPECT_EQ(fields[0], "0") << prize << ": an item";
    EXPECT_TRUE(items.contains(fields[1])) << prize;
    EXPECT_GT(std::stoi(fields[2]), 0) << prize;
    EXPECT_GT(std::stoi(fields[3]), 0) << prize;
  }
  // None of the placements listed below may be set to this kind.
  constexpr int kRewardedVideo = 3;
  for (int placement :
       {c.EnableADStartGame, c.EnableADSettlement, c.EnableADPauseExit, c.EnableADOpenRevive, c.EnableADOpenBag,
        c.EnableADOpenMap, c.EnableADOpenBox, c.EnableADOpenPause, c.EnableADOpenIntroduction}) {
    EXPECT_NE(placement, kRewardedVideo);
  }
}

}  // namespace
}  // namespace borl
