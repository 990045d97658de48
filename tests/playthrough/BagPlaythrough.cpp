// The bag in the real game: its key opens it over the match, the starting materials make a workbench with a
// double press on its recipe, and its key closes it again with the hotbar back on the screen.
#include <gtest/gtest.h>

#include "core/match/NetworkController.h"
#include "items/inventory/Hotbar.h"
#include "items/inventory/InventoryUI.h"
#include "player/panel/OtherInput.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

TEST(Playthrough, TheBagOpensWithItsKeyAndMakesAWorkbenchFromTheStartingMaterials) {
  Playthrough play(PlaythroughOptions{.scene = NetworkController::kMatchScene});
  MatchHands hands(play);
  ASSERT_TRUE(hands.EnterMatch());
  ASSERT_TRUE(InventoryUI::Instance);
  EXPECT_FALSE(play.Shows("背包"));
  EXPECT_TRUE(play.Shows("1")) << "the hotbar's first slot";

  play.Tap(engine::KeyCode::Tab);
  play.Play(0.2f);
  ASSERT_TRUE(OtherInput::Instance->inventoryOpen);
  EXPECT_TRUE(play.Shows("背包"));
  EXPECT_TRUE(play.Shows("制作"));
  EXPECT_EQ(MatchHands::BagCount("Wood"), 10);
  EXPECT_EQ(MatchHands::BagCount("Rock"), 4);

  // One press shows what the recipe takes; a second one at once makes it.
  hands.PressOn("工作台");
  EXPECT_TRUE(play.Shows("木材 - 10"));
  hands.PressOn("工作台");
  EXPECT_EQ(MatchHands::BagCount("Workbench"), 1);
  EXPECT_EQ(MatchHands::BagCount("Wood"), 0);
  EXPECT_EQ(MatchHands::BagCount("Rock"), 0);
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
