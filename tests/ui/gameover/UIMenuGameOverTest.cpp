// The online result screen: each row takes the statistics the host counted for its player whatever their order
// in the packet, rows are kept for later openings, the own row has no like button, a like is sent once, and a
// victory counts a win.
#include <gtest/gtest.h>

#include "content/screens/gameover/ResultScreen.h"
#include "core/match/GameManager.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"
#include "support/EngineTest.h"
#include "ui/gameover/UIMenuGameOver.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

class ResultScreenTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    GameManager::players.clear();
    GameManager::gameSettings = GameSettings();
    hub = &engine::Object::Create("GameManager").Add<GameManager>();
    engine::Object& ui = engine::Object::Create("UI");
    ui.Add<engine::ui::Canvas>();
    screen = &content::BuildResultScreen(ui);
  }
  void TearDown() override {
    GameManager::players.clear();
    EngineTest::TearDown();
  }

  void AddPlayer(int32_t id, std::string name, int64_t account) {
    auto& o = engine::Object::Create("Player" + std::to_string(id));
    auto& record = o.Add<PlayerManager>();
    record.username = std::move(name);
    record.AccountId = account;
    GameManager::players[id] = o;
  }
  /// The host's statistics packet: entry k is player ids[k], with kills 10 * id.
  void GiveStats(std::vector<int32_t> ids) {
    hub->nStatsPlayers = static_cast<int32_t>(ids.size());
    for (size_t k = 0; k < ids.size(); ++k) {
      hub->stats[k].clear();
      hub->stats[k][GameManager::kStatId] = ids[k];
      hub->stats[k]["Kills"] = 10 * ids[k];
    }
  }
  std::vector<UIGameOverItem*> ShownRows() {
    std::vector<UIGameOverItem*> rows;
    for (auto& row : screen->itemList) {
      if (row && row->GetObject().ActiveSelf()) rows.push_back(row.TryGet());
    }
    return rows;
  }

  GameManager* hub = nullptr;
  UIMenuGameOver* screen = nullptr;
};

TEST_F(ResultScreenTest, RowsTakeTheirPlayersStatisticsByIdAndMissingOnesAreZero) {
  AddPlayer(0, "岛主", 0);
  AddPlayer(1, "阿木", 7);
  AddPlayer(2, "小石头", 8);
  GiveStats({2, 0});  // packet order differs from the ids, and player 1 is missing
  screen->InitData();
  auto rows = ShownRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0]->Name->text, "岛主");
  EXPECT_EQ(rows[0]->kills->text, "0");
  EXPECT_EQ(rows[1]->kills->text, "0");
  EXPECT_EQ(rows[1]->deaths->text, "0");
  EXPECT_EQ(rows[2]->kills->text, "20");
  // The local player (account 0 offline) likes the others, not itself.
  EXPECT_FALSE(rows[0]->getPraiseBtn->GetObject().ActiveSelf());
  EXPECT_TRUE(rows[1]->getPraiseBtn->GetObject().ActiveSelf());

  GameManager::players.erase(2);
  screen->InitData();
  EXPECT_EQ(ShownRows().size(), 2u);
  EXPECT_EQ(screen->itemList.size(), 3u);  // the third row is kept, hidden
}

TEST_F(ResultScreenTest, ALikeIsGivenOncePerOpening) {
  AddPlayer(0, "岛主", 0);
  AddPlayer(1, "阿木", 7);
  screen->InitData();
  UIGameOverItem& row = *ShownRows()[1];
  row.OnClickToPraise();
  row.OnClickToPraise();
  EXPECT_TRUE(row.isLink);
  const UISelectButton& like = *row.getPraiseBtn;
  EXPECT_EQ(like.bg->color, like.colorBg[UIGameOverItem::kLiked]);
  screen->InitData();
  EXPECT_FALSE(row.isLink);  // a new opening
  EXPECT_EQ(like.bg->color, like.colorBg[UIGameOverItem::kNotLiked]);
}

TEST_F(ResultScreenTest, TheHeaderNamesTheResultAndAVictoryCountsAWin) {
  auto wins = [] {
    return PlayerDataManager::GetGameWinTimes(0, static_cast<int>(GameManager::gameSettings.difficulty));
  };
  hub->winnerId = GameManager::kDefeat;
  screen->HeaderText();
  EXPECT_EQ(screen->header->text, "失败！");
  EXPECT_EQ(wins(), 0);
  hub->winnerId = GameManager::kVictory;
  screen->HeaderText();
  EXPECT_EQ(screen->header->text, "胜利！");
  EXPECT_EQ(wins(), 1);
  // A versus winner is named in full, and its win counts too.
  AddPlayer(3, "一位名字很长很长的岛上勇士", 9);
  hub->winnerId = 3;
  screen->HeaderText();
  EXPECT_EQ(screen->header->text, "一位名字很长很长的岛上勇士 胜利!");
  EXPECT_EQ(wins(), 2);
}

}  // namespace
}  // namespace borl
