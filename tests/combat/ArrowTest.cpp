// Bows and arrows on a real body in a small world: the volley leaves the arrows cell fanned about the view with
// the draw's force and damage, an arrow hurts what it may hurt and stops on what it may not, and the draw is read
// from the draw state, never from the walk under it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "combat/hit/Hitable.h"
#include "combat/projectiles/Arrow.h"
#include "combat/projectiles/ProjectileController.h"
#include "combat/weapons/HeldItemUse.h"
#include "content/effects/Projectiles.h"
#include "engine/animation/Animator.h"
#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Runtime.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/registry/BowComponent.h"
#include "items/registry/ItemManager.h"
#include "player/PlayerFixture.h"

namespace borl {
namespace {

constexpr int kObjectLayer = 10;
constexpr int kEnemyLayer = 12;

/// Something to shoot at that records the blows it receives instead of asking a host.
class Target : public Hitable {
 public:
  std::vector<int> blows;
  std::vector<WeaponHitType> types;
  void Hit(int32_t damage, float, HitEffect, glm::vec3, WeaponHitType type) override {
    blows.push_back(damage);
    types.push_back(type);
  }
  void OnKill(glm::vec3) override {}
  void ExecuteHit() override {}
};

class Bows : public test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    engine::Layers::SetName(kObjectLayer, "Object");
    engine::Layers::SetName(kEnemyLayer, "Enemy");
    range_ = PowerupCalculations::randomDamageRange;
    PowerupCalculations::randomDamageRange = {1, 1};
    // A seed whose first draws are no critical roll, so a hit is the arrow's own damage.
    int seed = 1;
    while (engine::Random(seed).Value() < 0.2f) ++seed;
    engine::Random::Global().Seed(seed);

    engine::Object::Create("ProjectileController")
        .Add<ProjectileController>()
        .prefabs.emplace("Arrow", content::MakeArrow);
    auto shape = std::make_shared<BowComponent>();
    shape->projectileSpeed = 35;
    shape->nArrows = 3;
    shape->angleDelta = 10;
    bow_.name = "Bow";
    bow_.type = InventoryItem::ItemType::Bow;
    bow_.attackDamage = 6;
    bow_.bowComponent = shape;
    // Arrows in flight point at the shared definitions of the item table.
    auto& items = engine::Object::Create("ItemManager").Add<ItemManager>();
    arrow_ = items.GetItemByName("Steel Arrow");
    ASSERT_NE(arrow_, nullptr);
    ASSERT_EQ(arrow_->attackDamage, 2);

    Spawn();
    rig->transform().SetPosition({0, 3, 0});
    auto& bag = engine::Object::Create("Bag").Add<InventoryUI>();
    cell_ = &engine::Object::Create("Arrows").Add<InventoryCell>();
    bag.arrows = *cell_;
  }
  void TearDown() override {
    PowerupCalculations::randomDamageRange = range_;
    PlayerFixture::TearDown();
  }
  void LoadArrows(int amount) {
    auto stack = std::make_shared<InventoryItem>();
    stack->Copy(*arrow_, amount);
    cell_->SetStack(stack);
  }
  std::vector<Arrow*> Flying() { return engine::Runtime::Current().FindAll<Arrow>(); }
  Target& TargetAt(glm::vec3 at, int layer) {
    engine::Object& object = engine::Object::Create("Target");
    object.transform().SetPosition(at);
    object.SetLayer(layer);
    object.Add<engine::SphereCollider>().SetRadius(1);
    return object.Add<Target>();
  }

  InventoryItem bow_;
  const InventoryItem* arrow_ = nullptr;
  InventoryCell* cell_ = nullptr;
  std::pair<float, float> range_{};
};

TEST_F(Bows, AVolleyFansAboutTheViewWithTheDrawsForceAndStopsWhenTheCellIsEmpty) {
  LoadArrows(2);
  EXPECT_EQ(held::ShootVolley(bow_, 0.5f, glm::quat(1, 0, 0, 0)), 2);
  EXPECT_FALSE(cell_->currentItem);  // both spent: the third arrow of the volley is not shot
  Step(1, 0.02f);
  auto arrows = Flying();
  ASSERT_EQ(arrows.size(), 2u);
  std::vector<float> headings;
  for (Arrow* arrow : arrows) {
    glm::vec3 v = arrow->rb->Velocity();
    // Half a draw of a bow of speed 35 pushes one unit of mass for one step: 0.5 x 100 x 35 x 0.02.
    EXPECT_NEAR(glm::length(glm::vec2(v.x, v.z)), 35, 0.5f);
    headings.push_back(glm::degrees(std::atan2(v.x, v.z)));
    // Half of the bow's 6 times the arrow's 2.
    EXPECT_EQ(arrow->damage, 6);
    EXPECT_EQ(arrow->item, arrow_);
    EXPECT_LT(arrow->transform().Position().y, 3);  // below the eye
  }
  std::sort(headings.begin(), headings.end());
  EXPECT_NEAR(headings[0], -10, 0.5f);
  EXPECT_NEAR(headings[1], 0, 0.5f);

  EXPECT_EQ(held::ShootVolley(bow_, 1, glm::quat(1, 0, 0, 0)), 0);  // nothing left to shoot
  Step(1, 0.02f);
  EXPECT_EQ(Flying().size(), 2u);
}

