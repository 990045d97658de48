/*
 * Exercises colliders both as geometry that can be queried and as parts of the simulation. The
 * geometric tests compare bounds, closest points and ray distances with values worked out by hand
 * from size, scale and pose. The simulated ones let bodies settle with Advance, change a floor or
 * a material, and read back where the bodies end up or how fast they move. Several tests change a
 * transform and cast a ray with no step in between, so a query has to see the new pose or scale by
 * itself.
 */
#include "engine/physics/Collider.h"

#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTest.h"
#include "engine/render/Mesh.h"

namespace borl::test {
namespace {

using engine::CapsuleCollider;
using engine::Collider;
using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

class ColliderTest : public PhysicsTest {};

// Compares axis by axis, so the tolerance bounds each component and not the distance. A failure is
// reported at these lines, which is why the loops calling this helper name their case with
// SCOPED_TRACE.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(ColliderTest, BoundsFollowNonUniformScaleAndStayReadableWhileHidden) {
  Object& box = Object::Create("Box");
  box.transform().SetPosition({1, 2, 3});
  box.transform().SetLocalScale({2, 1, 1});
  box.transform().SetRotation(engine::Euler(0, 90, 0));
  auto& boxShape = box.Add<engine::BoxCollider>();
  boxShape.SetSize({1, 2, 3});
  boxShape.SetCenter({0, 1, 0});

  Object& sphere = Object::Create("Sphere");
  sphere.transform().SetLocalScale({1, 3, 2});
  sphere.Add<engine::SphereCollider>().SetRadius(0.5f);

  Object& capsule = Object::Create("Capsule");
  capsule.transform().SetLocalScale({1, 1, 2});
  auto& capsuleShape = capsule.Add<CapsuleCollider>();
  capsuleShape.SetDirection(CapsuleCollider::Axis::Z);
  capsuleShape.SetHeight(4);

  Object& flat = Object::Create("Flat");
  flat.transform().SetLocalScale({2, 1, 3});
  flat.Add<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});

  struct Case {
    Object* object;
    Vec3 center;
    Vec3 extents;
  };
  // A sphere stays round and takes the largest scale: 0.5 * 3 = 1.5. The capsule's height follows
  // the scale along its axis, 4 * 2 / 2 = 4, while its radius follows the other two axes and stays
  // 0.5. The flat mesh keeps a zero extent in y.
  const Case cases[] = {
      {&box, {1, 3, 3}, {1.5f, 1, 1}},  // (2, 2, 3) after scale, turned a quarter about y
      {&sphere, {0, 0, 0}, {1.5f, 1.5f, 1.5f}},
      {&capsule, {0, 0, 0}, {0.5f, 0.5f, 4}},
      {&flat, {0, 0, 0}, {2, 0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object->Name());
    engine::render::Bounds shown = c.object->Get<Collider>()->GetBounds();
    ExpectNear(shown.Center(), c.center);
    ExpectNear(shown.Extents(), c.extents);
    c.object->SetActive(false);
    EXPECT_FALSE(c.object->Get<Collider>()->InWorld());
    // Out of the world the bounds must still come from the shape and the transform, and equal
    // those read before hiding.
    engine::render::Bounds hidden = c.object->Get<Collider>()->GetBounds();
    ExpectNear(hidden.Center(), c.center);
    ExpectNear(hidden.Extents(), c.extents);
  }
}

