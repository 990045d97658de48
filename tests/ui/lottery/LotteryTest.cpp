// The prize wheel as the match builds it: the weighted pick, the prize texts it accepts, the prizes of the
// match's mode, the video counter, a spin on real time under a paused match that grants what the wheel stops
// on, and a configuration that the wheel cannot draw from.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "content/screens/ToastScreen.h"
#include "content/screens/lottery/LotteryScreen.h"
#include "core/config/ConfigDyncmicClient.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "items/ItemsMatch.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/inventory/ItemStack.h"
#include "items/powerups/PowerupInventory.h"
#include "platform/sdk/SDK.h"
#include "player/panel/OtherInput.h"
#include "ui/hub/UIManager.h"
#include "ui/lottery/UILotteryItem.h"
#include "ui/lottery/UIMenuLottery.h"

namespace borl {
namespace {

// The two draw and parse tests call plain functions, while the rest run on LotteryTest, which
// starts a hosted match and builds the wheel under a hub. Each fixture test fills the shared
// ConfigDyncmicClient::ins first, then opens the wheel or calls InitData, because the wheel takes
// its prizes from there. Presses go through OnClickStart, a video ends only when the test calls
// ADCallBackCS, and time moves only by Step and Advance. QuietPhone accepts calls and answers none
// by itself, so a started video stays pending between those two points.
class QuietPhone : public engine::PhoneSide {
 public:
  bool HasClass(std::string_view) override { return true; }
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view, engine::PhoneArgs) override { return {}; }
};

TEST(LotteryPick, TheFirstCellWhoseRunningTotalExceedsTheDraw) {
  const std::array<int, 8> weights = {10, 50, 1, 1, 1, 1, 1, 1};
  struct Case {
    int d, cell;
  };
  // The running totals are 10, 60, 61 and so on up to 66. A draw of 9 is below 10 and takes cell
  // 0, while 10 is not and moves on to cell 1. Likewise 59 is the last draw of cell 1, 60 the
  // first of cell 2, and 65, the highest valid draw, ends in cell 7.
  for (Case c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{12, 1}, Case{59, 1}, Case{60, 2}, Case{65, 7}}) {
    EXPECT_EQ(UIMenuLottery::PickCell(weights, c.d), c.cell) << c.d;
  }
  const std::array<int, 3> skipping = {0, 2, 0};  // a cell of no weight is never drawn
  // The totals are 0, 2, 2. A draw of 0 does not exceed the first total, so a comparison with "at
  // least" instead of "more than" would wrongly pick cell 0 here.
  EXPECT_EQ(UIMenuLottery::PickCell(skipping, 0), 1);
  EXPECT_EQ(UIMenuLottery::PickCell(skipping, 1), 1);
}

TEST(LotteryPrize, FourFieldsOfWholeNumbersAndAName) {
  std::string why;
  // The fields are type, name, count and weight, in that order and separated by '#'.
  auto prize = UILotteryItem::Parse("1#Sneaker#2#5", why);
  ASSERT_TRUE(prize);
  EXPECT_EQ(prize->typeId, 1);
  EXPECT_EQ(prize->name, "Sneaker");
  EXPECT_EQ(prize->num, 2);
  EXPECT_EQ(prize->weight, 5);
  // In order: empty, three fields, five fields, a type that is no number, a fraction, a leading
  // space, a count of zero, a negative weight, and a weight too large for 32 bits. A weight of
  // zero is legal, since OneWinner relies on it.
  for (const char* bad : {"", "0#Rock#5", "0#Rock#5#1#2", "x#Rock#5#1", "0#Rock#5.5#1", "0#Rock# 5#1", "0#Rock#0#1",
                          "0#Rock#2#-1", "0#Rock#2#99999999999"}) {
    // Cleared for each text, so that a reason left by the previous one cannot satisfy the check
    // below.
    why.clear();
    EXPECT_FALSE(UILotteryItem::Parse(bad, why)) << bad;
    EXPECT_FALSE(why.empty()) << bad;
  }
}

