// The mobs' shots: the ballistic solve lands where it aims, an item shot flies as fast and hurts as hard as its
// item and its mob make it, a shot lands only on what it may strike, and on the host a goblin thrower's spear
// leaves on every peer and hurts a player who stands still, but not one who steps aside during the wind-up.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "combat/damage/HitboxDamage.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/projectiles/EnemyProjectile.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/effects/Projectiles.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/navigation/GroundFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "items/registry/ItemTable.h"
#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;

constexpr uint64_t kClient = 11;
constexpr float kG = -9.81f;

TEST(LaunchVelocity, TheArcPassesThroughTheTarget) {
  struct Case {
    const char* what;
    glm::vec3 from, target;
    float angle;
  };
  const Case cases[] = {
      {"level ground", {0, 0, 0}, {20, 0, 0}, 40},
      {"a target up a slope", {0, 2, 0}, {-6, 7, 12}, 55},
      {"a target below", {3, 10, 3}, {3, 0, -15}, 30},
  };
  for (const auto& c : cases) {
    glm::vec3 v = FindLaunchVelocity(c.from, c.target, c.angle, kG);
    glm::vec3 flat = c.target - c.from;
    flat.y = 0;
    float horizontal = std::hypot(v.x, v.z);
    ASSERT_GT(horizontal, 0) << c.what;
    EXPECT_NEAR(std::atan2(v.y, horizontal), glm::radians(c.angle), 1e-3f) << c.what;
    // Where the body stands when it has covered the horizontal distance.
    float t = glm::length(flat) / horizontal;
    glm::vec3 at = c.from + v * t + glm::vec3(0, 0.5f * kG * t * t, 0);
    EXPECT_NEAR(glm::distance(at, c.target), 0, 1e-3f) << c.what;
  }
  // Too high for the angle: no speed reaches it, so the shot goes straight at it rather than nowhere.
  glm::vec3 v = FindLaunchVelocity(glm::vec3(0), glm::vec3(10, 30, 0), 40, kG);
  EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
  EXPECT_NEAR(glm::distance(v, glm::normalize(glm::vec3(10, 30, 0))), 0, 1e-5f);
  // The lowest arc tilts the launch by the target's elevation, and never throws straight up.
  EXPECT_NEAR(ShotAngle(40, true, glm::vec3(0), glm::vec3(10, 10, 0)), 85, 1e-3f);
  EXPECT_NEAR(ShotAngle(40, false, glm::vec3(0), glm::vec3(10, 10, 0)), 40, 1e-3f);
  EXPECT_LT(ShotAngle(80, true, glm::vec3(0), glm::vec3(1, 10, 0)), 90);
}

class MobShots : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    SeatLobby({0, kClient}).StartGame(false);
    BecomeHost();
    Hub();
    Step();
    test::Nav().Build(test::FlatSquare(96), test::SmallSettings());
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    engine::Object::Instantiate([](engine::Object& root) {
      auto& projectiles = root.Add<ProjectileController>();
      projectiles.prefabs.emplace("Thrown Spear", content::MakeThrownSpear);
      projectiles.prefabs.emplace("Spit", content::MakeSpit);
    });
    player_ = &engine::Object::Instantiate(
        [](engine::Object& root) {
          root.SetName("Player0");
          root.SetTag("Local");
          root.SetLayer(WorldLayers::kPlayer);
          root.Add<engine::Rigidbody>().SetUseGravity(false);
          auto& capsule = root.Add<engine::CapsuleCollider>();
          capsule.SetRadius(0.8f);
          capsule.SetHeight(3.8f);
        },
        glm::vec3(0, 2, 0));
    GameManager::players[0] = *player_;
    WatchClient(ServerPackets::playerHit);
  }
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }

  Mob* Spawn(const char* name, glm::vec3 at, float multiplier = 1) {
    const MobType* type = MobTable::Get().Find(name);
    return MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), type->id, at, multiplier, 1,
                                                   Mob::BossType::None, -1);
  }
  static int32_t ItemId(const char* name) { return ItemTable::Get().Named(name).id; }
  size_t SentToClient(ServerPackets id) {
    size_t n = 0;
    for (const auto& r : RelayedTo(kClient)) {
      Packet p(r.info);
      p.ReadInt();
      n += p.ReadInt() == static_cast<int32_t>(id);
    }
    return n;
  }
  /// Frames until `done` holds; the seconds it took, or none within `limit`.
  template <class Done>
  std::optional<float> Until(float limit, Done done) {
    for (float t = 0; t < limit; t += kFrame) {
      if (done()) return t;
      Step();
    }
    return std::nullopt;
  }

  engine::Object* player_ = nullptr;
};

