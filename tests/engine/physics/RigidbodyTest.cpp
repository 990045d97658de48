#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTest.h"

namespace borl::test {
namespace {

using engine::ForceMode;
using engine::Freeze;
using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

class RigidbodyTest : public PhysicsTest {};

TEST_F(RigidbodyTest, FallsUnderGravityOfMinus981) {
  Rigidbody& ball = Ball({0, 100, 0});
  EXPECT_FLOAT_EQ(World().Gravity().y, -9.81f);
  Steps(50);
  EXPECT_NEAR(ball.Velocity().y, -9.81f, 0.05f);
  // Each step adds g × step to the speed, then moves by the new speed: 1275 steps' worth of g × step².
  EXPECT_NEAR(ball.transform().Position().y, 100.0f - 9.81f * kStep * kStep * 1275.0f, 0.05f);
}

TEST_F(RigidbodyTest, JumpsByAnImpulseAndLandsAgain) {
  Floor();
  Rigidbody& ball = Ball({0, 0.5f, 0});
  auto& log = ball.GetObject().Add<EventLog>();
  Steps(20);
  ASSERT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);

  ball.AddForce({0, 5, 0}, ForceMode::Impulse);
  float peak = 0;
  for (int i = 0; i < 150; ++i) {
    Steps(1);
    peak = std::max(peak, ball.transform().Position().y);
  }
  // v² / 2g above the resting height.
  EXPECT_NEAR(peak - 0.5f, 25.0f / (2 * 9.81f), 0.1f);
  EXPECT_NEAR(ball.transform().Position().y, 0.5f, 0.02f);
  EXPECT_NEAR(ball.Velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(log.Count("CollisionExit:Floor"), 1);
  ASSERT_EQ(log.Count("CollisionEnter:Floor"), 2);
  const engine::Collision& landing = log.collisions.back();
  ASSERT_FALSE(landing.contacts.empty());
  EXPECT_NEAR(landing.contacts.front().normal.y, 1.0f, 1e-3f);  // out of the floor, towards the ball
  EXPECT_LT(landing.relativeVelocity.y, -4.0f);                 // it came down at about the speed it left
  EXPECT_GT(landing.impulse.y, 0.0f);
}

TEST_F(RigidbodyTest, ARestingContactStaysEachStepWithItsPointsOnBothSides) {
  auto& floorLog = Floor().GetObject().Add<EventLog>();
  Rigidbody& ball = Ball({0, 0.5f, 0});
  auto& ballLog = ball.GetObject().Add<EventLog>();
  Steps(10);
  ASSERT_FALSE(ball.IsSleeping());
  EXPECT_EQ(ballLog.Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(ballLog.Count("CollisionStay:Floor"), 9);
  EXPECT_EQ(floorLog.Count("CollisionEnter:Ball"), 1);
  EXPECT_EQ(floorLog.Count("CollisionStay:Ball"), 9);
  for (EventLog* log : {&ballLog, &floorLog}) {
    ASSERT_FALSE(log->stays.empty());
    const engine::Collision& stay = log->stays.back();
    ASSERT_FALSE(stay.contacts.empty());
    // Each side's normal points out of the other, towards itself.
    EXPECT_NEAR(stay.contacts.front().normal.y, log == &ballLog ? 1.0f : -1.0f, 1e-3f);
    EXPECT_NEAR(stay.contacts.front().point.y, 0.0f, 0.02f);
    EXPECT_GT(std::abs(stay.impulse.y), 0.0f);  // the floor holds the ball up against gravity
  }
}

TEST_F(RigidbodyTest, ChangedGravityActsOnBodiesAlreadyInTheWorld) {
  Rigidbody& ball = Ball({0, 50, 0});
  Rigidbody& floating = Ball({5, 50, 0}, 0.5f, "Floating");
  floating.SetUseGravity(false);
  const float moon = -1.62f;
  World().SetGravity({0, moon, 0});
  Steps(1);
  EXPECT_NEAR(ball.Velocity().y, moon * kStep, 1e-5f);
  EXPECT_NEAR(floating.Velocity().y, 0.0f, 1e-6f);
  floating.SetUseGravity(true);
  Steps(1);
  EXPECT_NEAR(floating.Velocity().y, moon * kStep, 1e-5f);
}

TEST_F(RigidbodyTest, ImpulsesAndForcesGatherUntilTheStepAndActOnAWrittenVelocity) {
  Rigidbody& ball = Ball({0, 0, 0});
  ball.SetUseGravity(false);
  ball.SetMass(2);
  ball.AddForce({0, 0, 10}, ForceMode::Impulse);  // 5 m/s for 2 kg
  ball.AddForce({0, 0, 1}, ForceMode::VelocityChange);
  ball.SetVelocity({1, 0, 0});
  EXPECT_EQ(ball.Velocity(), Vec3(1, 0, 0));  // nothing applied before the step
  Steps(1);
  EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-5f);
  EXPECT_NEAR(ball.Velocity().z, 6.0f, 1e-5f);

  // A force lasts one step: 100 N on 2 kg for 0.02 s is 1 m/s, and no more after.
  ball.SetVelocity({0, 0, 0});
  ball.AddForce({100, 0, 0});
  Steps(1);
  EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-5f);
  Steps(3);
  EXPECT_NEAR(ball.Velocity().x, 1.0f, 1e-5f);
  // Acceleration ignores the mass.
  ball.AddForce({0, 50, 0}, ForceMode::Acceleration);
  Steps(1);
  EXPECT_NEAR(ball.Velocity().y, 1.0f, 1e-5f);
}

TEST_F(RigidbodyTest, AKinematicBodyReadsTheVelocityOfItsMoves) {
  Rigidbody& body = Ball({0, 5, 0});
  body.SetKinematic(true);
  for (int i = 1; i <= 5; ++i) {
    body.MovePosition({0.1f * i, 5, 0});
    Steps(1);
  }
  EXPECT_NEAR(body.Velocity().x, 0.1f / kStep, 1e-3f);
  EXPECT_NEAR(body.transform().Position().x, 0.5f, 1e-5f);
  EXPECT_NEAR(body.transform().Position().y, 5.0f, 1e-5f);  // no gravity for a kinematic body

  // Moved by its transform, as a navigation agent moves a mob.
  body.transform().SetPosition({0.5f, 5, 0.2f});
  Steps(1);
  EXPECT_NEAR(body.Velocity().z, 0.2f / kStep, 1e-3f);
  Steps(1);
  EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 1e-4f);

