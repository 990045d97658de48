#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Quat;
using engine::Vec3;

constexpr Vec3 kDown{0, -1, 0};

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Two rotations are the same when they carry the three axes to the same places (whatever the quaternions' sign).
void ExpectSameRotation(const Quat& a, const Quat& b, float tolerance = 1e-5f) {
  for (Vec3 axis : {engine::kRight, engine::kUp, engine::kForward}) ExpectNear(a * axis, b * axis, tolerance);
}

TEST(Rotation, EulerAnglesFollowTheLeftHandedFrame) {
  struct Case {
    Vec3 euler, vector, expected;
  };
  for (const Case& c : {
           Case{{0, 90, 0}, engine::kForward, engine::kRight},  // positive yaw turns right
           Case{{0, -90, 0}, engine::kForward, -engine::kRight},
           Case{{90, 0, 0}, engine::kForward, kDown},  // positive pitch looks down
           Case{{-90, 0, 0}, engine::kForward, engine::kUp},
           Case{{0, 0, 90}, engine::kRight, engine::kUp},  // positive roll lifts the right side
           // Order: roll first, then pitch, then yaw (outermost).
           Case{{90, 90, 0}, engine::kForward, kDown},
           Case{{90, 0, 90}, engine::kRight, engine::kForward},
           Case{{0, 90, 90}, engine::kRight, engine::kUp},
       }) {
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectNear(engine::Euler(c.euler) * c.vector, c.expected);
  }
}

TEST(Rotation, YawIsAtan2OfXAndZ) {
  EXPECT_FLOAT_EQ(engine::Yaw(engine::kForward), 0.0f);
  EXPECT_FLOAT_EQ(engine::Yaw(engine::kRight), 90.0f);
  EXPECT_FLOAT_EQ(engine::Yaw(-engine::kRight), -90.0f);
  EXPECT_FLOAT_EQ(engine::Yaw(Vec3(1, 5, 1)), 45.0f);  // height plays no part
  for (float yaw = -170.0f; yaw <= 170.0f; yaw += 17.0f) {
    EXPECT_NEAR(engine::Yaw(engine::Euler(0, yaw, 0) * engine::kForward), yaw, 1e-3f);
  }
}

TEST(Rotation, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    Vec3 written, readBack;
  };
  for (const Case& c : {
           Case{{30, 45, 60}, {30, 45, 60}}, Case{{-10, 0, 0}, {350, 0, 0}}, Case{{0, -90, 0}, {0, 270, 0}},
           Case{{0, 720 + 15, -30}, {0, 15, 330}},
           Case{{100, 0, 0}, {80, 180, 180}},  // past straight down reads back as the equivalent rotation
       }) {
    SCOPED_TRACE(testing::Message() << c.written.x << "," << c.written.y << "," << c.written.z);
    ExpectNear(engine::EulerAngles(engine::Euler(c.written)), c.readBack, 2e-3f);
  }
}

TEST(Rotation, EulerAnglesGiveBackTheSameRotationEverywhere) {
  // Includes pitches at and near straight up and down, where yaw and roll share an axis.
  for (float x : {-90.0f, -89.9f, -89.0f, -45.0f, 0.0f, 10.0f, 60.0f, 88.5f, 89.5f, 89.99f, 90.0f, 135.0f, 270.0f}) {
    for (float y : {0.0f, 37.0f, 180.0f, 300.0f}) {
      for (float z : {0.0f, 25.0f, 170.0f, 359.0f}) {
        SCOPED_TRACE(testing::Message() << x << "," << y << "," << z);
        Quat q = engine::Euler(x, y, z);
        Vec3 e = engine::EulerAngles(q);
        for (float angle : {e.x, e.y, e.z}) {
          EXPECT_GE(angle, 0.0f);
          EXPECT_LT(angle, 360.0f);
        }
        ExpectSameRotation(engine::Euler(e), q, 2e-4f);
      }
    }
  }
}

TEST(Rotation, AnglesAreReducedBeforeSineAndCosine) {
  // 3,600,030 degrees is exact in a float; converted to radians unreduced it would lose about 1e-3 radians.
  ExpectSameRotation(engine::Euler(0, 3600030.0f, 0), engine::Euler(0, 30, 0), 1e-6f);
  ExpectSameRotation(engine::AngleAxis(-3600030.0f, engine::kRight), engine::AngleAxis(-30, engine::kRight), 1e-6f);
}

