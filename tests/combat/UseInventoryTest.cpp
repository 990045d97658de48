// The first-person user of the held item on the real arms: a swing runs its clip and calls the sweep at its
// impact frame, a press during a use is ignored, and changing items ends a meal.
#include "combat/weapons/UseInventory.h"

#include <gtest/gtest.h>

#include <string>

#include "combat/melee/HitBox.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/scene/Object.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/registry/InventoryItem.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::assets::AssetLibrary;

class HeldItemUse : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Filled while inactive, as a template is, so that the components wake with their fields set.
    engine::Object& eye = engine::Object::Create("Eye");
    eye.SetActive(false);
    engine::Object& arms = eye.AddChild("Arms");
    AssetLibrary::Get().GetModel("arms")->Build(arms);
    animator_ = &arms.Add<engine::Animator>();
    animator_->controller = AssetLibrary::Get().GetController("arms");
    box_ = &arms.Add<HitBox>();
    box_->playerCam = eye;
    use_ = &arms.Add<UseInventory>();
    use_->animator = *animator_;
    use_->hitBox = *box_;
    use_->renderTransform = arms.Find("Arm.R/Hand.R")->AddChild("Held");
    sword_.name = "Steel Sword";
    sword_.type = InventoryItem::ItemType::Sword;
    sword_.model = "item_steel_sword";
    sword_.attackSpeed = 1.25f;
    apple_.name = "Apple";
    apple_.tag = InventoryItem::ItemTag::Food;
    apple_.model = "item_apple";
    eye.SetActive(true);
    Step();
  }
  std::string State() const { return animator_->CurrentStateName(0); }

  engine::Animator* animator_ = nullptr;
  HitBox* box_ = nullptr;
  UseInventory* use_ = nullptr;
  InventoryItem sword_;
  InventoryItem apple_;
};

TEST_F(HeldItemUse, ASwingRunsAtTheItemsSpeedAndIgnoresPressesUntilItEnds) {
  use_->SetWeapon(&sword_);
  EXPECT_EQ(box_->heldItem, &sword_);
  EXPECT_EQ(use_->renderTransform->ChildCount(), 1u);  // the sword's model in the hand
  Step();
  EXPECT_EQ(State(), "Equip");
  use_->Use();  // still drawing the sword: ignored
  Step();
  EXPECT_EQ(State(), "Equip");
  Advance(1);
  ASSERT_EQ(State(), "Idle");

  use_->Use();
  Step();
  EXPECT_EQ(State().rfind("Attack", 0), 0u) << State();
  EXPECT_FLOAT_EQ(animator_->GetFloat("AttackSpeed"), 1.25f);
  std::string swing = State();
  use_->Use();  // mid-swing: ignored
  Advance(0.1f);
  EXPECT_EQ(State(), swing);
  Advance(use_->attackTime / 1.25f);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(HeldItemUse, PuttingFoodAwayMidMealStopsItAndEmptyHandsDoNothing) {
  use_->SetWeapon(&apple_);
  Advance(1);
  use_->Use();
  Step();
  EXPECT_EQ(State(), "Eat");
  EXPECT_TRUE(use_->IsInvoking(&UseInventory::FinishEating));
  use_->SetWeapon(nullptr);
  EXPECT_FALSE(use_->IsInvoking(&UseInventory::FinishEating));
  EXPECT_EQ(use_->renderTransform->ChildCount(), 0u);
  Advance(0.5f);
  EXPECT_EQ(State(), "Idle");
  use_->Use();
  Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(HeldItemUse, LettingGoOfTheButtonBeforeTheEndOfTheMealEatsNothing) {
  use_->SetWeapon(&apple_);
  Advance(1);
  ASSERT_FLOAT_EQ(use_->eatTime, animator_->ClipLength("Eat_d1"));
  use_->Use();
  Advance(use_->eatTime * 0.9f);
  ASSERT_EQ(State(), "Eat");
  use_->UseButtonUp();
  Advance(use_->eatTime);
  EXPECT_FALSE(Logged("FinishEating"));
  EXPECT_EQ(State(), "Idle");
  use_->Use();
  Advance(use_->eatTime);
  EXPECT_TRUE(Logged("FinishEating"));  // held to the end: eaten
}

TEST_F(HeldItemUse, ADrawnBowShowsTheNextArrowOnItsStringAndPullsItBack) {
  InventoryItem bow;
  bow.name = "Wood Bow";
  bow.type = InventoryItem::ItemType::Bow;
  bow.model = "item_wood_bow";
  auto& bag = engine::Object::Create("Bag").Add<InventoryUI>();
  auto& cell = engine::Object::Create("Arrows").Add<InventoryCell>();
  bag.arrows = cell;
  auto arrow = std::make_shared<InventoryItem>();
  arrow->name = "Steel Arrow";
  arrow->id = 52;
  arrow->model = "item_steel_arrow";
  arrow->amount = 3;
  cell.SetStack(arrow);

  engine::Object& holder = *use_->renderTransform;
  auto nocked = [&] { return holder.Find("NockedArrow"); };
  use_->SetWeapon(&bow);
  Advance(1);
  EXPECT_EQ(nocked(), nullptr);  // held, not drawn
  use_->Use();
  Advance(0.05f);
  ASSERT_NE(nocked(), nullptr);
  float early = nocked()->transform().LocalPosition().x;
  Advance(use_->chargeTime);
  ASSERT_EQ(State(), "ChargeHold");
  EXPECT_LT(nocked()->transform().LocalPosition().x, early);  // the full draw pulls it back from the grip

  use_->SetWeapon(&bow);  // put away and taken again mid-draw: the string is bare
  Step();
  EXPECT_EQ(nocked(), nullptr);
  Advance(1);
  cell.SetStack(nullptr);
  use_->Use();
  Advance(0.2f);
  EXPECT_EQ(nocked(), nullptr);  // no arrows in the bag: nothing to nock
}

}  // namespace
}  // namespace borl
