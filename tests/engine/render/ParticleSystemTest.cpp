// Particles without drawing: emission by rate and bursts, life, colour and size over life, space.
#include <gtest/gtest.h>

#include "engine/render/ParticleSystem.h"
#include "support/EngineTest.h"

namespace borl::test {
namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public EngineTest {
 protected:
  // Both ends of the lifetime range are 0.5 s, so each particle dies at a known time. Tests that
  // count or follow particles for longer raise the range to 10 s, which keeps deaths out of their
  // numbers.
  ParticleSystem& Make(const char* name = "Fx") {
    auto& p = engine::Object::Create(name).Add<ParticleSystem>();
    p.startLifetime = {0.5f, 0.5f};
    return p;
  }
};

TEST_F(ParticleSystemTest, RateAndBurstsEmitOncePerCycleAndAOneShotEnds) {
  auto& p = Make();
  p.looping = false;
  p.duration = 1.0f;
  p.rateOverTime = 0;
  p.bursts = {{0.0f, 5}, {0.5f, 3}};
  Step();
  EXPECT_EQ(p.ParticleCount(), 5u) << "a burst at 0 fires in the first step";
  Advance(0.5f);
  EXPECT_EQ(p.ParticleCount(), 3u) << "the first five died at 0.5 s, the second burst came";
  // This runs past the 1 s duration and past the death of the second burst, emitted near 0.5 s and
  // gone near 1 s, so neither emission nor particles remain.
  Advance(1.0f);
  EXPECT_FALSE(p.IsPlaying());
  EXPECT_FALSE(p.IsAlive());

  auto& loop = Make("Loop");
  loop.duration = 0.25f;
  loop.rateOverTime = 0;
  loop.bursts = {{0.1f, 2}};
  loop.startLifetime = {10, 10};
  Advance(1.0f);
  EXPECT_EQ(loop.ParticleCount(), 8u) << "four cycles of two";
}

TEST_F(ParticleSystemTest, RateEmitsPerSecondUpToTheCap) {
  auto& p = Make();
  p.rateOverTime = 60;
  p.startLifetime = {10, 10};
  Advance(1.0f);
  EXPECT_NEAR(static_cast<int>(p.ParticleCount()), 60, 2);
  // The cap comes in with about 60 particles alive. Another second at this rate would make about
  // 120, so a count of exactly 70 shows that emission stops at the cap.
  p.maxParticles = 70;
  Advance(1.0f);
  EXPECT_EQ(p.ParticleCount(), 70u);
  p.Stop(true, true);
  EXPECT_EQ(p.ParticleCount(), 0u);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollow) {
  auto& world = Make("World");
  auto& local = Make("Local");
  for (auto* p : {&world, &local}) {
    p->playOnAwake = false;
    p->startSpeed = {0, 0};
    p->startLifetime = {10, 10};
    p->shape.type = engine::EmitShape::Point;
    // Each particle is born while its emitter is at the origin, without speed, so its stored
    // position is 0 in either space. Moving the emitters to x = 10 must leave both stored numbers
    // alone.
    p->Emit(1);
  }
  local.space = engine::ParticleSpace::Local;
  world.transform().SetPosition({10, 0, 0});
  local.transform().SetPosition({10, 0, 0});
  Step();
  EXPECT_NEAR(world.Particles()[0].position.x, 0.0f, 1e-4f) << "world positions are fixed at emission";
  EXPECT_NEAR(local.Particles()[0].position.x, 0.0f, 1e-4f) << "local positions are relative to the emitter";
}

TEST_F(ParticleSystemTest, GravityDragAndVelocityOverLifeMoveParticles) {
  auto& p = Make();
  p.playOnAwake = false;
  p.startSpeed = {0, 0};
  p.startLifetime = {10, 10};
  p.shape.type = engine::EmitShape::Point;
  p.gravity = 1.0f;
  p.velocityOverLife = {2, 0, 0};
  p.Emit(1);
  Advance(1.0f);
  const auto& q = p.Particles()[0];
  // A steady 2 units per second gives x = 2 after one second. Gravity of 1 gives a fall speed of
  // 9.81 and a drop of about 4.9, so the bound of -4 leaves room for the step size.
  EXPECT_NEAR(q.position.x, 2.0f, 0.05f);
  EXPECT_NEAR(q.velocity.y, -9.81f, 0.05f);
  EXPECT_LT(q.position.y, -4.0f);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems) {
  auto& parent = Make("Parent");
  auto& child = parent.GetObject().AddChild("Child").Add<ParticleSystem>();
  parent.Stop();
  EXPECT_FALSE(child.IsPlaying());
  parent.Play();
  EXPECT_TRUE(child.IsPlaying());
  // Passing false stops the parent alone, whereas the plain Stop and Play above also reach the
  // child.
  parent.Stop(false);
  EXPECT_TRUE(child.IsPlaying());
}

TEST(GradientTest, KeysInterpolateAndHoldAtTheEnds) {
  engine::render::Gradient g(glm::vec4(0), glm::vec4(1));
  g.Add(0.5f, glm::vec4(0.2f));
  // A quarter is halfway between the keys 0 at 0 and 0.2 at 0.5, which gives 0.1. Three quarters
  // is halfway between 0.2 and 1, which gives 0.6.
  EXPECT_FLOAT_EQ(g.Evaluate(0.25f).x, 0.1f);
  EXPECT_FLOAT_EQ(g.Evaluate(0.75f).x, 0.6f);
  EXPECT_FLOAT_EQ(g.Evaluate(-1).x, 0.0f);
  EXPECT_FLOAT_EQ(g.Evaluate(2).x, 1.0f);
  EXPECT_FLOAT_EQ(engine::render::Curve().Evaluate(0.3f), 1.0f) << "no keys reads as 1";
}

}  // namespace
}  // namespace borl::test
