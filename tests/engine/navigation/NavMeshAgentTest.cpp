/*
 * Runs navigation agents on small generated meshes and checks where they walk, stop, face and
 * snap. A typical test builds the mesh through Nav(), spawns an agent, gives it a destination and
 * advances frames while reading its transform and state. Mesh and agent may come in either order,
 * but a destination is accepted only once the agent is on the mesh. Checks made before a frame has
 * run show which effects are immediate.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "support/EngineTest.h"

namespace {

using borl::test::EngineTest;
using engine::NavMeshAgent;
using engine::NavPathStatus;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using namespace borl::test;

class NavMeshAgents : public EngineTest {
 protected:
  // The position is set before the agent is added, because adding it snaps the object to the mesh
  // at once. Times and distances in the tests follow from these values: reaching 8 units a second
  // from rest takes about 8 / 20 = 0.4 seconds and 1.6 units, and braking takes as much.
  static NavMeshAgent& Spawn(Vec3 at) {
    Object& object = Object::Create("mob");
    object.transform().SetPosition(at);
    auto& agent = object.Add<NavMeshAgent>();
    agent.speed = 8.0f;
    agent.acceleration = 20.0f;
    agent.angularSpeed = 360.0f;
    return agent;
  }

  /// Frames until `done` holds, at most `seconds` of them; `each` runs after every frame.
  bool RunUntil(const std::function<bool()>& done, float seconds, const std::function<void()>& each = {}) {
    for (float t = 0; t < seconds; t += kFrame) {
      Step();
      // Calling an empty std::function throws, so the optional callback is tested first. It runs
      // before the exit test, so the final frame is observed too.
      if (each) each();
      if (done()) return true;
    }
    return false;
  }

  static bool Arrived(const NavMeshAgent& agent, Vec3 goal) {
    // Position alone would accept an agent running through the goal, so it must also have nearly
    // stopped. Height is left out, which lets goals be written with y = 0.
    return FlatDistance(agent.transform().Position(), goal) < 0.3f && glm::length(agent.Velocity()) < 0.1f;
  }
};

TEST_F(NavMeshAgents, WalksOverTheHillToItsDestinationStandingOnTheGround) {
  engine::NavMeshGeometry geometry;
  AddGround(geometry, Vec2(-64), Vec2(64), 2.0f, Hill);
  Nav().Build(geometry, SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(-40, 0, -30));
  const Vec3 goal(40, 0, 30);  // the straight line runs over the top
  ASSERT_TRUE(agent.SetDestination(goal));
  float highest = 0;
  float worstHeight = 0;
  float worstFacing = 0;
  bool arrived = RunUntil([&] { return Arrived(agent, goal); }, 30.0f,
                          [&] {
                            Vec3 p = agent.transform().Position();
                            highest = std::max(highest, p.y);
                            worstHeight = std::max(worstHeight, std::abs(p.y - Hill(p.x, p.z)));
                            Vec3 v = agent.Velocity();
                            // Facing is judged only above half the walking speed, because the
                            // agent may still be turning as it sets off and a slow velocity has no
                            // steady direction.
                            if (glm::length(Vec2(v.x, v.z)) > 4.0f) {
                              float off = std::abs(engine::Yaw(agent.transform().Forward()) - engine::Yaw(v));
                              // Yaw jumps between 180 and -180, so 179 against -179 differs by
                              // 358; 360 - 358 gives the real 2 degrees.
                              worstFacing = std::max(worstFacing, std::min(off, 360.0f - off));
                            }
                          });
  EXPECT_TRUE(arrived);
  EXPECT_GT(highest, 2.0f);       // it went up the hill rather than round it
  EXPECT_LT(worstHeight, 0.1f);   // and stood on the ground all the way
  EXPECT_LT(worstFacing, 25.0f);  // facing where it walked
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
  EXPECT_LT(agent.RemainingDistance(), 0.3f);
}

TEST_F(NavMeshAgents, WalksRoundAnObstaclePlacedAfterTheBuildWithoutCrossingIt) {
  // Placed before the walk starts, and placed across the path while the agent is on its way.
  for (float placedAfter : {0.0f, 1.0f}) {
    Nav().Build(FlatSquare(64), SmallSettings());
    NavMeshAgent& agent = Spawn(Vec3(0, 0, -20));
    const Vec3 goal(0, 0, 20);
    Object& wall = Object::Create("wall");
    // The wall stays inactive while it is placed and sized, so the obstacle first takes effect in
    // its final place.
    wall.SetActive(false);
    wall.transform().SetPosition(Vec3(0, 1, 0));
    wall.Add<engine::NavMeshObstacle>().size = Vec3(20, 2, 2);
    if (placedAfter == 0) {
      wall.SetActive(true);
      Step();
    }
    ASSERT_TRUE(agent.SetDestination(goal));
    bool crossed = false;
    float widest = 0;
    float walked = 0;
    bool arrived = RunUntil([&] { return Arrived(agent, goal); }, 30.0f,
                            [&] {
                              walked += kFrame;
                              // After 1 second the agent has covered about 1.6 + 0.6 * 8 = 6.4
                              // units and is near z = -13.6, so the wall appears ahead of it.
                              if (walked >= placedAfter) wall.SetActive(true);
                              Vec3 p = agent.transform().Position();
                              // The bounds match the wall's footprint of 20 by 2, centred on the
                              // origin.
                              crossed = crossed || (std::abs(p.x) < 10.0f && std::abs(p.z) < 1.0f);
                              widest = std::max(widest, std::abs(p.x));
                            });
    EXPECT_TRUE(arrived) << placedAfter;
    EXPECT_FALSE(crossed) << placedAfter;
    EXPECT_GE(widest, 10.0f) << placedAfter;
    // Both objects go before the next round, which must start without the old wall and agent.
    agent.GetObject().DestroyImmediate();
    wall.DestroyImmediate();
  }
}

TEST_F(NavMeshAgents, UnreachableGoalTakesItToTheNearestReachablePoint) {
  engine::NavMeshGeometry geometry;
  // The two plateaus leave a gap of 12 units, from x = -6 to 6, that no path crosses.
  AddGround(geometry, Vec2(-40, -20), Vec2(-6, 20), 2.0f, Flat);
  AddGround(geometry, Vec2(6, -20), Vec2(40, 20), 2.0f, Flat);
  Nav().Build(geometry, SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(-30, 0, 5));
  ASSERT_TRUE(agent.SetDestination(Vec3(30, 0, 5)));
  // Without the position test, the standing start at x = -30 could count as having stopped.
  EXPECT_TRUE(
      RunUntil([&] { return agent.transform().Position().x > -20 && glm::length(agent.Velocity()) < 0.01f; }, 20.0f));
  Vec3 p = agent.transform().Position();
  EXPECT_NEAR(p.x, -8.0f, 0.6f);  // the edge of its plateau
  EXPECT_NEAR(p.z, 5.0f, 0.5f);
  // SetDestination succeeds for a goal that is on the mesh but cut off, so the status is what
  // tells the two cases apart.
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Partial);
}

TEST_F(NavMeshAgents, SnapsToTheMeshWhenCreatedAndWhenEnabled) {
  Nav().Build(FlatSquare(64, 2.0f), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(5, 6, 5));
  EXPECT_TRUE(agent.IsOnNavMesh());
  // No frame has run yet: the drop from 6 to 2 happens as the agent is added.
  EXPECT_NEAR(agent.transform().Position().y, 2.0f, 1e-3f);
  EXPECT_NEAR(agent.transform().Position().x, 5.0f, 1e-3f);

  agent.SetEnabled(false);
  EXPECT_FALSE(agent.IsOnNavMesh());
  agent.transform().SetPosition(Vec3(10, 3.5f, -10));
  agent.SetEnabled(true);
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(glm::distance(agent.transform().Position(), Vec3(10, 2, -10)), 1e-3f);

  // Hidden with its object and shown elsewhere, likewise; the height offset lifts the object.
  agent.baseOffset = 1.5f;
  agent.GetObject().SetActive(false);
  agent.transform().SetPosition(Vec3(-20, 9, 20));
  agent.GetObject().SetActive(true);
  // The ground at 2 plus the offset of 1.5 gives 3.5.
  EXPECT_LT(glm::distance(agent.transform().Position(), Vec3(-20, 3.5f, 20)), 1e-3f);
}

TEST_F(NavMeshAgents, FarFromTheMeshItIsOffItUntilWarped) {
  Nav().Build(FlatSquare(64), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(500, 0, 0));
  EXPECT_FALSE(agent.IsOnNavMesh());
  EXPECT_TRUE(Logged("not near the mesh"));
  EXPECT_FALSE(agent.SetDestination(Vec3(0)));
  Step();
  // Exact equality, because an agent off the mesh must leave its transform untouched.
  EXPECT_EQ(agent.transform().Position(), Vec3(500, 0, 0));
  EXPECT_FALSE(agent.Warp(Vec3(400, 0, 0)));
  ASSERT_TRUE(agent.Warp(Vec3(3, 1, 4)));
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(glm::distance(agent.transform().Position(), Vec3(3, 0, 4)), 1e-3f);
  EXPECT_FALSE(agent.SetDestination(Vec3(0, 0, 300)));  // no mesh near that goal
  EXPECT_TRUE(agent.SetDestination(Vec3(20, 0, 4)));
}

TEST_F(NavMeshAgents, AgentEnabledBeforeTheBuildIsPlacedByIt) {
  NavMeshAgent& agent = Spawn(Vec3(12, 3, 12));
  EXPECT_FALSE(agent.IsOnNavMesh());
  Nav().Build(FlatSquare(64), SmallSettings());
  // The build itself places agents that were waiting for a mesh, without a frame in between.
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_LT(glm::distance(agent.transform().Position(), Vec3(12, 0, 12)), 1e-3f);
}

TEST_F(NavMeshAgents, PositionWrittenToTheTransformIsWhereItGoesOnFrom) {
  Nav().Build(FlatSquare(64), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(-30, 0, 0));
  // Moved by hand a little each frame, as a correction walk does, it stays where it was put.
  for (int i = 0; i < 60; ++i) {
    agent.transform().Translate(Vec3(0, 0, 4.0f / 60.0f), engine::Space::World);
    Step();
  }
  EXPECT_LT(glm::distance(agent.transform().Position(), Vec3(-30, 0, 4)), 1e-3f);
  // Another half second shows that the agent is not pulled back to where it was before.
  Advance(0.5f);
  EXPECT_LT(glm::distance(agent.transform().Position(), Vec3(-30, 0, 4)), 1e-3f);

  // Walking, it goes on towards its destination from where it was put.
  const Vec3 goal(30, 0, 0);
  agent.SetDestination(goal);
  Advance(1.0f);
  agent.transform().SetPosition(Vec3(10, 0, -20));
  Step();
  EXPECT_LT(FlatDistance(agent.transform().Position(), Vec3(10, 0, -20)), 0.5f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(RunUntil([&] { return Arrived(agent, goal); }, 20.0f));
}

TEST_F(NavMeshAgents, StopFlagAndStoppingDistanceBrakeWithoutLosingThePath) {
  Nav().Build(FlatSquare(64), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(-40, 0, 0));
  const Vec3 goal(40, 0, 0);
  agent.SetDestination(goal);
  Advance(1.0f);
  agent.isStopped = true;
  Advance(1.0f);
  // Braking from 8 units a second takes about 0.4 seconds, so the agent already stands still here.
  Vec3 held = agent.transform().Position();
  Advance(0.5f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
  EXPECT_LT(glm::distance(agent.transform().Position(), held), 0.01f);
  EXPECT_TRUE(agent.HasPath());

  agent.isStopped = false;
  agent.stoppingDistance = 10.0f;
  // The distance test is needed because the agent sets off from a standstill once the flag is
  // cleared.
  EXPECT_TRUE(
      RunUntil([&] { return agent.RemainingDistance() < 11.0f && glm::length(agent.Velocity()) < 0.01f; }, 20.0f));
  EXPECT_GT(agent.RemainingDistance(), 8.0f);
  EXPECT_LE(agent.RemainingDistance(), 10.0f);
}

TEST_F(NavMeshAgents, WrittenVelocityPushesItAndSteeringTakesOver) {
  Nav().Build(FlatSquare(64), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(0, 0, 0));
  agent.updateRotation = false;
  agent.SetVelocity(Vec3(10, 0, 0));
  EXPECT_EQ(agent.Velocity(), Vec3(10, 0, 0));
  Step();
  EXPECT_GT(agent.transform().Position().x, 0.1f);
  EXPECT_EQ(agent.transform().Rotation(), engine::kIdentity);
  Advance(2.0f);
  EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
  // The braking distance is v^2 / 2a = 100 / 40 = 2.5 units, which lies between the two bounds.
  float stopped = agent.transform().Position().x;
  EXPECT_GT(stopped, 2.0f);  // 10 units a second lost at 20 a second squared
  EXPECT_LT(stopped, 3.5f);
}

TEST_F(NavMeshAgents, PathIsReadyAtOnceThenWalkedThenForgotten) {
  Nav().Build(FlatSquare(64), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(-20, 0, 0));
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.RemainingDistance(), 0.0f);
  ASSERT_TRUE(agent.SetDestination(Vec3(20, 3, 0)));
  // No frame has passed since the request, so the path was found within the call.
  EXPECT_FALSE(agent.PathPending());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Complete);
  EXPECT_EQ(agent.Destination(), Vec3(20, 0, 0));  // on the mesh
  float first = agent.RemainingDistance();
  EXPECT_NEAR(first, 40.0f, 1e-3f);
  Advance(1.0f);
  EXPECT_LT(agent.RemainingDistance(), first - 5.0f);
  agent.ResetPath();
  EXPECT_FALSE(agent.HasPath());
  EXPECT_EQ(agent.PathStatus(), NavPathStatus::Invalid);
  Advance(1.0f);
  // Losing the path must brake the agent rather than leave it coasting.
  EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
}

TEST_F(NavMeshAgents, TimeScaleZeroHoldsThemWhereTheyAre) {
  Nav().Build(FlatSquare(64), SmallSettings());
  NavMeshAgent& agent = Spawn(Vec3(-20, 0, 0));
  agent.SetDestination(Vec3(20, 0, 0));
  // Half a second is enough to reach full speed, so the pause catches the agent in mid-walk.
  Advance(0.5f);
  engine::Time::SetScale(0);
  Vec3 held = agent.transform().Position();
  Advance(1.0f);
  EXPECT_EQ(agent.transform().Position(), held);
  engine::Time::SetScale(1);
  Advance(0.5f);
  EXPECT_GT(agent.transform().Position().x, held.x + 1.0f);
}

TEST_F(NavMeshAgents, CrowdKeepsAgentsApart) {
  Nav().Build(FlatSquare(64), SmallSettings());
  // The small offsets make the straight tracks pass 0.2 apart in the middle, far less than two
  // radii of 0.5, so without avoidance the agents would overlap.
  NavMeshAgent& a = Spawn(Vec3(-20, 0, 0.2f));
  NavMeshAgent& b = Spawn(Vec3(20, 0, -0.2f));
  a.SetDestination(Vec3(20, 0, 0));
  b.SetDestination(Vec3(-20, 0, 0));
  float closest = 1e9f;
  // The condition never holds, so the full 8 seconds run. 40 units at speed 8 take a little over
  // 5, which leaves time for going round each other.
  RunUntil([] { return false; }, 8.0f,
           [&] { closest = std::min(closest, FlatDistance(a.transform().Position(), b.transform().Position())); });
  EXPECT_GT(closest, 0.8f);  // two radii of 0.5, give or take the steering's slack
  EXPECT_TRUE(Arrived(a, Vec3(20, 0, 0)));
  EXPECT_TRUE(Arrived(b, Vec3(-20, 0, 0)));
}

}  // namespace
