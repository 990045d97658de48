/*
 * Checks rays, sphere sweeps and overlap tests against colliders placed at known spots, so that
 * each expected distance follows from simple geometry. Most scenes look along the z axis from the
 * origin at the same two boxes, which differ in layer and depth. The queries run straight after
 * the scene is built, without a physics step in between, so they also rely on the world picking up
 * pending changes by itself. Layer masks, trigger settings and starting overlaps narrow what a
 * query reports.
 */
#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "engine/physics/Layers.h"
#include "engine/render/Mesh.h"

namespace borl::test {
namespace {

using engine::LayerMask;
using engine::Layers;
using engine::Object;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::StartingOverlaps;
using engine::Vec3;

constexpr Vec3 kDown{0, -1, 0};

class QueryTest : public PhysicsTest {
 protected:
  static constexpr int kNear = 8;
  static constexpr int kFar = 9;
  /// Two boxes on the z axis: "Near" at z = 5 on layer 8 and "Far" at z = 10 on layer 9.
  void TwoBoxes() {
    // Each box is one unit deep, so the faces towards the origin lie at z = 4.5 and z = 9.5, the
    // distances expected throughout.
    Box({0, 0, 5}, {1, 1, 1}, false, "Near").GetObject().SetLayer(kNear);
    Box({0, 0, 10}, {1, 1, 1}, false, "Far").GetObject().SetLayer(kFar);
  }
};

TEST_F(QueryTest, ARayReportsTheNearestHitOnTheMask) {
  TwoBoxes();
  struct Case {
    const char* name;
    LayerMask mask;
    float maxDistance;
    const char* expected;  // nullptr: no hit
    float distance;
  };
  const Case cases[] = {
      {"everything", engine::kAllLayers, 100, "Near", 4.5f},
      {"far layer only", Layers::Bit(kFar), 100, "Far", 9.5f},
      {"other layers", Layers::Bit(0) | Layers::Bit(3), 100, nullptr, 0},
      {"too short", engine::kAllLayers, 4.4f, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2 on purpose: the distance still comes back as 4.5, in world units
    // and not in multiples of the direction.
    auto hit = World().Raycast({0, 0, 0}, {0, 0, 2}, c.maxDistance, c.mask);
    if (c.expected == nullptr) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->GetObject().Name(), c.expected);
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f);
    EXPECT_NEAR(hit->point.z, c.distance, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
    // The boxes have colliders but no body, so a hit on them has no rigidbody to give.
    EXPECT_EQ(hit->GetRigidbody(), nullptr);
  }
}

TEST_F(QueryTest, RaysMeetEachPrimitiveOnItsSurface) {
  Object& tilted = Box({0, 0, 10}, {2, 2, 2}, false, "Box").GetObject();
  // Turned by 45 degrees, the box points an edge at the ray, √2 in front of its centre. At x =
  // -0.3 the slanted face lies 0.3 further back, hence z = 10.3 - √2.
  tilted.transform().SetRotation(engine::Euler(0, 45, 0));
  tilted.SetTag("Wood");
  Object& sphere = Object::Create("Sphere");
  sphere.transform().SetPosition({10, 0, 10});
  sphere.transform().SetLocalScale({1, 3, 2});  // the radius follows the largest factor
  sphere.Add<engine::SphereCollider>().SetRadius(1);
  Object& capsule = Object::Create("Capsule");
  capsule.transform().SetPosition({20, 0, 10});
  auto& shape = capsule.Add<engine::CapsuleCollider>();
  shape.SetRadius(0.5f);
  // The height includes both caps: the capsule reaches from z = 8 to z = 12, with its cap centres
  // at 8.5 and 11.5.
  shape.SetHeight(4);
  shape.SetDirection(engine::CapsuleCollider::Axis::Z);

  struct Case {
    Vec3 origin;
    Vec3 direction;
    const char* expected;
    Vec3 point;
    Vec3 normal;
  };
  const float r2 = std::sqrt(2.0f);
  // The last case meets the far cap off its tip. At z = 11.9 it is 0.4 past the cap centre, so the
  // surface is √(0.5² - 0.4²) = 0.3 out in x, and the normal is (0.3, 0, 0.4) / 0.5.
  const Case cases[] = {
      {{-0.3f, 0, 0}, {0, 0, 1}, "Box", {-0.3f, 0, 10.3f - r2}, {-1 / r2, 0, -1 / r2}},
      {{10, 0, 0}, {0, 0, 1}, "Sphere", {10, 0, 7}, {0, 0, -1}},
      {{10, 10, 10}, {0, -1, 0}, "Sphere", {10, 3, 10}, {0, 1, 0}},
      {{20, 0, 0}, {0, 0, 1}, "Capsule", {20, 0, 8}, {0, 0, -1}},       // the cap
      {{20, 5, 11}, {0, -1, 0}, "Capsule", {20, 0.5f, 11}, {0, 1, 0}},  // the side
      {{25, 0, 11.9f}, {-1, 0, 0}, "Capsule", {20.3f, 0, 11.9f}, {0.6f, 0, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    auto hit = World().Raycast(c.origin, c.direction);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetObject().Name(), c.expected);
    EXPECT_NEAR(glm::distance(hit->point, c.point), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::distance(hit->normal, c.normal), 0.0f, 1e-3f);
    EXPECT_NEAR(hit->distance, glm::distance(c.origin, c.point), 1e-3f);
  }
  EXPECT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1})->GetObject().CompareTag("Wood"));
}

