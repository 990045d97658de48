#include <gtest/gtest.h>

#include <cmath>

#include "PhysicsTest.h"
#include "engine/render/Mesh.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

constexpr int kSide = 65;           // vertices along each side
constexpr Vec3 kScale{3, 1.5f, 3};  // the grid is stretched, and not evenly

float Height(float x, float z) {
  return 2.0f * std::sin(x * 0.3f) * std::cos(z * 0.2f);
}

/// A bumpy grid centred on the origin, made the way the island's terrain is: rows running towards -z, two
/// triangles per cell, fronts facing up.
std::shared_ptr<engine::render::Mesh> BumpyGrid() {
  auto mesh = std::make_shared<engine::render::Mesh>();
  const float half = (kSide - 1) * 0.5f;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      float px = x - half, pz = half - y;
      mesh->positions.push_back({px, Height(px, pz), pz});
    }
  }
  for (int y = 0; y + 1 < kSide; ++y) {
    for (int x = 0; x + 1 < kSide; ++x) {
      uint32_t v = static_cast<uint32_t>(y * kSide + x);
      mesh->indices.insert(mesh->indices.end(), {v, v + kSide + 1, v + kSide, v + kSide + 1, v, v + 1});
    }
  }
  return mesh;
}

class TerrainTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    Object& terrain = Object::Create("Terrain");
    terrain.transform().SetLocalScale(kScale);
    terrain.Add<engine::MeshCollider>().SetMesh(BumpyGrid());
    terrainLog = &terrain.Add<EventLog>();
  }

  EventLog* terrainLog = nullptr;
};

TEST_F(TerrainTest, RaysFromFarAboveFindTheSurfaceAndRaysFromBelowPassThrough) {
  for (Vec3 grid : {Vec3(0, 0, 0), Vec3(5.236f, 0, 0), Vec3(-10.5f, 0, 7.25f), Vec3(20, 0, -20)}) {
    SCOPED_TRACE(grid.x);
    Vec3 world = grid * kScale;
    auto hit = World().Raycast({world.x, 3000, world.z}, {0, -1, 0}, 8000);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetObject().Name(), "Terrain");
    // Flat triangles between the samples: close to the smooth height, scaled.
    EXPECT_NEAR(hit->point.y, Height(grid.x, grid.z) * kScale.y, 0.15f);
    EXPECT_GT(hit->normal.y, 0.5f);
    EXPECT_GE(hit->triangleIndex, 0);
    EXPECT_FALSE(World().Raycast({world.x, -100, world.z}, {0, 1, 0}, 8000));
  }
}

TEST_F(TerrainTest, HitNormalsAreThoseOfTheStretchedSurface) {
  auto mesh = BumpyGrid();
  for (Vec3 grid : {Vec3(5.236f, 0, 0), Vec3(-10.5f, 0, 7.25f), Vec3(3, 0, -12)}) {
    SCOPED_TRACE(grid.x);
    Vec3 world = grid * kScale;
    auto hit = World().Raycast({world.x, 100, world.z}, {0, -1, 0}, 200);
    ASSERT_TRUE(hit);
    ASSERT_GE(hit->triangleIndex, 0);
    auto corner = [&](int k) { return mesh->positions[mesh->indices[hit->triangleIndex * 3 + k]] * kScale; };
    Vec3 expected = glm::normalize(glm::cross(corner(1) - corner(0), corner(2) - corner(0)));
    EXPECT_GT(glm::dot(hit->normal, expected), 0.9999f);
  }
}

TEST_F(TerrainTest, BodiesComeToRestOnTheSurface) {
  // Two hollows of the grid: a crate settles in one, a frictionless upright capsule like the player's in the
  // other.
  Vec3 first = Vec3(-5.236f, 0, 0) * kScale;
  Vec3 second = Vec3(15.708f, 0, 0) * kScale;
  float firstGround = World().Raycast({first.x, 100, first.z}, {0, -1, 0}, 200)->point.y;
  float secondGround = World().Raycast({second.x, 100, second.z}, {0, -1, 0}, 200)->point.y;

  Object& crate = Object::Create("Crate");
  crate.transform().SetPosition({first.x, 10, first.z});
  auto& crateBody = crate.Add<Rigidbody>();
  crate.Add<engine::BoxCollider>();
  Object& player = Object::Create("Player");
  player.transform().SetPosition({second.x, 6, second.z});
  auto& playerBody = player.Add<Rigidbody>();
  playerBody.SetConstraints(engine::Freeze::Rotation);
  player.Add<engine::CapsuleCollider>().SetMaterial(engine::PhysicsMaterial::Frictionless());

  Advance(6.0f, kStep);
  EXPECT_NEAR(crate.transform().Position().y, firstGround + 0.5f, 0.15f);
  EXPECT_NEAR(crate.transform().Position().x, first.x, 0.5f);
  EXPECT_LT(glm::length(crateBody.Velocity()), 0.05f);
  EXPECT_NEAR(player.transform().Position().y, secondGround + 1.0f, 0.15f);
  EXPECT_NEAR(player.transform().Position().x, second.x, 0.5f);
}

TEST_F(TerrainTest, ATriggerOnTheGroundNoticesItAndLeavesItWhenMoved) {
  // A placement zone without a body, as a build marker would be, half sunk into the ground at the origin.
  auto& zone = Box({0, Height(0, 0) * kScale.y, 0}, {2, 2, 2}, true, "Zone");
  EventLog& zoneLog = zone.GetObject().Add<EventLog>();
  Steps(3);
  EXPECT_EQ(zoneLog.Count("TriggerEnter:Terrain"), 1);
  EXPECT_EQ(zoneLog.Count("TriggerStay:Terrain"), 2);
  EXPECT_EQ(terrainLog->Count("TriggerEnter:Zone"), 1);

  zone.transform().SetPosition({0, 20, 0});  // lifted well clear of the ground
  Steps(1);
  EXPECT_EQ(zoneLog.Count("TriggerExit:Terrain"), 1);
  EXPECT_EQ(terrainLog->Count("TriggerExit:Zone"), 1);
  Steps(2);
  EXPECT_EQ(zoneLog.Count("TriggerStay:Terrain"), 2);
}

}  // namespace
}  // namespace borl::test