class LotteryTest : public test::ItemsMatch {
 protected:
  // The order matters: the configuration is reset before anything can read it, the phone is
  // registered before the SDK is asked for, and the match runs before the screens that belong to
  // it are built.
  void SetUp() override {
    ItemsMatch::SetUp();
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
    runtime().Service<engine::PhoneBridge>().Register(std::make_shared<QuietPhone>());
    SDK::Instance();
    StartMatch(1);
    BecomeHost();
    engine::Object& controls = engine::Object::Create("MatchControls");
    powerups = &controls.Add<PowerupInventory>();
    input = &controls.Add<OtherInput>();
    engine::Object& ui = engine::Object::Create("UI");
    // The tree stays inactive until shakeRoot is assigned, so the hub does not become active with
    // that reference still empty.
    ui.SetActive(false);
    ui.Add<engine::ui::Canvas>();
    engine::Object& shakeRoot = engine::ui::kit::Element(ui, "Shake Root");
    engine::ui::RectTransform::Of(shakeRoot).Fill();
    wheel = &content::BuildLotteryScreen(shakeRoot);
    content::BuildToastScreen(shakeRoot);
    auto& hub = ui.Add<UIManager>();
    hub.shakeRoot = &engine::ui::RectTransform::Of(shakeRoot);
    ui.SetActive(true);
    Step();
  }
  // The configuration and the time scale are static and outlive a test, so both are put back for
  // whichever test runs next.
  void TearDown() override {
    ConfigDyncmicClient::ins = ConfigDyncmicClient{};
    engine::Time::SetScale(1);
    ItemsMatch::TearDown();
  }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }

  /// Eight prizes: `prize` on cell `winner` with all the weight, Rock with none elsewhere.
  static std::vector<std::string> OneWinner(int winner, const std::string& prize) {
    // With zero weight everywhere else, the total equals the winner's own weight and the random
    // draw can end in one cell only.
    std::vector<std::string> texts(8, "0#Rock#1#0");
    texts[static_cast<size_t>(winner)] = prize;
    return texts;
  }
  /// Opens the wheel from the HUD: the match pauses without its panel.
  void Open() {
    input->Pause(false);
    UIManager::Instance()->AddOverlayMenu(wheel);
    Step();
  }
  bool IsOpen() { return UIManager::Instance()->IsOverlayMenu(wheel); }
  // "1" reports a video watched to its end. The skipped one in the tests below answers "0".
  void Watched() { SDK::Instance().ADCallBackCS("1"); }

  PowerupInventory* powerups = nullptr;
  OtherInput* input = nullptr;
  UIMenuLottery* wheel = nullptr;
};

TEST_F(LotteryTest, TheModesOwnPrizesWinAndAnEmptyListFallsBack) {
  ConfigDyncmicClient::ins.lotteryItems = OneWinner(0, "1#Sneaker#1#1");
  ConfigDyncmicClient::ins.lotteryTimes = 3;
  ConfigDyncmicClient::ins.survivalLotteryItems = OneWinner(2, "1#Jetpack#2#1");
  ConfigDyncmicClient::ins.survivalLotteryTimes = 2;
  // Versus has a list that is set but empty, while Creative gets none here. Both must end up with
  // the common prizes and the common count of 3.
  ConfigDyncmicClient::ins.versusLotteryItems = std::vector<std::string>{};
  struct Case {
    GameSettings::GameMode mode;
    int times;
    std::string cell;  // the shown prize of the cell with the weight
  };
  const Case cases[] = {{GameSettings::GameMode::Survival, 2, "喷气背包 x2"},
                        {GameSettings::GameMode::Versus, 3, ""},
                        {GameSettings::GameMode::Creative, 3, ""}};
  for (const Case& c : cases) {
    GameManager::gameSettings.gameMode = c.mode;
    // The same wheel is initialised again for each mode, so prizes, count and total weight must be
    // replaced rather than added to. A total that kept growing would fail the check for 1.
    ASSERT_TRUE(wheel->InitData());
    EXPECT_EQ(wheel->lotteryTimes, c.times);
    EXPECT_EQ(wheel->totalWeight, 1);
    // The weighted prize sits on cell 2 in the Survival list and on cell 0 in the common one.
    int heavy = c.mode == GameSettings::GameMode::Survival ? 2 : 0;
    EXPECT_EQ(wheel->items[static_cast<size_t>(heavy)]->Name, heavy == 2 ? "Jetpack" : "Sneaker");
    if (!c.cell.empty()) {
      // Name keeps the configured key "Jetpack", while the label shows the translated name with
      // the count.
      EXPECT_EQ(wheel->items[2]->text->text, c.cell);
    }
  }
}