TEST_F(ColliderTest, ClosestPointLiesOnTheShapeOrIsThePointInside) {
  auto& box = Box({0, 0, 0}, {2, 2, 2}, false, "Box");
  Object& capsule = Object::Create("Capsule");
  capsule.transform().SetPosition({10, 0, 0});
  capsule.Add<CapsuleCollider>();  // radius 0.5, height 2 along y
  Object& quad = Object::Create("Quad");
  quad.transform().SetPosition({20, 0, 0});
  quad.Add<engine::MeshCollider>().SetMesh({{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});

  struct Case {
    const Collider* collider;
    Vec3 from;
    Vec3 expected;
  };
  // The second box case is nearest to an edge, not a face. The capsule's top is at y = 1, half its
  // height with the cap included, and its side is at x = 10.5. The quad is hit once within its
  // area and once beyond its rim at x = 21.
  const Case cases[] = {
      {&box, {5, 0, 0}, {1, 0, 0}},
      {&box, {5, 5, 0}, {1, 1, 0}},
      {&box, {0.2f, 0.3f, 0}, {0.2f, 0.3f, 0}},  // inside
      {capsule.Get<Collider>(), {10, 10, 0}, {10, 1, 0}},
      {capsule.Get<Collider>(), {13, 0.2f, 0}, {10.5f, 0.2f, 0}},
      {quad.Get<Collider>(), {20.5f, 4, 0.5f}, {20.5f, 0, 0.5f}},
      {quad.Get<Collider>(), {25, 0, 0}, {21, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.collider->Name());
    ExpectNear(c.collider->ClosestPoint(c.from), c.expected, 1e-2f);
  }
  // Readable while hidden, and at the pose the transform has then.
  box.GetObject().SetActive(false);
  // The box is 2 high, so its underside is now at y = 9, the point nearest to the origin.
  box.transform().SetPosition({0, 10, 0});
  ExpectNear(box.ClosestPoint({0, 0, 0}), {0, 9, 0}, 1e-2f);
}

TEST_F(ColliderTest, StaticCollidersMoveWithTheirTransformAndWakeWhatRestsOnThem) {
  auto& floor = Floor(0);
  Rigidbody& ball = Ball({0, 0.5f, 0});
  Advance(4.0f, kStep);
  // The ball has to be asleep first, or the fall below would not show that moving the floor wakes
  // it.
  ASSERT_TRUE(ball.IsSleeping());
  floor.transform().SetPosition({0, -3, 0});  // the top is now at -2
  Advance(2.0f, kStep);
  // A ball of radius 0.5 on a top at -2 rests at -1.5; one left asleep would still hang at 0.5.
  EXPECT_NEAR(ball.transform().Position().y, -1.5f, 0.05f);

  Advance(4.0f, kStep);
  ASSERT_TRUE(ball.IsSleeping());
  floor.Destroy();
  Steps(30);
  // The ball was asleep at about -1.5, so being below -2 means that it woke and fell through where
  // the floor had been.
  EXPECT_LT(ball.transform().Position().y, -2.0f);
}

TEST_F(ColliderTest, AMovedFloorWakesEveryBodyOnItAndNoneElsewhereHoweverManyBodiesThereAre) {
  // A few bodies are looked through one by one, many through the broadphase.
  for (int side : {1, 10}) {
    auto& floor = Floor(0);
    auto& farFloor = Floor(0, {4, 2, 4});
    farFloor.transform().SetPosition({100, -1, 0});
    std::vector<Rigidbody*> balls;
    for (int i = 0; i < side * side; ++i) {
      // Lays the balls out on a square grid with 2 between centres, from -9 up to 9 when side is
      // 10. With a radius of 0.5 they do not touch, so none is woken by a neighbour.
      balls.push_back(&Ball({static_cast<float>(i % side) * 2 - 9, 0.5f, static_cast<float>(i / side) * 2 - 9}));
    }
    Rigidbody& far = Ball({100, 0.5f, 0}, 0.5f, "Far");
    Advance(4.0f, kStep);
    ASSERT_TRUE(far.IsSleeping()) << side;
    for (Rigidbody* ball : balls) ASSERT_TRUE(ball->IsSleeping()) << side;
    floor.transform().SetPosition({0, -3, 0});  // the top is now at -2
    Advance(2.0f, kStep);
    for (Rigidbody* ball : balls) EXPECT_NEAR(ball->transform().Position().y, -1.5f, 0.05f) << side;
    // The far ball lies on its own floor at x = 100, and moving the other floor must not disturb
    // its sleep.
    EXPECT_TRUE(far.IsSleeping()) << side;
    // Both rounds share one world, so the bodies and floors are removed at once; leftovers would
    // change the body count and the contacts of the next round.
    for (Rigidbody* ball : balls) ball->GetObject().DestroyImmediate();
    far.GetObject().DestroyImmediate();
    floor.GetObject().DestroyImmediate();
    farFloor.GetObject().DestroyImmediate();
  }
}

TEST_F(ColliderTest, CollidersAreRemovedOrDisabledSingly) {
  Object& wall = Object::Create("Wall");
  wall.transform().SetPosition({0, 0, 5});
  auto& front = wall.Add<engine::BoxCollider>();
  auto& back = wall.Add<engine::BoxCollider>();
  back.SetCenter({0, 0, 3});
  // The front box has its near face at 5 - 0.5 = 4.5. The back one is centred at 5 + 3 = 8, so the
  // ray meets it at 7.5 once the front is out of the way.
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);
  front.SetEnabled(false);
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-4f);
  front.SetEnabled(true);
  front.DestroyImmediate();
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 7.5f, 1e-4f);
  EXPECT_TRUE(back.InWorld());
}