TEST_F(Bows, AnOwnArrowHurtsAMobButNotATreeAndAnotherPlayersArrowHurtsNothing) {
  struct Case {
    const char* what;
    int layer;
    bool copy;
    size_t blows;
  };
  const Case cases[] = {
      {"an own arrow on a mob", kEnemyLayer, false, 1},
      {"an own arrow on a tree", kObjectLayer, false, 0},
      {"another player's arrow on a mob", kEnemyLayer, true, 0},
  };
  for (const auto& c : cases) {
    Target& target = TargetAt({0, 3, 12}, c.layer);
    Arrow* arrow = ProjectileController::Instance->SpawnArrow(*arrow_, {0, 3, 2}, glm::quat(1, 0, 0, 0));
    ASSERT_NE(arrow, nullptr);
    arrow->damage = 9;
    arrow->otherPlayersArrow = c.copy;
    arrow->rb->SetUseGravity(false);
    arrow->rb->SetVelocity({0, 0, 40});
    Step(30, 0.02f);
    EXPECT_EQ(target.blows.size(), c.blows) << c.what;
    if (!target.blows.empty()) {
      EXPECT_EQ(target.blows[0], 9) << c.what;
      EXPECT_EQ(target.types[0], WeaponHitType::Ranged) << c.what;
    }
    EXPECT_TRUE(Flying().empty()) << c.what << ": the arrow stops at its first contact";
    target.GetObject().DestroyImmediate();
    Step(1, 0.02f);
  }
}

TEST_F(Bows, TheThirdPersonDrawIsTheDrawStatesTimeNotTheWalkUnderIt) {
  engine::Object& body = engine::Object::Create("Body");
  engine::assets::AssetLibrary::Get().GetModel("player")->Build(body);
  auto& animator = body.Add<engine::Animator>();
  animator.controller = engine::assets::AssetLibrary::Get().GetController("player");
  constexpr int kUseLayer = 1;
  animator.SetFloat("Speed", 0.65f);
  animator.SetFloat("AnimationSpeed", 1);
  Advance(3);  // the walk loops several times on the base layer
  ASSERT_GT(animator.NormalizedTime(0), 1);
  EXPECT_EQ(held::DrawCharge(animator, kUseLayer), 0);  // not drawing

  animator.SetTrigger("Charge");
  Step(1);
  ASSERT_EQ(animator.CurrentStateName(kUseLayer), "Charge");
  Advance(animator.ClipLength("Charge") / 2);
  EXPECT_NEAR(held::DrawCharge(animator, kUseLayer), 0.5f, 0.08f);
  Advance(animator.ClipLength("Charge") + 1);
  ASSERT_EQ(animator.CurrentStateName(kUseLayer), "ChargeHold");
  EXPECT_EQ(held::DrawCharge(animator, kUseLayer), 1);
  EXPECT_EQ(held::DrawCharge(animator, 7), 0);  // a layer the body does not have
}

TEST_F(Bows, TheBodyLoosesADrawnBowAndPuttingItAwayEndsTheDrawAndTheMeal) {
  engine::Object& model = movement->GetObject().AddChild("Model");
  engine::assets::AssetLibrary::Get().GetModel("player")->Build(model);
  auto& animator = model.Add<engine::Animator>();
  animator.controller = engine::assets::AssetLibrary::Get().GetController("player");
  movement->animator = animator;
  constexpr int kUseLayer = 1;
  LoadArrows(5);

  movement->currentItem = &bow_;
  movement->UseInventory();
  Advance(0.3f);
  ASSERT_EQ(animator.CurrentStateName(kUseLayer), "Charge");
  movement->UseInventoryCancel();
  Step(1, 0.02f);
  EXPECT_EQ(Flying().size(), 3u);  // the bow's volley of three
  EXPECT_EQ(cell_->currentItem->amount, 2);
  Advance(1);

  movement->UseInventory();
  Advance(0.3f);
  movement->UpdateWeapon(-1);  // the bow put away mid-draw: no arrow, and the draw ends
  Advance(0.5f);
  EXPECT_NE(animator.CurrentStateName(kUseLayer), "ChargeHold");
  EXPECT_EQ(cell_->currentItem->amount, 2);

  InventoryItem bread;
  bread.name = "Bread";
  bread.tag = InventoryItem::ItemTag::Food;
  movement->currentItem = &bread;
  movement->UseInventory();
  Advance(0.2f);
  ASSERT_EQ(animator.CurrentStateName(kUseLayer), "Eat");
  EXPECT_TRUE(movement->IsInvoking(&PlayerMovement::FinishEating));
  movement->UpdateWeapon(-1);
  EXPECT_FALSE(movement->IsInvoking(&PlayerMovement::FinishEating));
  Advance(0.3f);
  EXPECT_EQ(animator.CurrentStateName(kUseLayer), "Idle");
}

}  // namespace
}  // namespace borl
