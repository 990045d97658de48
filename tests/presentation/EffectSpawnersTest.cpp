// The small effect spawners: an effect made only near the camera, smoke from a leg at most once a cooldown, effects
// at named points on a clip's event, a delayed spawn, a mob's attack effects scaled by its strength, and the cubic
// Bezier curve.
#include <gtest/gtest.h>

#include <string>

#include "combat/bosses/GuardianSpikes.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/SpawnAttackFx.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "presentation/effects/Bezier.h"
#include "presentation/effects/EffectSpawners.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

constexpr int kGroundLayer = 11;

class EffectSpawners : public test::EngineTest {
 protected:
  // Registers the layer's name and puts a camera in the scene before each test. The camera is
  // given no position, and the distances in the first test are offsets along z from the origin.
  void SetUp() override {
    EngineTest::SetUp();
    engine::Layers::SetName(kGroundLayer, "Ground");
    engine::Object::Instantiate([](engine::Object& root) { root.Add<engine::Camera>(); });
  }
  /// A template that counts how many times it was made.
  ObjectTemplate Counted() {
    // The lambda keeps the fixture's address, so a template must not outlive the test that made
    // it.
    return [this](engine::Object& fx) {
      fx.SetName("Made");
      ++made;
    };
  }
  int made = 0;
};

TEST_F(EffectSpawners, AnEffectIsMadeOnlyNearTheCameraAndItsSpawnerGoesEitherWay) {
  // The expected count follows kDefaultDistance. If that limit moved to 10 or below, or above 50,
  // both rounds would check the same side of it.
  for (float distance : {10.0f, 50.0f}) {
    made = 0;
    engine::Object& holder = engine::Object::Instantiate(
        [this](engine::Object& root) { root.Add<SpawnEffect>().spawnEffect = Counted(); }, glm::vec3(0, 0, distance));
    Step();
    EXPECT_EQ(made, distance < SpawnEffect::kDefaultDistance ? 1 : 0) << distance;
    // Near or far, the spawner component removes itself after its one decision, while the object
    // that held it stays alive.
    EXPECT_EQ(holder.Get<SpawnEffect>(), nullptr);
    EXPECT_FALSE(holder.IsDestroying());
  }
}

TEST_F(EffectSpawners, TwoGroundContactsWithinTheCooldownMakeOneSmoke) {
  // The contacts come at 0, 0.2 and 0.6 s against a cooldown of 0.5 s. The third counts only if
  // the refused contact at 0.2 s did not restart the cooldown, since just 0.4 s have passed since
  // then.
  engine::Object& leg = engine::Object::Instantiate([this](engine::Object& root) {
    auto& smoke = root.Add<SmokeLeg>();
    smoke.smokeFx = Counted();
    smoke.cooldown = 0.5f;
  });
  engine::Object& ground = engine::Object::Instantiate([](engine::Object& root) {
    root.SetLayer(kGroundLayer);
    root.Add<engine::BoxCollider>();
  });
  engine::Object& stone = engine::Object::Instantiate([](engine::Object& root) { root.Add<engine::BoxCollider>(); });
  auto& smoke = *leg.Get<SmokeLeg>();
  auto* floor = ground.Get<engine::Collider>();
  // The trigger handler is called directly, so no object has to move or overlap. The stone has a
  // collider like the ground and differs only in its layer.
  smoke.OnTriggerEnter(*stone.Get<engine::Collider>());  // not the ground
  EXPECT_EQ(made, 0);
  smoke.OnTriggerEnter(*floor);
  Advance(0.2f);
  smoke.OnTriggerEnter(*floor);
  EXPECT_EQ(made, 1);
  Advance(0.4f);
  smoke.OnTriggerEnter(*floor);
  EXPECT_EQ(made, 2);
}