  // Turned by its moves, faster than the cap on simulated spin: the reading is the turn it made.
  const float perStep = 0.2f;  // radians, 10 per second
  for (int i = 1; i <= 3; ++i) {
    body.MoveRotation(glm::angleAxis(perStep * i, Vec3(0, 1, 0)));
    Steps(1);
  }
  EXPECT_NEAR(body.AngularVelocity().y, perStep / kStep, 1e-2f);
}

TEST_F(RigidbodyTest, AMovingKinematicBodyPushesADynamicOne) {
  Rigidbody& pusher = Ball({-2, 0, 0}, 0.5f, "Pusher");
  pusher.SetKinematic(true);
  Rigidbody& ball = Ball({0, 0, 0});
  ball.SetUseGravity(false);
  for (int i = 1; i <= 25; ++i) {
    pusher.MovePosition({-2 + 0.1f * i, 0, 0});
    Steps(1);
  }
  EXPECT_GT(ball.transform().Position().x, 1.0f);
  EXPECT_GT(ball.Velocity().x, 1.0f);
}

TEST_F(RigidbodyTest, SettingsShapeTheMotion) {
  struct Case {
    const char* name;
    void (*setup)(Rigidbody&);
    Vec3 expectedVelocity;  // after one step from (0, 0, 10) with gravity
  };
  const float g = 9.81f * kStep;
  const Case cases[] = {
      {"plain", [](Rigidbody&) {}, {0, -g, 10}},
      {"no gravity", [](Rigidbody& b) { b.SetUseGravity(false); }, {0, 0, 10}},
      {"drag 3",
       [](Rigidbody& b) {
         b.SetDrag(3);
         b.SetUseGravity(false);
       },
       Vec3(0, 0, 10) / (1 + 3 * kStep)},
      {"frozen y", [](Rigidbody& b) { b.SetConstraints(Freeze::PositionY); }, {0, 0, 10}},
      {"frozen position", [](Rigidbody& b) { b.SetConstraints(Freeze::Position); }, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rigidbody& ball = Ball({0, 50, 0});
    c.setup(ball);
    ball.SetVelocity({0, 0, 10});
    Steps(1);
    EXPECT_NEAR(ball.Velocity().x, c.expectedVelocity.x, 1e-4f);
    EXPECT_NEAR(ball.Velocity().y, c.expectedVelocity.y, 1e-4f);
    EXPECT_NEAR(ball.Velocity().z, c.expectedVelocity.z, 1e-4f);
    ball.GetObject().DestroyImmediate();
  }
}

TEST_F(RigidbodyTest, AngularSpeedIsCappedAndFrozenRotationDoesNotTurn) {
  Rigidbody& spinner = Ball({0, 0, 0});
  spinner.SetUseGravity(false);
  spinner.AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  Steps(1);
  // Capped, then slowed a little by the default angular drag.
  EXPECT_LE(glm::length(spinner.AngularVelocity()), Rigidbody::kDefaultMaxAngularVelocity);
  EXPECT_GT(glm::length(spinner.AngularVelocity()), Rigidbody::kDefaultMaxAngularVelocity * 0.99f);
  spinner.SetMaxAngularVelocity(9999);
  spinner.AddTorque({0, 1000, 0}, ForceMode::VelocityChange);
  Steps(1);
  EXPECT_GT(glm::length(spinner.AngularVelocity()), 100.0f);

  Rigidbody& still = Ball({5, 0, 0});
  still.SetUseGravity(false);
  still.SetConstraints(Freeze::Rotation);
  still.AddTorque({50, 50, 50}, ForceMode::Impulse);
  Steps(5);
  EXPECT_NEAR(engine::Angle(still.transform().Rotation(), engine::kIdentity), 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, AContinuousBodyDoesNotPassThroughAThinWall) {
  Box({0, 0, 10}, {10, 10, 0.1f}, false, "Wall");
  for (auto mode : {Rigidbody::CollisionDetection::Discrete, Rigidbody::CollisionDetection::Continuous}) {
    Rigidbody& shot = Ball({0, 0, 0}, 0.1f, "Shot");
    shot.SetUseGravity(false);
    shot.SetCollisionDetection(mode);
    shot.SetVelocity({0, 0, 150});  // 3 m a step
    Steps(10);
    bool stopped = shot.transform().Position().z < 10;
    EXPECT_EQ(stopped, mode == Rigidbody::CollisionDetection::Continuous);
    shot.GetObject().DestroyImmediate();
  }
}

TEST_F(RigidbodyTest, ARestingBodySleepsAndAForceWakesIt) {
  Floor();
  Rigidbody& ball = Ball({0, 0.5f, 0});
  Advance(4.0f, kStep);
  EXPECT_TRUE(ball.IsSleeping());
  ball.AddForce({0, 0, 1}, ForceMode::Impulse);
  Steps(1);
  EXPECT_FALSE(ball.IsSleeping());
  EXPECT_GT(ball.Velocity().z, 0.5f);
}

TEST_F(RigidbodyTest, TeleportingTheTransformMovesTheBody) {
  Rigidbody& ball = Ball({0, 10, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({1, 0, 0});
  Steps(5);
  ball.transform().SetPosition({0, 20, 0});
  EXPECT_NEAR(ball.Position().y, 20.0f, 1e-5f);  // read straight after the write
  Steps(1);
  EXPECT_NEAR(ball.transform().Position().x, kStep, 1e-4f);  // the velocity survives the teleport
  EXPECT_NEAR(ball.transform().Position().y, 20.0f, 1e-4f);
}

TEST_F(RigidbodyTest, InterpolationShowsThePoseBetweenTheLastTwoSteps) {
  Rigidbody& ball = Ball({0, 0, 0});
  ball.SetUseGravity(false);
  ball.SetInterpolation(Rigidbody::Interpolation::Interpolate);
  ball.SetVelocity({1, 0, 0});
  Step(1, kStep);      // one step: the body is at 0.02, the transform shows the step before
  Step(1, kStep / 2);  // no step; half way between the last two poses
  EXPECT_NEAR(ball.Position().x, kStep, 1e-5f);
  EXPECT_NEAR(ball.transform().Position().x, kStep / 2, 1e-4f);
}

TEST_F(RigidbodyTest, HiddenBodyKeepsItsVelocityAndCostsNoStep) {
  Rigidbody& ball = Ball({0, 0, 0});
  ball.SetUseGravity(false);
  ball.SetVelocity({2, 0, 0});
  ball.GetObject().SetActive(false);
  Steps(10);
  EXPECT_EQ(ball.transform().Position(), Vec3(0, 0, 0));
  ball.GetObject().SetActive(true);
  Steps(1);
  EXPECT_NEAR(ball.Velocity().x, 2.0f, 1e-5f);
  EXPECT_NEAR(ball.transform().Position().x, 2 * kStep, 1e-5f);
}

}  // namespace
}  // namespace borl::test
