/*
 * Steps the real physics world with bodies tied by hinge, fixed and cone joints, and judges each
 * joint by where its bodies end up. Bodies come from the fixture's makers, or in the ragdoll test
 * from plain objects that gain their bodies late. A joint sits on one body's object and may name a
 * second body to hold on to.
 */
#include <gtest/gtest.h>

#include "PhysicsTest.h"
#include "engine/physics/ConeJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"

namespace borl::test {
namespace {

using engine::Object;
using engine::Rigidbody;
using engine::Vec3;

class JointTest : public PhysicsTest {};

TEST_F(JointTest, AHingeSwingsAboutItsAxisAtAFixedDistance) {
  Rigidbody& bob = Ball({2, 10, 0}, 0.25f, "Bob");
  auto& hinge = bob.GetObject().Add<engine::HingeJoint>();
  hinge.SetAnchor({-2, 0, 0});  // the pivot, at (0, 10, 0), in the bob's frame
  hinge.SetAxis({0, 0, 1});
  float lowest = 10;
  // A hundred steps of 0.02 s give the bob two seconds, enough to pass the lowest point of its arc
  // at y = 10 - 2 = 8.
  for (int i = 0; i < 100; ++i) {
    Steps(1);
    Vec3 p = bob.transform().Position();
    EXPECT_NEAR(glm::distance(p, Vec3(0, 10, 0)), 2.0f, 0.05f);
    EXPECT_NEAR(p.z, 0.0f, 1e-3f);
    lowest = std::min(lowest, p.y);
  }
  EXPECT_LT(lowest, 8.1f);  // it swung down through the bottom
}

TEST_F(JointTest, AFixedJointHoldsABodyAgainstGravity) {
  Rigidbody& held = Ball({0, 5, 0});
  // No connected body is set, so the joint holds the ball to its place in the world; falling
  // freely it would drop nearly 5 units in this second.
  held.GetObject().Add<engine::FixedJoint>();
  Advance(1.0f, kStep);
  EXPECT_NEAR(held.transform().Position().y, 5.0f, 0.01f);
}

TEST_F(JointTest, BonesBecomeARagdollAtRunTime) {
  Floor(0);
  // A model with a chain of bones, animated until now: plain objects without bodies.
  Object& model = Object::Create("Model");
  model.transform().SetPosition({0, 3, 0});
  std::vector<Object*> bones;
  Object* parent = &model;
  for (int i = 0; i < 4; ++i) {
    Object& bone = parent->AddChild("Bone" + std::to_string(i));
    bone.transform().SetLocalPosition({i == 0 ? 0.0f : 0.6f, 0, 0});
    bones.push_back(&bone);
    parent = &bone;
  }
  Steps(2);
  // Death: each bone gets a body, a sphere and a joint to the bone above, parents first.
  for (size_t i = 0; i < bones.size(); ++i) {
    Object& bone = *bones[i];
    bone.SetLayer(3);
    auto& body = bone.Add<Rigidbody>();
    body.SetInterpolation(Rigidbody::Interpolation::Interpolate);
    body.SetAngularDrag(1);
    body.SetDrag(0.2f);
    body.SetVelocity({0, 0, -2});
    bone.Add<engine::SphereCollider>().SetRadius(0.25f);
    if (i > 0) {
      auto& joint = bone.Add<engine::ConeJoint>();
      // The body above was added in the previous pass, which is why parents must come first.
      joint.SetConnectedBody(bones[i - 1]->Get<Rigidbody>());
      joint.SetEnableProjection(true);
    }
  }
  Advance(3.0f, kFrame);
  for (size_t i = 1; i < bones.size(); ++i) {
    SCOPED_TRACE(i);
    float gap = glm::distance(bones[i]->transform().Position(), bones[i - 1]->transform().Position());
    EXPECT_NEAR(gap, 0.6f, 0.06f);
    EXPECT_NEAR(bones[i]->transform().Position().y, 0.25f, 0.1f);  // lying on the floor
  }
}

TEST_F(JointTest, LinkedBodiesPassThroughEachOtherUnlessAsked) {
  Rigidbody& a = Ball({0, 5, 0}, 0.5f, "A");
  a.SetUseGravity(false);
  Rigidbody& b = Ball({0.5f, 5, 0}, 0.5f, "B");  // overlapping a
  b.SetUseGravity(false);
  auto& joint = b.GetObject().Add<engine::HingeJoint>();
  joint.SetConnectedBody(&a);
  joint.SetAxis({0, 0, 1});
  // Colliding spheres of radius 0.5 would be pushed towards 1.0 apart; staying at 0.5 shows that
  // the joint turns their contact off.
  Steps(10);
  EXPECT_NEAR(glm::distance(a.transform().Position(), b.transform().Position()), 0.5f, 1e-3f);

  joint.SetEnableCollision(true);
  Steps(30);
  EXPECT_GT(glm::distance(a.transform().Position(), b.transform().Position()), 0.6f);
}

}  // namespace
}  // namespace borl::test