TEST(Rotation, LookRotationCopesWithZeroAndStraightUpOrDown) {
  ExpectSameRotation(engine::LookRotation(Vec3(0)), engine::kIdentity);
  ExpectSameRotation(engine::LookRotation(engine::kForward), engine::kIdentity);
  ExpectNear(engine::EulerAngles(engine::LookRotation(engine::kRight)), {0, 90, 0}, 1e-3f);
  ExpectNear(engine::EulerAngles(engine::LookRotation(Vec3(0, -1, 1))), {45, 0, 0}, 1e-3f);  // looking down

  for (Vec3 forward : {engine::kUp, kDown, Vec3(0, 3, 0), Vec3(1e-7f, -1, 0), Vec3(2, 1, -3), Vec3(0, 0, -1)}) {
    SCOPED_TRACE(testing::Message() << forward.x << "," << forward.y << "," << forward.z);
    Quat q = engine::LookRotation(forward);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    ExpectNear(q * engine::kForward, glm::normalize(forward));
    // The right side stays level and the top points upwards as far as the forward allows.
    EXPECT_NEAR((q * engine::kRight).y, 0.0f, 1e-4f);
    EXPECT_GE((q * engine::kUp).y, -1e-5f);
  }
  // Straight down and up agree with pitching by 90 degrees.
  ExpectSameRotation(engine::LookRotation(kDown), engine::Euler(90, 0, 0));
  ExpectSameRotation(engine::LookRotation(engine::kUp), engine::Euler(-90, 0, 0));
}

TEST(Rotation, FromToRotationTurnsOneDirectionOntoAnother) {
  struct Case {
    Vec3 from, to;
  };
  for (const Case& c : {Case{{1, 0, 0}, {0, 1, 0}}, Case{{0, 0, 2}, {0, 0, 5}}, Case{{1, 0, 0}, {-1, 0, 0}},
                        Case{{0, 1, 0}, {0, -3, 0}}, Case{{1, 2, 3}, {-2, 0.5f, 1}}}) {
    SCOPED_TRACE(testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    ExpectNear(engine::FromToRotation(c.from, c.to) * glm::normalize(c.from), glm::normalize(c.to));
  }
  ExpectSameRotation(engine::FromToRotation(Vec3(0), engine::kUp), engine::kIdentity);
  ExpectSameRotation(engine::AngleAxis(45, Vec3(0)), engine::kIdentity);
}

TEST(Rotation, AngleBetweenRotationsTakesTheShortWayAndResolvesSmallAngles) {
  struct Case {
    float degrees, expected;
  };
  for (const Case& c :
       {Case{0, 0}, Case{0.05f, 0.05f}, Case{0.5f, 0.5f}, Case{90, 90}, Case{180, 180}, Case{270, 90}, Case{-30, 30}}) {
    SCOPED_TRACE(c.degrees);
    EXPECT_NEAR(engine::Angle(engine::kIdentity, engine::AngleAxis(c.degrees, Vec3(1, 1, 0))), c.expected, 2e-3f);
  }
}

TEST(Rotation, SlerpClampsAndRotateTowardsStepsWithoutOvershoot) {
  Quat a = engine::kIdentity;
  Quat b = engine::Euler(0, 90, 0);
  ExpectSameRotation(engine::Slerp(a, b, -1), a);
  ExpectSameRotation(engine::Slerp(a, b, 2), b);
  ExpectSameRotation(engine::Slerp(a, b, 0.5f), engine::Euler(0, 45, 0));
  // The short way, even when the target's quaternion has the opposite sign.
  ExpectSameRotation(engine::Slerp(a, -b, 0.5f), engine::Euler(0, 45, 0));

  ExpectSameRotation(engine::RotateTowards(a, b, 30), engine::Euler(0, 30, 0));
  ExpectSameRotation(engine::RotateTowards(a, b, 120), b);
  ExpectSameRotation(engine::RotateTowards(b, b, 5), b);
}

}  // namespace
