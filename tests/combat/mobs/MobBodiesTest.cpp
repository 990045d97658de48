// What the bodies of mobs show on the host: a wasp hunts at a steady height over the ground beneath its prey, and a
// mob's hit-point bar shows while the camera sees the mob and goes once a hill stands between them, one bar however
// it is looked at; a goblin keeps track of where its prey stands.
#include <gtest/gtest.h>

#include "combat/hit/HitableInspector.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobFlying.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/RotateTowardsPlayer.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "net/NetTest.h"
#include "player/movement/PlayerMovement.h"
#include "ui/hud/EnemyHpBarsManager.h"
#include "ui/hud/MobHpBar.h"

namespace borl {
namespace {

using test::NetTest;

// Each test starts from a hosted one-seat match with navigation ground, a MobManager and a
// MobSpawner, then spawns a real mob through the spawner and steps frames until the behaviour can
// be read off its components. The scene is built by hand around that mob: a prey object, an eye,
// bar managers and box obstacles. Tests that need a mob to stay put clear its ready flag, so only
// the part under test changes between steps. The player table and the manager and spawner
// instances are static, so the fixture's setup must run before Spawn, and players are cleared
// afterwards.
class MobBodies : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    SeatLobby({0}).StartGame(false);
    BecomeHost();
    Hub();
    Step();
    test::Nav().Build(test::FlatSquare(96), test::SmallSettings());
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
  }
  // The player table is static and would carry a prey entered by one test into the next, so it is
  // emptied before the base fixture takes the match down.
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }
  // The name must be a row of the mob table, because the result of Find is dereferenced unchecked.
  // The spawned mob itself may be null, so callers assert on it first.
  Mob* Spawn(const char* name, glm::vec3 at) {
    return MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), MobTable::Get().Find(name)->id, at, 1, 1,
                                                   Mob::BossType::None, -1);
  }
  static engine::Object& Block(int layer, glm::vec3 at, glm::vec3 size) {
    return engine::Object::Instantiate(
        [&](engine::Object& root) {
          root.SetLayer(layer);
          root.Add<engine::BoxCollider>().SetSize(size);
        },
        at);
  }
};

TEST_F(MobBodies, AWaspHuntsAtItsHeightOverTheGroundBeneathItsPrey) {
  // The box is centred at -0.5 and 1 thick, so its top face lies at y 0 and the prey's origin at y
  // 2 is exactly 2 above the ground.
  Block(WorldLayers::kGround, glm::vec3(0, -0.5f, 0), glm::vec3(96, 1, 96));
  engine::Object& prey = engine::Object::Create("Player0");
  prey.transform().SetPosition(glm::vec3(0, 2, 0));
  GameManager::players[0] = prey;
  // The cast yields null both when the spawn fails and when the wasp is not a flying mob, so the
  // one assertion below covers both.
  auto* wasp = dynamic_cast<MobFlying*>(Spawn("Wasp", glm::vec3(0, 0, 20)));
  ASSERT_NE(wasp, nullptr);
  Advance(20);
  ASSERT_TRUE(wasp->target);
  EXPECT_NEAR(wasp->agent->baseOffset, 2 + wasp->defaultHeight, 0.1f);  // the prey's origin stands 2 up
  // The offset alone would not show that the body rose, so the wasp's actual position is checked
  // too, as a lower bound only.
  EXPECT_GT(wasp->transform().Position().y, 2 + wasp->defaultHeight - 0.2f);
}

TEST_F(MobBodies, AHpBarGoesWhenAHillHidesItsMob) {
  Mob* goblin = Spawn("Goblin", glm::vec3(0, 0, 0));
  ASSERT_NE(goblin, nullptr);
  goblin->ready = false;  // it stands, unaware
  engine::Object& eye = engine::Object::Create("Camera");
  eye.transform().SetPosition(glm::vec3(0, 3, -30));
  eye.transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, 1)));
  auto* manager =
      engine::Object::Instantiate([&](engine::Object& root) {
        auto& bars = root.Add<EnemyHpBarsManager>();
        bars.camera = eye;
        bars.whatIsEnemy = engine::Layers::Bit(WorldLayers::kEnemy);
        bars.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
        bars.hpBarPrefab = [](engine::Object& bar) { bar.Add<MobHpBar>().hpBar = bar.Add<engine::ui::WorldBar>(); };
      }).Get<EnemyHpBarsManager>();
  // Looks through the pool for a bar attached to this goblin, skipping empty slots; it reads the
  // attachment, not whether anything is drawn.
  auto shown = [&] {
    for (const auto& bar : manager->hpBars) {
      if (bar && bar->attachedObject.TryGet() == &goblin->GetObject()) return true;
    }
    return false;
  };
  Step(2);
  // Without this check in the open, the later absence of a bar would prove nothing about the hill.
  EXPECT_TRUE(shown());
  // The block spans y -1 to 7 and z -17 to -13. The line from the eye at (0, 3, -30) to the
  // goblin's origin passes z -15 at y 1.5, well inside it.
  Block(WorldLayers::kGround, glm::vec3(0, 3, -15), glm::vec3(20, 8, 4));
  Step(2);
  EXPECT_FALSE(shown());
}