TEST_F(ColliderTest, AShapeFollowsEvenASmallScaleChangeOfItsTransform) {
  Object& wall = Box({0, 0, 5}, {2, 2, 2}, false, "Wall").GetObject();
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.0f, 1e-4f);
  // Half the depth becomes 1.01, so the face moves from 4 to 3.99. The change is small, yet a
  // hundred times the tolerance, so a shape that kept its old scale would fail.
  wall.transform().SetLocalScale({1, 1, 1.01f});  // the near face comes 1 cm closer
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 3.99f, 1e-4f);
}

TEST_F(ColliderTest, ABodyRestsOnAScaledFloor) {
  Object& floor = Box({0, 0, 0}, {10, 1, 10}, false, "Floor").GetObject();
  floor.transform().SetLocalScale({1, 4, 1});  // the top rises to 2
  Rigidbody& ball = Ball({0, 5, 0});
  Advance(2.0f, kStep);
  // The floor's half height is 0.5 * 4 = 2, and the ball's radius adds 0.5.
  EXPECT_NEAR(ball.transform().Position().y, 2.5f, 0.02f);
}

TEST_F(ColliderTest, ABodyRidesAFloorThatGrowsUnderItStepByStep) {
  // Every step rescales the floor while the ball keeps touching it, so the pair's contact must follow each new
  // shape rather than the one it was first made for.
  Object& floor = Box({0, 0, 0}, {10, 1, 10}, false, "Floor").GetObject();
  Rigidbody& ball = Ball({0, 1, 0});
  Advance(1.0f, kStep);
  EXPECT_NEAR(ball.transform().Position().y, 1.0f, 0.02f);
  constexpr int kGrowSteps = 60;
  for (int i = 1; i <= kGrowSteps; ++i) {
    // The scale grows by 0.05 a step, which lifts the top by 0.025. After 60 steps it is 4, and
    // the top has gone from 0.5 to 2.
    floor.transform().SetLocalScale({1, 1 + 3 * static_cast<float>(i) / kGrowSteps, 1});  // the top rises to 2
    Advance(kStep, kStep);
  }
  Advance(1.0f, kStep);
  EXPECT_NEAR(ball.transform().Position().y, 2.5f, 0.02f);
}