TEST_F(LotteryTest, EachVideoCountsAndTheDrawIsAFurtherPress) {
  ConfigDyncmicClient::ins.lotteryItems = OneWinner(5, "1#Sneaker#2#1");
  ConfigDyncmicClient::ins.lotteryTimes = 2;
  Open();
  EXPECT_EQ(wheel->text->text, "<color=#ffff00>0</color>/2");
  wheel->OnClickStart();
  SDK::Instance().ADCallBackCS("0");  // skipped: nothing counts
  EXPECT_EQ(Store().GetInt(UIMenuLottery::kAdTimesKey), 0);
  wheel->OnClickStart();
  Watched();
  EXPECT_EQ(wheel->text->text, "<color=#ffff00>1</color>/2");
  EXPECT_EQ(wheel->textUI->text, UIMenuLottery::kWatch);
  wheel->OnClickStart();
  Watched();
  // The second video reaches the required count, which only changes the button's label. The wheel
  // must not turn until the next press.
  EXPECT_EQ(wheel->textUI->text, UIMenuLottery::kDraw);
  EXPECT_FALSE(wheel->isStart);

  // The draw: the match stays paused while the wheel turns on real time, and cannot be closed meanwhile.
  int before = powerups->GetAmount("Sneaker");
  wheel->OnClickStart();
  EXPECT_TRUE(wheel->isStart);
  // The winning cell is settled when the spin starts, and the turning only leads up to it. Cell 5
  // holds all the weight, so the result is certain.
  EXPECT_EQ(wheel->curSelect, 5);
  // Closing during a spin is refused, since the prize is granted only when the wheel stops.
  wheel->UIResponse_Close();
  EXPECT_TRUE(IsOpen());
  wheel->OnClickStart();  // a second draw does not start
  Advance(UIMenuLottery::kSpinSeconds + 0.5f);
  EXPECT_FALSE(wheel->isStart);
  // Exactly one prize of 2. Had the second press started another draw, the amount could have risen
  // by 4.
  EXPECT_EQ(powerups->GetAmount("Sneaker"), before + 2);
  // The draw uses up the watched videos, so the next one needs the full count again.
  EXPECT_EQ(Store().GetInt(UIMenuLottery::kAdTimesKey), 0);
  EXPECT_EQ(wheel->textUI->text, UIMenuLottery::kWatch);
  float angle = wheel->rotateObj->GetObject().transform().LocalEulerAngles().z;
  // Both angles are reduced to one turn, because full rounds do not change where the wheel points.
  // Half a degree is allowed for rounding.
  EXPECT_NEAR(std::fmod(angle, 360.0f), std::fmod(UIMenuLottery::StopAngle(5), 360.0f), 0.5f);
  EXPECT_TRUE(input->paused);

  wheel->UIResponse_Close();
  EXPECT_FALSE(IsOpen());
  EXPECT_FALSE(input->paused);
}

TEST_F(LotteryTest, AWonItemThatFindsNoRoomInAFullBagIsDroppedIntoTheWorld) {
  ConfigDyncmicClient::ins.lotteryItems = OneWinner(4, "0#Rock#5#1");
  // With no videos required, the first press draws at once.
  ConfigDyncmicClient::ins.lotteryTimes = 0;
  engine::Object& root = engine::Object::Create("Bag");
  auto& bag = root.Add<InventoryUI>();
  engine::Object& cells = root.AddChild("Cells");
  bag.inventoryParent = cells;
  bag.hotkeysTransform = root.AddChild("Hotkeys");
  const InventoryItem& wood = ItemTable::Get().Named("Wood");
  for (int i = 0; i < 2; ++i) {
    auto& cell = cells.AddChild("Cell").Add<InventoryCell>();
    // Both cells hold a full stack of another item, so the Rock can neither join a stack nor take
    // an empty cell.
    cell.currentItem = NewStack(wood, wood.max);
    bag.allCells.emplace_back(cell);
  }
  // The bag needs a step before the wheel opens: only allCells was filled here, while the checks
  // at the end read cells.
  Step();
  Open();
  size_t logged = LogLines().size();
  wheel->OnClickStart();
  Advance(UIMenuLottery::kSpinSeconds + 0.5f);
  int dropped = 0;
  // Only lines logged after the opening count. The whole text must match, so the five must fall as
  // one stack and not as five single drops.
  for (size_t i = logged; i < LogLines().size(); ++i) dropped += LogLines()[i] == "dropping Rock x5" ? 1 : 0;
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(bag.cells[0]->currentItem->name, "Wood");
  EXPECT_EQ(bag.cells[1]->currentItem->name, "Wood");
}

TEST_F(LotteryTest, AConfigurationTheWheelCannotUseIsLoggedAndDrawsNothing) {
  const std::vector<std::vector<std::string>> broken = {
      OneWinner(3, "0#Rock#1#0"),                    // no weight at all
      OneWinner(3, "0#No Such Thing#1#1"),           // an unknown item
      OneWinner(3, "1#No Such Powerup#1#1"),         // an unknown powerup
      OneWinner(3, "1#Sneaker#1"),                   // three fields
      std::vector<std::string>(5, "1#Sneaker#1#1"),  // fewer prizes than cells
  };
  for (const auto& prizes : broken) {
    ConfigDyncmicClient::ins.lotteryItems = prizes;
    // No videos are required, so nothing but the broken configuration can keep the press from
    // drawing.
    ConfigDyncmicClient::ins.lotteryTimes = 0;
    size_t logged = LogLines().size();
    Open();
    EXPECT_FALSE(wheel->ready);
    bool said = false;
    for (size_t i = logged; i < LogLines().size(); ++i)
      said = said || LogLines()[i].find("The prize wheel cannot draw") != std::string::npos;
    EXPECT_TRUE(said) << prizes[3];
    wheel->OnClickStart();
    Advance(UIMenuLottery::kSpinSeconds + 0.5f);
    EXPECT_FALSE(wheel->isStart);
    EXPECT_EQ(powerups->GetAmount("Sneaker"), 0);
    // An unusable wheel must still close and release the pause, or the player would be stuck in a
    // halted match. It also lets the next case open the same wheel afresh.
    wheel->UIResponse_Close();
    EXPECT_FALSE(IsOpen());
    EXPECT_FALSE(input->paused);
  }
}

}  // namespace
}  // namespace borl
