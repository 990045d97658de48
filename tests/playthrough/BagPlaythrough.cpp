// The bag in the real game: its key opens it over the match, the starting materials make a workbench with a
// double press on its recipe, and its key closes it again with the hotbar back on the screen.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "core/match/NetworkController.h"
#include "engine/input/Input.h"
#include "engine/ui/Driver.h"
#include "engine/ui/RectTransform.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "player/panel/OtherInput.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::Playthrough;
using test::PlaythroughOptions;

constexpr float kIntoTheMatch = 12;

/// Presses and releases the mouse over what shows `text`, as a player does, and plays the frames that see it.
void PressOn(Playthrough& play, const char* text) {
  engine::Object* shown = engine::ui::Driver::FindByText(text);
  ASSERT_NE(shown, nullptr) << text;
  engine::Vec2 at = engine::ui::RectTransform::Of(*shown).ScreenCenter();
  auto& input = engine::Input::Get();
  input.InjectMouseMove(at);
  input.InjectMouseButton(0, true);
  input.InjectMouseButton(0, false);
  play.Play(Playthrough::kFrame * 3);
}

bool Playing() {
  return GameManager::state == GameManager::GameState::Playing;
}

int CountOf(const char* name) {
  int n = 0;
  for (auto& cell : InventoryUI::Instance->cells) {
    if (cell->currentItem && cell->currentItem->name == name) n += cell->currentItem->amount;
  }
  return n;
}

TEST(Playthrough, TheBagOpensWithItsKeyAndMakesAWorkbenchFromTheStartingMaterials) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  ASSERT_TRUE(play.PlayUntil(Playing, kIntoTheMatch));
  play.Play(GameManager::kCoverFadeOut + 0.2f);
  ASSERT_TRUE(InventoryUI::Instance);
  EXPECT_FALSE(play.Shows("背包"));
  EXPECT_TRUE(play.Shows("1")) << "the hotbar's first slot";

  play.Tap(engine::KeyCode::Tab);
  play.Play(0.2f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen);
  EXPECT_TRUE(play.Shows("背包"));
  EXPECT_TRUE(play.Shows("制作"));
  EXPECT_EQ(CountOf("Wood"), 10);
  EXPECT_EQ(CountOf("Rock"), 4);

  // One press shows what the recipe takes; a second one at once makes it.
  PressOn(play, "工作台");
  EXPECT_TRUE(play.Shows("木材 - 10"));
  PressOn(play, "工作台");
  EXPECT_EQ(CountOf("Workbench"), 1);
  EXPECT_EQ(CountOf("Wood"), 0);
  EXPECT_EQ(CountOf("Rock"), 0);
  EXPECT_FALSE(InventoryUI::Instance->HoldingItem());

  play.Tap(engine::KeyCode::Tab);
  play.Play(0.2f);
  EXPECT_FALSE(OtherInput::Instance->inventoryOpen);
  EXPECT_FALSE(play.Shows("背包"));
  ASSERT_TRUE(Hotbar::Instance);
  EXPECT_TRUE(Hotbar::Instance->GetObject().ActiveInHierarchy());
}

}  // namespace
}  // namespace borl