TEST_F(EffectSpawners, ClipEventsMakeEffectsAtTheirPointsAndAnUnknownOneIsAFault) {
  std::vector<glm::vec3> where;
  engine::Object& rig = engine::Object::Instantiate([&where](engine::Object& root) {
    auto& points = root.Add<SpawnFxAtPosition>();
    for (float x : {1.0f, 2.0f}) {
      engine::Object& at = root.AddChild("Point");
      at.transform().SetLocalPosition(glm::vec3(x, 0, 0));
      points.positions.emplace_back(at);
      // The position is noted while the template runs, so the effect must already stand at its
      // point by then.
      points.fx.push_back([&where](engine::Object& fx) { where.push_back(fx.transform().Position()); });
    }
  });
  // The event's integer is a zero-based index into both lists, so 1 picks the second point, at x =
  // 2. With two entries, index 2 is the first one out of range.
  rig.Get<SpawnFxAtPosition>()->ReceiveMessage("SpawnFx", "", 1);
  ASSERT_EQ(where.size(), 1u);
  EXPECT_EQ(where[0], glm::vec3(2, 0, 0));
  EXPECT_THROW(rig.Get<SpawnFxAtPosition>()->SpawnFx(2), std::out_of_range);
}

TEST_F(EffectSpawners, ATimedSpawnComesAfterItsTimeAndOnlyOnce) {
  engine::Object::Instantiate([this](engine::Object& root) {
    auto& timed = root.Add<SpawnObjectTimed>();
    timed.time = 0.5f;
    timed.objectToSpawn = Counted();
  });
  Advance(0.4f);
  EXPECT_EQ(made, 0);
  // This runs on to 1.4 s, long enough for a spawn repeating every 0.5 s to fire again at 1.0 s
  // and be caught.
  Advance(1);
  EXPECT_EQ(made, 1);
}

TEST_F(EffectSpawners, AnAttackEffectOfABuffedMobHitsAsHardAsItsStrength) {
  constexpr int32_t kBase = 25;
  constexpr int32_t kScaled = 37;  // the integer part of 1.5 x 25
  engine::Object& body = engine::Object::Instantiate([](engine::Object& root) {
    root.Add<Mob>().multiplier = 1.5f;
    auto& attack = root.Add<SpawnAttackFx>();
    // Each damage component sits on a child of its effect, so scaling that looked only at the
    // effect's root would miss all three.
    attack.attackFx = {[](engine::Object& fx) { fx.AddChild("Blow").Add<HitboxDamage>().baseDamage = kBase; },
                       [](engine::Object& fx) { fx.AddChild("Blast").Add<ImpactDamage>().baseDamage = kBase; },
                       [](engine::Object& fx) { fx.AddChild("Spikes").Add<GuardianSpikes>().damage = kBase; }};
  });
  auto& attack = *body.Get<SpawnAttackFx>();
  for (int n = 0; n < 3; ++n) attack.SpawnFx(n);
  auto& runtime = engine::Runtime::Current();
  // Counts the effects found. The loop's checks are skipped when nothing matches, so without this
  // count the test would pass with no effects at all.
  int checked = 0;
  for (size_t i = 0; i < runtime.RootCount(); ++i) {
    engine::Object& fx = runtime.RootAt(i);
    if (auto* blow = fx.GetInChildren<HitboxDamage>(true)) {
      EXPECT_EQ(blow->baseDamage, kScaled);
      EXPECT_EQ(blow->owner.TryGet(), &body);  // its own mob is never its target
      ++checked;
    }
    if (auto* blast = fx.GetInChildren<ImpactDamage>(true)) {
      EXPECT_EQ(blast->baseDamage, kScaled);
      ++checked;
    }
    if (auto* spikes = fx.GetInChildren<GuardianSpikes>(true)) {
      EXPECT_EQ(spikes->damage, kScaled);
      ++checked;
    }
  }
  EXPECT_EQ(checked, 3);
}

TEST(Bezier, TheCurveRunsFromItsFirstToItsLastPointThroughItsWeights) {
  // With whole coordinates and t at 0, 1 or 0.5, the weights are exact in binary, so the points
  // can be compared without a tolerance.
  glm::vec3 p0(0), p1(0, 4, 0), p2(4, 4, 0), p3(4, 0, 0);
  EXPECT_EQ(Bezier::CalculateCubicBezierPoint(0, p0, p1, p2, p3), p0);
  EXPECT_EQ(Bezier::CalculateCubicBezierPoint(1, p0, p1, p2, p3), p3);
  // Halfway: (p0 + 3 p1 + 3 p2 + p3) / 8.
  EXPECT_EQ(Bezier::CalculateCubicBezierPoint(0.5f, p0, p1, p2, p3), glm::vec3(2, 3, 0));
}

}  // namespace
}  // namespace borl