TEST_F(MobShots, AnItemShotFliesAndHurtsAsItsItemAndItsMobMakeIt) {
  Mob* thrower = Spawn("Goblin Thrower", glm::vec3(30, 0, 30), 1.5f);
  ASSERT_NE(thrower, nullptr);
  const InventoryItem& spear = ItemTable::Get().Named("Thrown Spear");
  struct Case {
    const char* what;
    int32_t mobId;
    int32_t damage;
  };
  const Case cases[] = {
      {"its mob is half again as strong", thrower->id, static_cast<int32_t>(1.5f * spear.attackDamage)},
      {"its mob is gone on this peer", 99, spear.attackDamage},
  };
  constexpr float kForce = 2;
  for (const auto& c : cases) {
    EnemyProjectile* shot = ProjectileController::Instance->SpawnMobProjectile(glm::vec3(-30, 3, 0), glm::vec3(0, 0, 1),
                                                                               kForce, spear.id, c.mobId);
    ASSERT_NE(shot, nullptr) << c.what;
    EXPECT_EQ(shot->damage, c.damage) << c.what;
    auto& body = *shot->GetObject().Get<engine::Rigidbody>();
    Step();
    // One step of the push: force x the item's speed, over the step, per unit of mass.
    float expected = kForce * spear.bowComponent->projectileSpeed * engine::Time::FixedDeltaTime() / body.Mass();
    EXPECT_NEAR(body.Velocity().z, expected, 1e-3f) << c.what;
    shot->GetObject().Destroy();
  }
  EXPECT_EQ(ProjectileController::Instance->SpawnMobProjectile(glm::vec3(0), glm::vec3(0, 0, 1), 1, -4, 0), nullptr);
  EXPECT_EQ(ProjectileController::Instance->SpawnMobProjectile(glm::vec3(0), glm::vec3(0, 0, 1), 1, ItemId("Coin"), 0),
            nullptr);  // no projectile
}