TEST_F(QueryTest, RaysIgnoreBackFacesAndTheColliderTheyStartIn) {
  // An upward-facing quad: its corners run clockwise seen from above.
  Object& quad = Object::Create("Quad");
  quad.Add<engine::MeshCollider>().SetMesh({{-5, 0, -5}, {-5, 0, 5}, {5, 0, 5}, {5, 0, -5}}, {0, 1, 2, 0, 2, 3});
  auto fromAbove = World().Raycast({0, 10, 0}, kDown, 100);
  ASSERT_TRUE(fromAbove);
  EXPECT_NEAR(fromAbove->point.y, 0.0f, 1e-4f);
  EXPECT_NEAR(fromAbove->normal.y, 1.0f, 1e-4f);
  // The ray lands on the diagonal shared by both triangles, so either index is acceptable.
  EXPECT_GE(fromAbove->triangleIndex, 0);
  EXPECT_FALSE(World().Raycast({0, -10, 0}, {0, 1, 0}, 100));

  TwoBoxes();
  for (Vec3 origin : {Vec3(0, 0, 5), Vec3(0.3f, 0.2f, 4.8f)}) {  // inside Near
    auto hit = World().Raycast(origin, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->GetObject().Name(), "Far");
  }
  // The quad is still there, but this ray runs within its plane and gets no hit from it. The hits
  // are expected nearest first.
  auto all = World().RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].GetObject().Name(), "Near");
  EXPECT_EQ(all[1].GetObject().Name(), "Far");
  EXPECT_LT(all[0].distance, all[1].distance);
}

TEST_F(QueryTest, QueriesSeeCollidersMadeOrMovedInTheSameFrame) {
  auto& box = Box({0, 0, 5}, {1, 1, 1});
  auto hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);

  box.transform().SetPosition({0, 0, 20});
  hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 19.5f, 1e-3f);

  // A parent moved, or the scale changed: both reach the child's collider.
  Object& parent = Object::Create("Parent");
  box.GetObject().SetParent(&parent);
  // The parent was at the origin when the box joined it, so the box was still at z = 20. This
  // shift brings it to 10 and its front face to 9.5.
  parent.transform().SetPosition({0, 0, -10});
  hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);
  // Three times as deep, the box now reaches 1.5 towards the ray from its centre at z = 10.
  box.transform().SetLocalScale({1, 1, 3});
  hit = World().Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 8.5f, 1e-3f);

  box.SetEnabled(false);
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}));
  // Disabling acts at once, unlike destroying. The box must be enabled again first, or the final
  // miss would not prove that the destruction took effect.
  box.SetEnabled(true);
  box.Destroy();  // still there until the end of the frame
  EXPECT_TRUE(World().Raycast({0, 0, 0}, {0, 0, 1}));
  Step();
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}));
}

TEST_F(QueryTest, TriggersAreHitAsAskedAndBodiesThroughTheirColliders) {
  Box({0, 0, 3}, {1, 1, 1}, true, "Trigger");
  Object& body = Object::Create("Body");
  body.transform().SetPosition({0, 0, 8});
  body.Add<engine::Rigidbody>().SetUseGravity(false);
  Object& part = body.AddChild("Part");
  part.transform().SetLocalPosition({0, 0, -1});
  part.Add<engine::SphereCollider>();

  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1})->GetObject().Name(), "Trigger");
  auto solid = World().Raycast({0, 0, 0}, {0, 0, 1}, 100, engine::kAllLayers, QueryTriggers::Ignore);
  ASSERT_TRUE(solid);
  EXPECT_EQ(solid->GetObject().Name(), "Part");
  // The child has a collider but no body of its own, so the hit names the body on its parent. The
  // distance is 8 - 1 - 0.5, with the sphere's default radius.
  EXPECT_EQ(solid->GetRigidbody(), body.Get<engine::Rigidbody>());
  EXPECT_NEAR(solid->distance, 6.5f, 1e-3f);
  // This sets the default for queries that don't say how to treat triggers; an explicit choice
  // still overrides it, as the last check shows.
  World().queriesHitTriggers = false;
  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1})->GetObject().Name(), "Part");
  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1}, 100, engine::kAllLayers, QueryTriggers::Collide)->GetObject().Name(),
            "Trigger");
}

