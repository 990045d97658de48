// The first-person sweep in a small world of spheres: order, falloff, walls, starting overlaps and the ground.
#include "combat/melee/HitBox.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/hit/Hitable.h"
#include "engine/math/Random.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "items/powerups/PowerupCalculations.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// Both layers are given names in SetUp and both go into the sweep's mask; targets land on the
// object layer unless a test asks for the ground.
constexpr int kObjectLayer = 10;
constexpr int kGroundLayer = 11;

/// A resource that records the blows it receives instead of asking a host.
class Target : public HitableResource {
 public:
  std::vector<int> blows;
  void Hit(int32_t damage, float, HitEffect, glm::vec3, WeaponHitType) override { blows.push_back(damage); }
};

class Sweep : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Layers::SetName(kObjectLayer, "Object");
    engine::Layers::SetName(kGroundLayer, "Ground");
    range_ = PowerupCalculations::randomDamageRange;
    // The spread is a static shared by the whole program. Pinned to 1 it leaves the stick's 12
    // unscaled, and TearDown puts the saved range back so that later tests roll as usual.
    PowerupCalculations::randomDamageRange = {1, 1};
    // A seed whose first draw is no critical roll, so every blow is the weapon's own damage.
    int seed = 1;
    while (engine::Random(seed).Value() < 0.2f) ++seed;
    // The loop drew from temporary generators, so the global one still has the draw just tested
    // ahead of it.
    engine::Random::Global().Seed(seed);
    item_.name = "Stick";
    item_.resourceDamage = 12;
    item_.attackRange = 10;
    engine::Object& eye = engine::Object::Create("Eye");
    box_ = &eye.Add<HitBox>();
    box_->playerCam = eye;
    // The ground is in the mask too, so a ground target left without a blow was not simply masked
    // out.
    box_->whatIsHittable = engine::Layers::Bit(kObjectLayer) | engine::Layers::Bit(kGroundLayer);
    box_->heldItem = &item_;
  }
  void TearDown() override {
    PowerupCalculations::randomDamageRange = range_;
    EngineTest::TearDown();
  }
  Target& At(glm::vec3 position, const char* tag = "", int layer = kObjectLayer) {
    engine::Object& object = engine::Object::Create("Target");
    object.transform().SetPosition(position);
    object.SetLayer(layer);
    object.SetTag(tag);
    object.Add<engine::SphereCollider>().SetRadius(0.5f);
    return object.Add<Target>();
  }
  // A frame passes before the sweep, so that targets placed or destroyed since the last swing have
  // settled in the world.
  void Swing() {
    Step();
    box_->UseHitbox();
  }

  InventoryItem item_;
  HitBox* box_ = nullptr;
  std::pair<float, float> range_;
};

TEST_F(Sweep, EachFurtherTargetTakesHalfOfTheOneBefore) {
  // Made out of order on purpose: the blows must follow distance (12, then 12 x 0.5 = 6, then 12 x
  // 0.25 = 3), not creation.
  Target& far = At({0, 0, 10});
  Target& near = At({0, 0, 6});
  Target& middle = At({0, 0, 8});
  Swing();
  EXPECT_EQ(near.blows, std::vector<int>{12});
  EXPECT_EQ(middle.blows, std::vector<int>{6});
  EXPECT_EQ(far.blows, std::vector<int>{3});
}

TEST_F(Sweep, AWallStopsTheBlowUnlessTheBlowStartsOnAWall) {
  Target& mob = At({0, 0, 6});
  Target& wall = At({0, 0, 8}, "Build");
  Target& behind = At({0, 0, 10});
  Swing();
  EXPECT_EQ(mob.blows.size(), 1u);
  EXPECT_TRUE(wall.blows.empty());
  EXPECT_TRUE(behind.blows.empty());

  // With the mob gone the wall is the first target. It takes the full 12 and no longer ends the
  // sweep, so the one behind gets half.
  mob.GetObject().DestroyImmediate();
  Swing();
  EXPECT_EQ(wall.blows, std::vector<int>{12});
  EXPECT_EQ(behind.blows, std::vector<int>{6});
}

TEST_F(Sweep, WhatTheSphereOverlapsAtTheStartCountsAndTheOneLookedAtComesFirst) {
  Target& aside = At({2, 0, 0.5f});
  Target& ahead = At({0, 0, 1.5f});
  Target& ground = At({0, -1, 3}, "", kGroundLayer);
  Swing();
  EXPECT_EQ(ahead.blows, std::vector<int>{12});
  EXPECT_EQ(aside.blows, std::vector<int>{6});
  EXPECT_TRUE(ground.blows.empty());
}

TEST_F(Sweep, NothingHappensWithEmptyHands) {
  Target& near = At({0, 0, 6});
  // The target stands where the stick reached one in the first test, so only the null item can
  // explain the missing blow.
  box_->heldItem = nullptr;
  Swing();
  EXPECT_TRUE(near.blows.empty());
}

}  // namespace
}  // namespace borl
