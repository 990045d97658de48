// The end-of-match panel: its header for each result and the wins it counts, its rows, and its pages.
#include "ui/gameover/GameoverUI.h"

#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"
#include "support/EngineTest.h"
#include "ui/hud/HudMessages.h"

namespace borl {
namespace {

// Sets up the match state that an end-of-match panel reads: the players, the winner and the
// statistics on the hub. The players and the settings are static and outlive a test, so they are
// cleared before each one, and the players again after it. A test fills this state first and then
// calls Open, because the panel takes its header and first page from it when it becomes active.
class GameoverPanel : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameManager::players.clear();
    GameManager::gameSettings = GameSettings();
    hub = &engine::Object::Create("GameManager").Add<GameManager>();
  }
  void TearDown() override {
    GameManager::players.clear();
    EngineTest::TearDown();
  }

  void AddPlayer(int32_t id, std::string name) {
    auto& o = engine::Object::Create("Player" + std::to_string(id));
    o.Add<PlayerManager>().username = std::move(name);
    GameManager::players[id] = o;
  }

  /// Statistics for players `ids`, page k's values counting from 100 k.
  void GiveStats(std::vector<int32_t> ids) {
    // This count sets how many pages there are; the entries are filed by page index and not by
    // player id.
    hub->nStatsPlayers = static_cast<int32_t>(ids.size());
    for (size_t k = 0; k < ids.size(); ++k) {
      auto& entry = hub->stats[k];
      entry[GameManager::kStatId] = ids[k];
      for (size_t s = 0; s < Player::allStats.size(); ++s) {
        // Page and statistic can both be read from a value: 101 is statistic 1 on page 1, and 201
        // the same one on page 2.
        entry[std::string(Player::allStats[s])] = static_cast<int32_t>(100 * k + s);
      }
    }
  }

  /// Opens a panel made as the match makes it: a header, a name, and rows under a parent.
  GameoverUI& Open() {
    auto& o = engine::Object::Create("Gameover");
    // The object stays inactive while its parts are wired, so the panel does not start with empty
    // fields; the SetActive(true) at the end starts it.
    o.SetActive(false);
    auto& panel = o.Add<GameoverUI>();
    panel.header = o.AddChild("Header").Add<engine::ui::Text>();
    panel.nameText = o.AddChild("Name").Add<engine::ui::Text>();
    panel.previousButton = o.AddChild("Previous").Add<engine::ui::Button>();
    panel.nextButton = o.AddChild("Next").Add<engine::ui::Button>();
    auto& parent = o.AddChild("Stats");
    engine::ui::RectTransform::Of(parent);
    panel.statsParent = parent;
    panel.statPrefab = [](engine::Object& row) {
      // A marked x lets a test see that the layout sets the height of a row and leaves its x
      // alone.
      engine::ui::RectTransform::Of(row).anchoredPosition.x = 12;
      auto& stat = row.Add<StatPrefab>();
      stat.statName = row.AddChild("Name").Add<engine::ui::Text>();
      stat.statValue = row.AddChild("Value").Add<engine::ui::Text>();
    };
    o.SetActive(true);
    return panel;
  }

  // Wins are saved per mode and difficulty, so the counter is read for the pair now in the
  // settings.
  static int Wins() {
    return PlayerDataManager::GetGameWinTimes(static_cast<int>(GameManager::gameSettings.gameMode),
                                              static_cast<int>(GameManager::gameSettings.difficulty));
  }

  GameManager* hub = nullptr;
};

