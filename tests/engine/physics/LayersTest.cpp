/*
 * Checks how layer names, the layer collision matrix and ignored collider pairs decide what
 * collides. Names map to indices and masks through static calls, while the matrix and the ignored
 * pairs belong to the physics world. Balls dropped on stacked floors then show by their resting
 * height which floor let them through.
 */
#include "engine/physics/Layers.h"

#include <gtest/gtest.h>

#include "PhysicsTest.h"

namespace borl::test {
namespace {

using engine::Layers;
using engine::Rigidbody;

class LayersTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Layers::SetName(8, "Player");
    Layers::SetName(9, "Ground");
    Layers::SetName(10, "GroundAndObjectOnly");
  }
  void TearDown() override {
    // The names are set through static calls rather than on the world, so they are reset here
    // instead of being left for the next test.
    for (int layer : {8, 9, 10}) Layers::SetName(layer, "");
    PhysicsTest::TearDown();
  }
};

TEST_F(LayersTest, NamesMapToIndicesAndMasks) {
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  EXPECT_EQ(Layers::NameToLayer("Ground"), 9);
  EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(Layers::NameToLayer(""), -1);
  EXPECT_EQ(Layers::LayerToName(10), "GroundAndObjectOnly");
  EXPECT_EQ(Layers::LayerToName(31), "");
  // An unknown name adds no bit to the mask, so this is 256 + 512 = 768.
  EXPECT_EQ(Layers::GetMask({"Player", "Ground", "Nowhere"}), (1u << 8) | (1u << 9));
  EXPECT_TRUE(Layers::Contains(Layers::GetMask({"Ground"}), 9));
  EXPECT_FALSE(Layers::Contains(Layers::GetMask({"Ground"}), 8));
  // Valid layer indices run from 0 to 31; both the name calls and the matrix throw outside that
  // range.
  EXPECT_THROW(Layers::SetName(32, "Too far"), std::out_of_range);
  EXPECT_THROW(Layers::LayerToName(-1), std::out_of_range);
  EXPECT_THROW(World().SetLayersCollide(0, 40, false), std::out_of_range);
}

TEST_F(LayersTest, TheMatrixAndIgnoredPairsLetBodiesPassThrough) {
  auto& ground = Floor(0);
  ground.GetObject().SetLayer(Layers::NameToLayer("Ground"));
  auto& other = Floor(-5);  // a second floor further down, on the default layer

  Rigidbody& player = Ball({0, 3, 0}, 0.5f, "Player");
  player.GetObject().SetLayer(Layers::NameToLayer("Player"));
  Rigidbody& ragdoll = Ball({3, 3, 0}, 0.5f, "Ragdoll");
  ragdoll.GetObject().SetLayer(Layers::NameToLayer("GroundAndObjectOnly"));
  Rigidbody& arrow = Ball({-3, 3, 0}, 0.5f, "Arrow");

  World().SetLayersCollide(Layers::NameToLayer("Player"), Layers::NameToLayer("Ground"), false);
  EXPECT_FALSE(World().LayersCollide(9, 8));  // the matrix is symmetric
  // The arrow stays on layer 0, which still collides with the ground's layer, so only this ignored
  // pair lets it through.
  World().IgnoreCollision(*arrow.GetObject().Get<engine::Collider>(), ground);
  EXPECT_TRUE(World().IsIgnoringCollision(ground, *arrow.GetObject().Get<engine::Collider>()));
  Advance(2.0f, kStep);

  EXPECT_NEAR(player.transform().Position().y, -4.5f, 0.05f);  // through the ground, onto the other floor
  EXPECT_NEAR(arrow.transform().Position().y, -4.5f, 0.05f);
  EXPECT_NEAR(ragdoll.transform().Position().y, 0.5f, 0.05f);

  // Rays go by their own mask, not by the matrix.
  EXPECT_EQ(World().Raycast({0, 10, 0}, {0, -1, 0}, 100, Layers::GetMask({"Ground"}))->collider.TryGet(), &ground);

  // Ignoring a pair at rest parts it too, even after the body fell asleep on it.
  Advance(3.0f, kStep);
  ASSERT_TRUE(arrow.IsSleeping());
  auto& arrowCollider = *arrow.GetObject().Get<engine::Collider>();
  World().IgnoreCollision(arrowCollider, other);
  // Twenty steps of free fall cover about 0.8, taking the arrow from -4.5 to below the floor's top
  // at -5.
  Steps(20);
  EXPECT_LT(arrow.transform().Position().y, -5.0f);
  World().IgnoreCollision(arrowCollider, other, false);
  EXPECT_FALSE(World().IsIgnoringCollision(arrowCollider, other));
}

TEST_F(LayersTest, ALayerChangeTakesEffectInTheNextStep) {
  auto& ground = Floor(0);
  ground.GetObject().SetLayer(9);
  Rigidbody& ball = Ball({0, 0.5f, 0});
  Steps(10);
  ASSERT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  World().SetLayersCollide(8, 9, false);
  ball.GetObject().SetLayer(8);
  ball.WakeUp();
  // Ten steps of free fall add up to 55 × 9.81 × 0.02², about 0.22, so the ball goes from 0.5 to
  // about 0.28. Losing even one step to a late layer change would leave it near 0.32, above the
  // limit.
  Steps(10);
  EXPECT_LT(ball.transform().Position().y, 0.3f);
}

}  // namespace
}  // namespace borl::test
