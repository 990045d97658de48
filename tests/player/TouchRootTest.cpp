// The touch layer's root: the coin video's allowance from the configuration's tables by game mode, and a
// video that does not play leaving the match running.
#include <gtest/gtest.h>

#include "core/config/ConfigDyncmicClient.h"
#include "core/match/GameManager.h"
#include "engine/scene/Time.h"
#include "player/panel/InputCancasRoot.h"
#include "player/panel/OtherInput.h"
#include "player/panel/UIStatusItem.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

class TouchRootTest : public test::EngineTest {
 protected:
  void TearDown() override {
    ConfigDyncmicClient::ins = ConfigDyncmicClient();
    GameManager::gameSettings = GameSettings();
    EngineTest::TearDown();
  }
};

TEST_F(TouchRootTest, TheCoinAllowanceComesFromTheModesEntryOrStaysAtItsDefaults) {
  struct Case {
    std::optional<std::vector<int>> times;
    std::optional<std::vector<int>> coins;
    GameSettings::GameMode mode;
    int wantTimes;
    int wantCoins;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, GameSettings::GameMode::Versus, 6, 1000},
      {std::vector<int>{2, 3, 4}, std::vector<int>{10, 20, 30}, GameSettings::GameMode::Versus, 3, 20},
      // A table too short for the mode keeps the defaults rather than read past its end.
      {std::vector<int>{2}, std::vector<int>{}, GameSettings::GameMode::Creative, 6, 1000},
  };
  for (const Case& c : cases) {
    ConfigDyncmicClient::ins.buyGoldsTimes = c.times;
    ConfigDyncmicClient::ins.buyGoldsNum = c.coins;
    GameManager::gameSettings.gameMode = c.mode;
    auto& o = engine::Object::Create("Touch");
    auto& root = o.Add<InputCancasRoot>();
    EXPECT_EQ(root.buyGoldsTimes, c.wantTimes);
    EXPECT_EQ(root.buyGoldsNum, c.wantCoins);
    o.DestroyImmediate();
  }
}

TEST_F(TouchRootTest, AVideoThatDoesNotPlayLeavesTheMatchRunning) {
  auto& o = engine::Object::Create("Touch");
  auto& pause = o.AddChild("Pause");
  pause.SetActive(false);
  auto& panels = o.Add<OtherInput>();
  panels.pauseUi = pause;
  auto& item = o.AddChild("Jump").Add<UIStatusItem>();
  item.Index = 1;
  auto& root = o.Add<InputCancasRoot>();
  root.statusItems[1] = item;
  Step();
  // No video can be asked for here: the failure comes back at once.
  root.OnClickStatusAd(1);
  EXPECT_FALSE(panels.paused);
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(item.Num, 0) << "no charges for a video not watched";
  root.OnClickAd();
  EXPECT_FALSE(panels.paused);
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(root.curAdTimes, 0);
}

}  // namespace
}  // namespace borl