// Names are cut to ten characters, not bytes: the 14 letters end at "j", and the 12 Chinese
// characters, three bytes each in UTF-8, end after the tenth. A winner id with no player behind it
// gets the plain victory header and still counts as a win.
TEST_F(GameoverPanel, TheHeaderNamesTheResultAndOnlyAWonMatchCountsAWin) {
  AddPlayer(1, "abcdefghijklmn");
  AddPlayer(2, "风之岛上的勇敢探险家们啊");
  struct Case {
    int32_t winner;
    const char* header;
    int wins;
  };
  const Case cases[] = {
      {GameManager::kDraw, "Draw...", 0},   {GameManager::kDefeat, "失败！", 0},
      {GameManager::kVictory, "胜利！", 1}, {1, "abcdefghij 胜利!", 1},
      {2, "风之岛上的勇敢探险家 胜利!", 1}, {7, "胜利！", 1},  // a winner who has left since
  };
  // The saved counter runs on from case to case, so the expected value is a running total: 0, 0,
  // 1, 2, 3, 4.
  int wins = 0;
  for (const auto& c : cases) {
    hub->winnerId = c.winner;
    auto& panel = Open();
    wins += c.wins;
    EXPECT_EQ(panel.header->text, c.header) << c.winner;
    EXPECT_EQ(Wins(), wins) << c.winner;
    // The old panel is removed before the next opens, so one panel at a time reads the winner.
    panel.GetObject().Destroy();
    Step();
  }
}

TEST_F(GameoverPanel, EachStatisticHasItsRowOneUnderTheOther) {
  AddPlayer(3, "Ana");
  GiveStats({3});
  auto& panel = Open();
  ASSERT_EQ(panel.statPrefabs.size(), Player::allStats.size());
  for (size_t i = 0; i < panel.statPrefabs.size(); ++i) {
    auto& rect = engine::ui::RectTransform::Of(panel.statPrefabs[i]->GetObject());
    EXPECT_FLOAT_EQ(rect.anchoredPosition.x, 12) << i;
    // Rows are 45 apart and the first lies half a row below the top: -22.5, then -67.5, then
    // -112.5.
    EXPECT_FLOAT_EQ(rect.anchoredPosition.y, -22.5f - 45.0f * static_cast<float>(i)) << i;
    EXPECT_EQ(panel.statPrefabs[i]->statValue->text, std::to_string(i)) << i;
  }
  EXPECT_EQ(panel.statPrefabs[0]->statName->text, "击杀数 |");
  EXPECT_EQ(panel.statPrefabs[8]->statName->text, "收集金币 |");
  EXPECT_EQ(panel.nameText->text, "Ana");
}

// Three entries make pages 0 to 2, and a flip past either end leaves the page where it is. The
// buttons agree: the previous one is off on the first page, the next one on the last.
TEST_F(GameoverPanel, ThePagesTurnBetweenTheCountedPlayersAndNoFurther) {
  AddPlayer(0, "Ana");
  AddPlayer(4, "Bo");
  GiveStats({0, 4, 9});  // player 9 has left since
  auto& panel = Open();
  EXPECT_FALSE(panel.previousButton->interactable);
  EXPECT_TRUE(panel.nextButton->interactable);
  panel.FlipPage(-1);
  EXPECT_EQ(panel.page, 0);
  panel.FlipPage(1);
  EXPECT_EQ(panel.nameText->text, "Bo");
  EXPECT_EQ(panel.statPrefabs[1]->statValue->text, "101");
  panel.FlipPage(1);
  EXPECT_EQ(panel.page, 2);
  // Player 9 is no longer among the players, so the name is empty, but the statistics were kept
  // and still show.
  EXPECT_EQ(panel.nameText->text, "");
  EXPECT_EQ(panel.statPrefabs[1]->statValue->text, "201");
  panel.FlipPage(1);
  EXPECT_EQ(panel.page, 2);
  EXPECT_TRUE(panel.previousButton->interactable);
  EXPECT_FALSE(panel.nextButton->interactable);
  panel.FlipPage(0);
  EXPECT_EQ(panel.page, 2);
}

// The rows are made at once, one for each statistic, but stay inactive while there are no values.
// With no counted players there is no page to turn to, so the flip leaves page 0.
TEST_F(GameoverPanel, BeforeTheStatisticsComeTheRowsStayHidden) {
  auto& panel = Open();
  ASSERT_EQ(panel.statPrefabs.size(), Player::allStats.size());
  for (auto& row : panel.statPrefabs) EXPECT_FALSE(row->GetObject().ActiveSelf());
  EXPECT_EQ(panel.nameText->text, "");
  panel.FlipPage(1);
  EXPECT_EQ(panel.page, 0);
}

}  // namespace
}  // namespace borl