TEST_F(QueryTest, ALongRayDownFindsTheGround) {
  auto& ground = Floor(-40, {3000, 2, 3000});
  ground.GetObject().SetLayer(kFar);
  auto hit = World().Raycast({1000, 3000, -1200}, kDown, 8000, Layers::Bit(kFar));
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, -40.0f, 1e-2f);
  EXPECT_NEAR(hit->distance, 3040.0f, 1e-1f);
}

TEST_F(QueryTest, SphereSweepsReportStartingOverlapsOnlyWhenAsked) {
  TwoBoxes();
  Box({0, 0, 0.5f}, {1, 1, 1}, false, "Start");  // overlapped by the sphere where it starts
  auto first = World().SphereCast({0, 0, 0}, 1.0f, {0, 0, 1}, 100);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->GetObject().Name(), "Near");
  // The distance is how far the sphere's centre travels, while the point lies on the box: with
  // radius 1 it touches the face at 4.5 after moving 3.5.
  EXPECT_NEAR(first->distance, 3.5f, 1e-2f);
  EXPECT_NEAR(first->point.z, 4.5f, 1e-2f);
  EXPECT_NEAR(first->normal.z, -1.0f, 1e-2f);

  auto all = World().SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 100);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].GetObject().Name(), "Start");
  // A collider overlapped at the start is reported with distance exactly 0, which also sorts it
  // first.
  EXPECT_EQ(all[0].distance, 0.0f);
  EXPECT_EQ(all[1].GetObject().Name(), "Near");
  EXPECT_EQ(all[2].GetObject().Name(), "Far");
  auto later = World().SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 100, engine::kAllLayers, QueryTriggers::UseGlobal,
                                     StartingOverlaps::Ignore);
  EXPECT_EQ(later.size(), 2u);
  // The starting box is on layer 0, so the mask alone removes it here.
  auto masked = World().SphereCastAll({0, 0, 0}, 1.0f, {0, 0, 1}, 100, Layers::Bit(kFar));
  ASSERT_EQ(masked.size(), 1u);
  EXPECT_EQ(masked[0].GetObject().Name(), "Far");
}

TEST_F(QueryTest, OverlapsFindWhatTouchesTheShape) {
  TwoBoxes();
  Box({3, 0, 5}, {1, 1, 1}, true, "Trigger");
  auto names = [](const std::vector<engine::Ref<engine::Collider>>& found) {
    std::vector<std::string> out;
    for (const auto& c : found) out.push_back(c->Name());
    // Sorted so that the comparisons don't depend on the order in which the overlaps are found.
    std::sort(out.begin(), out.end());
    return out;
  };
  EXPECT_EQ(names(World().OverlapSphere({0, 0, 5}, 1.0f)), std::vector<std::string>{"Near"});
  // The sphere spans x from 0.5 to 2.5 and just touches a face of each box, which counts as an
  // overlap.
  EXPECT_EQ(names(World().OverlapSphere({1.5f, 0, 5}, 1.0f)), (std::vector<std::string>{"Near", "Trigger"}));
  EXPECT_EQ(names(World().OverlapSphere({1.5f, 0, 5}, 1.0f, engine::kAllLayers, QueryTriggers::Ignore)),
            std::vector<std::string>{"Near"});
  EXPECT_TRUE(World().OverlapSphere({0, 0, 7.5f}, 1.0f).empty());
  // The box is given by half extents: 2.5 either way from z = 7.5 covers 5 to 10 and reaches both
  // boxes. Taken as a full size it would end in the gap between them.
  EXPECT_EQ(names(World().OverlapBox({0, 0, 7.5f}, {0.5f, 0.5f, 2.5f})), (std::vector<std::string>{"Far", "Near"}));
  EXPECT_EQ(names(World().OverlapBox({0, 0, 7.5f}, {0.5f, 0.5f, 2.5f}, engine::kIdentity, Layers::Bit(kFar))),
            std::vector<std::string>{"Far"});
}

TEST_F(QueryTest, DegenerateQueriesHitNothing) {
  TwoBoxes();
  // A zero direction, a zero or negative length and a NaN origin give an empty result, whereas a
  // negative radius throws.
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 0}));
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, 0));
  EXPECT_FALSE(World().Raycast({0, 0, 0}, {0, 0, 1}, -5));
  EXPECT_FALSE(World().Raycast({NAN, 0, 0}, {0, 0, 1}));
  EXPECT_THROW(World().SphereCast({0, 0, 0}, -1, {0, 0, 1}), std::invalid_argument);
  // A sphere of no size is a ray.
  auto thin = World().SphereCast({0, 0, 0}, 0, {0, 0, 1});
  ASSERT_TRUE(thin);
  EXPECT_NEAR(thin->distance, 4.5f, 1e-3f);
}

}  // namespace
}  // namespace borl::test