TEST_F(ColliderTest, AConvexMeshBodyRestsOnItsHull) {
  Floor(0);
  Object& crate = Object::Create("Crate");
  crate.transform().SetPosition({0, 3, 0});
  crate.transform().SetLocalScale({1, 0.5f, 1});  // a cube of 2 squashed to 1 high
  crate.Add<Rigidbody>();
  auto& hull = crate.Add<engine::MeshCollider>();
  std::vector<Vec3> corners;
  // The three low bits of i pick the signs of x, y and z, so i = 5 gives (1, -1, 1).
  for (int i = 0; i < 8; ++i) corners.push_back({i & 1 ? 1.0f : -1.0f, i & 2 ? 1.0f : -1.0f, i & 4 ? 1.0f : -1.0f});
  hull.SetMesh(corners, {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7});  // the hull needs the points, not the faces
  hull.SetConvex(true);
  Advance(2.0f, kStep);
  // The scale halves the cube's half height from 1 to 0.5, so its centre rests at 0.5 and the ray
  // from above meets the top at 1.
  EXPECT_NEAR(crate.transform().Position().y, 0.5f, 0.02f);
  auto hit = World().Raycast({0, 10, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->point.y, 1.0f, 0.02f);
}

TEST_F(ColliderTest, AFrictionlessMaterialSlidesWhereTheDefaultStops) {
  Floor(0);
  Rigidbody& plain = Ball({0, 0.5f, 0}, 0.5f, "Plain");
  Rigidbody& slick = Ball({5, 0.5f, 0}, 0.5f, "Slick");
  // The balls start 5 apart in x and both move along z, so they do not meet.
  for (Rigidbody* body : {&plain, &slick}) {
    body->SetConstraints(engine::Freeze::Rotation);  // slide, do not roll
    body->SetVelocity({0, 0, 3});
  }
  slick.GetObject().Get<Collider>()->SetMaterial(engine::PhysicsMaterial::Frictionless());
  Advance(1.5f, kStep);
  EXPECT_NEAR(plain.Velocity().z, 0.0f, 0.05f);
  EXPECT_NEAR(slick.Velocity().z, 3.0f, 0.05f);
}

TEST_F(ColliderTest, ContactsNameTheColliderOfTheBodyThatTouched) {
  Floor(0);
  Object& body = Object::Create("Body");
  body.transform().SetPosition({0, 3, 0});
  // The low sphere is off to one side of the body, which would tip over on landing if it could
  // rotate.
  body.Add<Rigidbody>().SetConstraints(engine::Freeze::Rotation);
  Object& high = body.AddChild("High");
  high.transform().SetLocalPosition({-1, 0.5f, 0});
  high.Add<engine::SphereCollider>();
  Object& low = body.AddChild("Low");
  low.transform().SetLocalPosition({1, -0.5f, 0});
  low.Add<engine::SphereCollider>();
  EventLog& bodyLog = body.Add<EventLog>();
  EventLog& lowLog = low.Add<EventLog>();
  EventLog& highLog = high.Add<EventLog>();
  Advance(1.5f, kStep);

  // The body hears of the contact as well as the child whose collider touched; the other child,
  // whose sphere stays about 1 above the floor, must hear nothing.
  ASSERT_EQ(bodyLog.Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(lowLog.Count("CollisionEnter:Floor"), 1);
  EXPECT_EQ(highLog.Count("CollisionEnter:Floor"), 0);
  const engine::Collision& hit = bodyLog.collisions.front();
  ASSERT_FALSE(hit.contacts.empty());
  EXPECT_EQ(hit.contacts.front().thisCollider.TryGet(), low.Get<Collider>());
  EXPECT_EQ(hit.GetObject().Name(), "Floor");
  EXPECT_NEAR(body.transform().Position().y, 1.0f, 0.02f);  // resting on the low sphere
}

TEST_F(ColliderTest, TheBodyOfAColliderFollowsItsPlaceInTheTree) {
  Object& hand = Object::Create("Hand");
  hand.transform().SetPosition({0, 0, 10});
  Rigidbody& body = hand.Add<Rigidbody>();
  body.SetKinematic(true);
  auto& item = Box({0, 0, 5}, {1, 1, 1}, false, "Item");
  EXPECT_EQ(item.AttachedRigidbody(), nullptr);

  // Taking a parent keeps the world position: the item stays at z = 5, which is -5 relative to the
  // hand.
  item.GetObject().SetParent(&hand);
  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1})->GetRigidbody(), &body);
  // Moved with the body, and by a change of its own place below it.
  hand.transform().SetPosition({0, 0, 20});
  // With the hand at 20 the item is at 15 and its near face at 14.5. The local move to -10 below
  // brings it to 10, and the face to 9.5.
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 14.5f, 1e-4f);
  item.transform().SetLocalPosition({0, 0, -10});
  EXPECT_NEAR(World().Raycast({0, 0, 0}, {0, 0, 1})->distance, 9.5f, 1e-4f);

  item.GetObject().SetParent(nullptr);
  EXPECT_EQ(item.AttachedRigidbody(), nullptr);
  body.Destroy();
  // The step lets the destruction of the body take effect before the item goes back under the
  // hand.
  Step();
  item.GetObject().SetParent(&hand);
  EXPECT_EQ(World().Raycast({0, 0, 0}, {0, 0, 1})->GetRigidbody(), nullptr);  // static again
}

}  // namespace
}  // namespace borl::test
