/*
 * Tests vector helpers with inputs that can be checked by hand, such as 3-4-5 triangles, comparing
 * rounded results by component through ExpectNear. Vectors without length get their own cases,
 * since normalising or projecting by plain division would divide by zero. The damping test carries
 * one velocity vector from call to call.
 */
#include "engine/math/VectorMath.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;
using engine::Vec3;

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(VectorMath, AVectorWithoutLengthNormalisesToZero) {
  ExpectNear(engine::Normalized(Vec3(0, 3, 4)), {0, 0.6f, 0.8f});
  EXPECT_EQ(engine::Normalized(Vec3(0)), Vec3(0));
  // A length of 1e-7 already counts as zero, so a tiny leftover does not become a full-length
  // direction.
  EXPECT_EQ(engine::Normalized(Vec3(1e-7f, 0, 0)), Vec3(0));
  EXPECT_EQ(engine::Normalized(Vec2(0)), Vec2(0));
  EXPECT_FLOAT_EQ(glm::length(engine::Normalized(Vec2(-2, 2))), 1.0f);
}

TEST(VectorMath, ClampMagnitudeShortensOnlyLongVectors) {
  ExpectNear(engine::ClampMagnitude(Vec3(0, 6, 8), 5), {0, 3, 4});
  ExpectNear(engine::ClampMagnitude(Vec3(0, 3, 4), 10), {0, 3, 4});
  EXPECT_EQ(engine::ClampMagnitude(Vec3(0), 1), Vec3(0));
}

TEST(VectorMath, LerpAndMoveTowardsStopAtTheTarget) {
  ExpectNear(engine::Lerp(Vec3(0), Vec3(2, 4, 6), 0.5f), {1, 2, 3});
  ExpectNear(engine::Lerp(Vec3(0), Vec3(2, 4, 6), 5), {2, 4, 6});
  ExpectNear(engine::MoveTowards(Vec3(0), Vec3(0, 0, 10), 3), {0, 0, 3});
  ExpectNear(engine::MoveTowards(Vec3(0), Vec3(0, 0, 2), 3), {0, 0, 2});
  // Equal points leave no direction to move in, so the step must not depend on dividing by their
  // distance.
  ExpectNear(engine::MoveTowards(Vec3(1), Vec3(1), 3), Vec3(1));
}

TEST(VectorMath, SmoothDampMovesEachAxisAndIgnoresAFrameOfNoTime) {
  Vec3 velocity(0);
  Vec3 p(0);
  for (int frame = 0; frame < 240; ++frame) p = engine::SmoothDamp(p, Vec3(1, -2, 3), velocity, 0.2f, 1.0f / 60.0f);
  ExpectNear(p, {1, -2, 3}, 1e-3f);
  velocity = Vec3(1, 1, 1);
  ExpectNear(engine::SmoothDamp(Vec3(5), Vec3(0), velocity, 0.2f, 0.0f), Vec3(5));
  ExpectNear(velocity, Vec3(1));
}

TEST(VectorMath, ProjectionsSplitAVectorAlongAndAcrossANormal) {
  Vec3 v(3, 4, 5);
  Vec3 n(0, 2, 0);  // need not be unit length
  // dot(v, n) / dot(n, n) = 8 / 4 = 2, and 2 * n = (0, 4, 0). What remains of v, (3, 0, 5), is the
  // part across.
  ExpectNear(engine::Project(v, n), {0, 4, 0});
  ExpectNear(engine::ProjectOnPlane(v, n), {3, 0, 5});
  // With no normal there is nothing along it, so the whole vector counts as across and the two
  // parts still add up to v.
  ExpectNear(engine::Project(v, Vec3(0)), Vec3(0));
  ExpectNear(engine::ProjectOnPlane(v, Vec3(0)), v);
}

TEST(VectorMath, FlatDistanceIgnoresHeight) {
  EXPECT_FLOAT_EQ(engine::FlatDistance(Vec3(0, 0, 0), Vec3(3, 100, 4)), 5.0f);
  EXPECT_FLOAT_EQ(engine::FlatDistance(Vec3(1, -5, 1), Vec3(1, 5, 1)), 0.0f);
}

TEST(VectorMath, FrontFacesAreTheClockwiseSide) {
  // Seen from z = -10 looking forward (x right, y up): origin, up, right runs clockwise.
  Vec3 a(0, 0, 0);
  Vec3 b(0, 1, 0);
  Vec3 c(1, 0, 0);
  // The cross product of b - a and c - a is (0, 0, -1), towards the viewer; swapping b and c flips
  // it.
  ExpectNear(engine::FaceNormal(a, b, c), {0, 0, -1});
  ExpectNear(engine::FaceNormal(a, c, b), {0, 0, 1});
  // A ground triangle listed clockwise from above faces up.
  ExpectNear(engine::FaceNormal(Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 0)), {0, 1, 0});
  EXPECT_EQ(engine::FaceNormal(a, b, b), Vec3(0));
}

}  // namespace