TEST_F(MobShots, APeerFliesTheHostsShotAndDropsOneItCannotFly) {
  auto shoot = [](glm::vec3 dir, float force, int32_t itemId) {
    Packet p(static_cast<int32_t>(ServerPackets::mobProjectile));
    p.Write(glm::vec3(-30, 3, 0));
    p.Write(dir);
    p.Write(force);
    p.Write(itemId);
    p.Write(int32_t{7});  // a mob this peer never saw: the shot flies at strength 1
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  auto shots = [&] { return runtime().FindAll<EnemyProjectile>().size(); };
  shoot(glm::vec3(0, 0, 1), 2, 9999);
  shoot(glm::vec3(0, 0, 1), 2, ItemId("Wood"));
  shoot(glm::vec3(0, 0, 1), std::nanf(""), ItemId("Spit"));
  shoot(glm::vec3(0, std::numeric_limits<float>::infinity(), 1), 2, ItemId("Spit"));
  EXPECT_EQ(shots(), 0u);
  shoot(glm::vec3(0, 0, 1), 2, ItemId("Spit"));
  ASSERT_EQ(shots(), 1u);
  EXPECT_EQ(runtime().FindAll<EnemyProjectile>().front()->damage, ItemTable::Get().Named("Spit").attackDamage);
}

TEST_F(MobShots, AShotLandsOnlyOnWhatItMayStrike) {
  struct Case {
    const char* what;
    int layer;
    bool ignoreGround, playerAndBuildOnly;
    bool lands;
  };
  const Case cases[] = {
      {"the ground", WorldLayers::kGround, false, false, true},
      {"the ground, flying through it", WorldLayers::kGround, true, false, false},
      {"a tree, striking players and builds only", WorldLayers::kObject, true, true, true},
      {"the ground, striking players and builds only", WorldLayers::kGround, false, true, false},
  };
  for (const auto& c : cases) {
    engine::Object& wall = engine::Object::Instantiate(
        [&](engine::Object& root) {
          root.SetLayer(c.layer);
          root.Add<engine::BoxCollider>().SetSize(glm::vec3(20, 20, 1));
        },
        glm::vec3(-30, 3, 6));
    EnemyProjectile* shot = ProjectileController::Instance->SpawnMobProjectile(
        glm::vec3(-30, 3, 0), glm::vec3(0, 0, 1), 10, ItemId("Spit"), -1);  // 10 units a second
    ASSERT_NE(shot, nullptr);
    shot->ignoreGround = c.ignoreGround;
    shot->collideWithPlayerAndBuildOnly = c.playerAndBuildOnly;
    engine::Ref<EnemyProjectile> ref(*shot);
    Advance(1);
    EXPECT_EQ(!ref, c.lands) << c.what;
    if (ref) ref->GetObject().Destroy();
    wall.Destroy();
    Step();
  }
}

TEST_F(MobShots, WhereAShotLandsItHurtsTheMobsAboutButNotItsShooter) {
  // Spit splashes on a wall between the thrower that spat it and another goblin, both within its splash.
  Mob* thrower = Spawn("Goblin Thrower", glm::vec3(-31.2f, 0, 4.9f));
  Mob* goblin = Spawn("Goblin", glm::vec3(-28.8f, 0, 4.9f));
  ASSERT_NE(thrower, nullptr);
  ASSERT_NE(goblin, nullptr);
  engine::Ref<Mob> shooter(*thrower), other(*goblin);
  engine::Object::Instantiate(
      [](engine::Object& root) {
        root.SetLayer(WorldLayers::kObject);
        root.Add<engine::BoxCollider>().SetSize(glm::vec3(20, 20, 1));
      },
      glm::vec3(-30, 1, 6));
  ASSERT_NE(ProjectileController::Instance->SpawnMobProjectile(glm::vec3(-30, 1, 4.6f), glm::vec3(0, 0, 1), 10,
                                                               ItemId("Spit"), thrower->id),
            nullptr);
  ASSERT_TRUE(Until(1, [&] { return !other || other->hitable->hp < other->hitable->maxHp; }));
  ASSERT_TRUE(shooter);
  EXPECT_EQ(shooter->hitable->hp, shooter->hitable->maxHp);
}

TEST_F(MobShots, AThrowersSpearLeavesOnEveryPeerAndHurtsAPlayerWhoStandsStill) {
  Mob* thrower = Spawn("Goblin Thrower", glm::vec3(0, 0, 26));
  ASSERT_NE(thrower, nullptr);
  Step();
  // Its first throw is ready at once, rather than after its random wait.
  thrower->GetObject().Get<MobServerEnemyMeleeAndRanged>()->GetReadyForRangedAttack();
  auto throwing = Until(6, [&] { return thrower->IsRangedAttacking(); });
  ASSERT_TRUE(throwing);
  EXPECT_GT(thrower->TargetDistance(), thrower->mobType->startAttackDistance);  // from afar
  EXPECT_EQ(Handled(ServerPackets::playerHit), 0u);
  auto hurt = Until(3, [&] { return Handled(ServerPackets::playerHit) > 0; });
  ASSERT_TRUE(hurt);
  EXPECT_GT(*hurt, 0.5f);  // the spear is raised behind the head first
  EXPECT_EQ(SentToClient(ServerPackets::mobProjectile), 1u);
}

TEST_F(MobShots, APlayerWhoWalksSidewaysIsMissed) {
  Mob* thrower = Spawn("Goblin Thrower", glm::vec3(0, 0, 26));
  ASSERT_NE(thrower, nullptr);
  Step();
  thrower->GetObject().Get<MobServerEnemyMeleeAndRanged>()->GetReadyForRangedAttack();
  ASSERT_TRUE(Until(6, [&] { return thrower->IsRangedAttacking(); }));
  // Seeing the spear go up, the player walks off sideways: the spear flies to where the player was.
  constexpr float kWalk = 6.5f;
  auto walked = Until(2, [&] {
    player_->transform().SetPosition(player_->transform().Position() + glm::vec3(kWalk * kFrame, 0, 0));
    return Handled(ServerPackets::playerHit) > 0;
  });
  EXPECT_FALSE(walked);
  EXPECT_EQ(SentToClient(ServerPackets::mobProjectile), 1u);
}

TEST_F(MobShots, ALobbedThrowComesDownOnItsTarget) {
  // A thrower standing 15 away on a mound lobs a stone at 40 degrees; where it lands, a blast hurts the player.
  engine::Object& thrower = engine::Object::Instantiate(
      [&](engine::Object& root) {
        auto& mob = root.Add<Mob>();
        mob.target = *player_;
        auto& lob = root.Add<ProjectileAttack>();
        lob.projectile = [](engine::Object& stone) {
          stone.Add<engine::Rigidbody>().SetMass(2);
          stone.Add<engine::SphereCollider>().SetRadius(0.3f);
          stone.Add<EnemyProjectile>().hitFx = [](engine::Object& blast) {
            auto& sphere = blast.Add<engine::SphereCollider>();
            sphere.SetRadius(1);
            sphere.SetTrigger(true);
            blast.Add<HitboxDamage>();
          };
        };
      },
      glm::vec3(9, 3, 12));
  thrower.Get<ProjectileAttack>()->SpawnProjectile();
  EXPECT_TRUE(Until(4, [&] { return Handled(ServerPackets::playerHit) > 0; }));
}

}  // namespace
}  // namespace borl