// Looked at, a mob with a bar of the pool keeps that one bar, with the inspector's name over it; one that the pool
// left without a bar gets the inspector's.
TEST_F(MobBodies, ALookedAtMobCarriesOneBar) {
  Mob* goblin = Spawn("Goblin", glm::vec3(0, 0, 0));
  ASSERT_NE(goblin, nullptr);
  goblin->ready = false;
  engine::Object& eye = engine::Object::Create("Camera");
  eye.transform().SetPosition(glm::vec3(0, 1.2f, -12));
  eye.transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, 1)));
  engine::Object::Instantiate([&](engine::Object& root) { root.Add<PlayerMovement>().playerCam = eye; });
  auto* inspector = engine::Object::Instantiate([](engine::Object& root) {
                      auto& look = root.Add<HitableInspector>();
                      look.hpBar = root.Add<engine::ui::WorldBar>();
                      look.info = root.Add<engine::ui::WorldLabel>();
                      look.whatIsObject = engine::Layers::Bit(WorldLayers::kEnemy);
                    }).Get<HitableInspector>();
  // The same goblin and inspector go through both rounds, so the second also shows that the
  // inspector's own bar comes on after a round in which the pooled one stood in for it.
  for (int pooled : {1, 0}) {
    auto* manager =
        engine::Object::Instantiate([&](engine::Object& root) {
          auto& bars = root.Add<EnemyHpBarsManager>();
          bars.nHpBars = pooled;
          bars.camera = eye;
          bars.whatIsEnemy = engine::Layers::Bit(WorldLayers::kEnemy);
          bars.hpBarPrefab = [](engine::Object& bar) { bar.Add<MobHpBar>().hpBar = bar.Add<engine::ui::WorldBar>(); };
        }).Get<EnemyHpBarsManager>();
    Advance(0.5f);
    // The counts below mean something only while the inspector is looking at this goblin, so the
    // test stops here otherwise.
    ASSERT_EQ(inspector->currentResource.TryGet(), goblin->hitable.TryGet());
    MobHpBar* pool = manager->BarOver(goblin->GetObject());
    EXPECT_EQ(pool != nullptr, pooled > 0);
    // Counts active bars from both sources. With one pooled bar the inspector's must be off (0 +
    // 1); with an empty pool the inspector's must be on (1 + 0).
    int bars = inspector->hpBar->IsActiveAndEnabled() ? 1 : 0;
    if (pool != nullptr) bars += pool->hpBar->IsActiveAndEnabled() ? 1 : 0;
    EXPECT_EQ(bars, 1) << pooled << " bars in the pool";
    EXPECT_TRUE(inspector->info->IsActiveAndEnabled());
    EXPECT_EQ(inspector->info->text, goblin->hitable->showName);
    if (pool != nullptr) {
      // The name label sits on the inspector's object, so that object has to share the pooled
      // bar's position for the name to appear with it.
      EXPECT_LT(glm::distance(inspector->transform().Position(), pool->transform().Position()), 1e-3f);
    }
    // The old manager goes, and a frame passes, before the next round creates its own with a
    // different pool size.
    manager->GetObject().Destroy();
    Step();
  }
}

TEST_F(MobBodies, AGoblinKeepsTheBearingOfItsPreyWithoutTurningForIt) {
  Mob* goblin = Spawn("Goblin", glm::vec3(0, 0, 0));
  ASSERT_NE(goblin, nullptr);
  auto* look = goblin->GetObject().Get<MobLookAtPlayer>();
  ASSERT_NE(look, nullptr);
  EXPECT_TRUE(look->head && look->torso);
  goblin->ready = false;
  // With the body's own turning switched off, the goblin keeps facing +z and the expected bearings
  // can be fixed numbers.
  goblin->GetObject().Get<RotateTowardsPlayer>()->SetEnabled(false);
  goblin->transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, 1)));
  engine::Object& prey = engine::Object::Create("Player0");
  goblin->target = prey;
  struct Case {
    glm::vec3 at;
    float bearing;
  };
  // Bearings are degrees from +z towards +x: (10, 0, 10) gives 45 and (-10, 0, 0) gives -90. The
  // heights of 2 and 5 must make no difference. The 45 case has to stay last, since the check
  // after switching off relies on it.
  for (Case c : {Case{{10, 2, 0}, 90}, Case{{-10, 0, 0}, -90}, Case{{0, 5, 10}, 0}, Case{{10, 0, 10}, 45}}) {
    prey.transform().SetPosition(c.at);
    Step();
    EXPECT_NEAR(look->bearing, c.bearing, 0.5f) << c.at.x << " " << c.at.z;
  }
  EXPECT_NEAR(engine::EulerAngles(goblin->transform().Rotation()).y, 0, 0.01f);
  look->lookAtPlayer = false;
  // Measured afresh, this position would give -90, so a bearing still at 45 shows that the last
  // value was kept.
  prey.transform().SetPosition(glm::vec3(-10, 0, 0));
  Step();
  EXPECT_NEAR(look->bearing, 45, 0.5f);  // switched off, it measures nothing new
}

}  // namespace
}  // namespace borl
