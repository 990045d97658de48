// The ground bosses on the host over a flat island, and their attack objects on their own: each boss lands each
// of its attacks on a player who stands still, fans split as they should, a guardian takes its colour's gem and
// name, and the ground warning grows to its size and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/bosses/GroundRollAttack.h"
#include "combat/bosses/GroundSwordAttack.h"
#include "combat/bosses/Guardian.h"
#include "combat/bosses/JumpAttack.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/damage/Titan.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/SpawnAttackFx.h"
#include "combat/projectiles/ProjectileAttack.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/mobs/Bosses.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/navigation/GroundFixture.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "items/loot/LootDrop.h"
#include "items/registry/ItemTable.h"
#include "items/trading/TradesManager.h"
#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;

constexpr uint64_t kClient = 11;
constexpr float kAhead = 9;  // the boss appears this far north of the player
// Each attack is ordered from here: within reach of the blows, and near enough for the spikes around it.
constexpr float kStrikingDistance = 6.3f;

int32_t TypeId(const char* name) {
  for (const MobType& type : MobSpawner::Instance->allMobs) {
    if (type.name == name) return type.id;
  }
  return -1;
}

template <class T>
size_t Count() {
  size_t n = 0;
  auto& runtime = engine::Runtime::Current();
  for (size_t i = 0; i < runtime.RootCount(); ++i) n += runtime.RootAt(i).GetAllInChildren<T>().size();
  return n;
}

class BossesOnTheHost : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    engine::Random::Global().Seed(7106);
    SeatLobby({0, kClient}).StartGame(false);
    BecomeHost();
    Hub();
    Step();
    test::Nav().Build(test::FlatSquare(64), test::SmallSettings());
    // The ground itself, which the warnings, the rolling rocks and the leaps look for.
    engine::Object::Instantiate([](engine::Object& root) {
      root.SetName("Ground");
      root.SetLayer(WorldLayers::kGround);
      auto& box = root.Add<engine::BoxCollider>();
      box.SetSize(glm::vec3(128, 1, 128));
      box.SetCenter(glm::vec3(0, -0.5f, 0));
    });
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { content::AddBossProjectiles(root.Add<ProjectileController>()); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    player_ = &engine::Object::Instantiate(
        [](engine::Object& root) {
          root.SetName("Player0");
          root.SetTag("Local");
          root.SetLayer(WorldLayers::kPlayer);
          auto& body = root.Add<engine::Rigidbody>();
          body.SetUseGravity(false);
          body.SetKinematic(true);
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

  Mob* Spawn(const char* name, int32_t guardianType = -1) {
    return MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), TypeId(name), glm::vec3(0, 0, kAhead), 1, 1,
                                                   Mob::BossType::BossShrine, guardianType);
  }
  size_t Hurts() { return handled[static_cast<int32_t>(ServerPackets::playerHit)].size(); }

  engine::Object* player_ = nullptr;
};

// Every attack of every boss, ordered as the host's AI orders it, hurts a player who does not move; none hurts
// before its wind-up is over.
TEST_F(BossesOnTheHost, EachBossLandsEachOfItsAttacksOnAStillPlayer) {
  for (const char* name : {content::kOldBoulder, content::kThrag, content::kGuardian, content::kChief}) {
    Mob* boss = Spawn(name);
    ASSERT_NE(boss, nullptr) << name;
    EXPECT_EQ(boss->mobType->name, name);
    EXPECT_TRUE(boss->mobType->boss);
    // The attacks are ordered here one at a time, so the host's own choices stay out of the count.
    boss->GetObject().Get<MobServer>()->DestroyImmediate();
    Step(30);
    boss->target = *player_;
    boss->targetPlayerId = 0;
    for (int32_t attack = 0; attack < static_cast<int32_t>(boss->attackAnimations.size()); ++attack) {
      // Each boss, stopped by its own AI, is set facing the player again for each attack.
      boss->transform().SetPosition(glm::vec3(0, 0, kStrikingDistance));
      boss->transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, -1)));
      size_t before = Hurts();
      boss->Attack(0, attack);
      Step(20);  // a third of a second: still winding up
      EXPECT_EQ(Hurts(), before) << name << " " << boss->attackAnimations[static_cast<size_t>(attack)];
      for (int frame = 0; frame < 300 && Hurts() == before; ++frame) Step();
      EXPECT_GT(Hurts(), before) << name << " " << boss->attackAnimations[static_cast<size_t>(attack)]
                                 << " never landed";
      while (boss->attacking) Step();
      Step(60);
    }
    MobManager::Instance->RemoveMob(boss->id);
    boss->GetObject().Destroy();
    Step();
  }
}

// Each fighting mob's attack effects are the ones its clips ask for: no clip names an effect that is missing, and
// no effect is made that no clip spawns.
TEST_F(BossesOnTheHost, EveryAttackEffectOfAMobIsSpawnedByOneOfItsClips) {
  engine::Object::Create("Trades").Add<TradesManager>().UseTables(TradeTables::Get());  // a woodman trades
  std::vector<const MobType*> types;
  for (const MobType& type : MobSpawner::Instance->allMobs) {
    // A neutral mob flees and never attacks.
    if (type.behaviour != MobType::MobBehaviour::Neutral) types.push_back(&type);
  }
  for (const MobType* type : types) {
    Mob* mob = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), type->id, glm::vec3(0, 0, kAhead), 1, 1,
                                                       Mob::BossType::None, -1);
    ASSERT_NE(mob, nullptr) << type->name;
    auto* attacks = mob->GetObject().GetInChildren<SpawnAttackFx>(true);
    auto* animator = mob->GetObject().GetInChildren<engine::Animator>(true);
    if (attacks != nullptr && animator != nullptr) {
      std::set<int> asked;
      for (const auto& clip : animator->Clips()) {
        for (const auto& event : clip->events) {
          if (event.name == "SpawnFx") asked.insert(event.number);
        }
      }
      std::set<int> made;
      for (size_t n = 0; n < attacks->attackFx.size(); ++n) {
        if (attacks->attackFx[n]) made.insert(static_cast<int>(n));
      }
      EXPECT_EQ(made, asked) << type->name;
    }
    MobManager::Instance->RemoveMob(mob->id);
    mob->GetObject().Destroy();
    Step();
  }
}

// Old Boulder's slam, as its clip's events deliver it: the blast at his fists takes his strength, and the chunk
// he lobs comes down by the player he aims at, however far off, and hurts it there.
TEST_F(BossesOnTheHost, OldBouldersSlamTakesHisStrengthAndItsChunkComesDownByHisTarget) {
  constexpr float kStrength = 2;
  Mob* boss = Spawn(content::kOldBoulder);
  ASSERT_NE(boss, nullptr);
  boss->GetObject().Get<MobServer>()->DestroyImmediate();
  Step(30);
  boss->multiplier = kStrength;
  boss->target = *player_;
  boss->transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, -1)));
  const int32_t blow = boss->mobType->attackDamage;

  ASSERT_TRUE(boss->GetObject().Get<Titan>()->ReceiveMessage("StompFx", "", 0));
  auto* stomp = engine::Runtime::Current().FindFirst<ImpactDamage>();
  ASSERT_NE(stomp, nullptr);
  EXPECT_EQ(stomp->baseDamage, static_cast<int32_t>(kStrength * static_cast<float>(blow)));
  Step(10);

  for (float away : {10.0f, 18.0f}) {
    player_->transform().SetPosition(glm::vec3(0, 2, kAhead - away));
    size_t before = Hurts();
    ASSERT_TRUE(boss->GetObject().Get<ProjectileAttack>()->ReceiveMessage("SpawnProjectile", "", 0));
    ImpactDamage* landed = nullptr;
    for (int frame = 0; frame < 300 && landed == nullptr; ++frame) {
      Step();
      landed = engine::Runtime::Current().FindFirst<ImpactDamage>();
    }
    ASSERT_NE(landed, nullptr) << "the chunk thrown " << away << " away never landed";
    glm::vec3 at = landed->transform().Position();
    glm::vec3 target = player_->transform().Position();
    EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(target.x, target.z)), 1.5f) << away;
    Step(5);
    EXPECT_GT(Hurts(), before) << away;
    Step(30);
  }
  player_->transform().SetPosition(glm::vec3(0, 2, 0));
}

// His heavy feet raise dust as they come down while he walks, and none while he stands; the grit that falls from
// his body keeps his turn however the chest leans.
TEST_F(BossesOnTheHost, OldBouldersFeetSmokeAsHeWalksAndHisGritKeepsHisTurn) {
  Mob* boss = Spawn(content::kOldBoulder);
  ASSERT_NE(boss, nullptr);
  boss->GetObject().Get<MobServer>()->DestroyImmediate();
  boss->transform().SetRotation(engine::LookRotation(glm::vec3(1, 0, 0)));
  auto puffs = [] {
    size_t n = 0;
    auto& runtime = engine::Runtime::Current();
    for (size_t i = 0; i < runtime.RootCount(); ++i) n += runtime.RootAt(i).Name() == "Dust" ? 1 : 0;
    return n;
  };
  Step(120);
  size_t still = puffs();
  Step(120);
  EXPECT_EQ(puffs(), still) << "dust while he stands";

  boss->agent->SetDestination(glm::vec3(30, 0, kAhead));
  std::vector<engine::Ref<engine::Object>> seen;
  for (int frame = 0; frame < 240; ++frame) {
    Step();
    auto& runtime = engine::Runtime::Current();
    for (size_t i = 0; i < runtime.RootCount(); ++i) {
      engine::Object& root = runtime.RootAt(i);
      if (root.Name() != "Dust") continue;
      bool known = false;
      for (const auto& ref : seen) known = known || ref.TryGet() == &root;
      if (!known) seen.emplace_back(root);
    }
  }
  size_t walking = seen.size();
  // Four seconds of walking is three strides and more: each foot smokes once a stride.
  EXPECT_GE(walking, 5u);
  EXPECT_LE(walking, 10u);

  engine::Object* grit = boss->GetObject().Find("Hips/Body/Grit");
  ASSERT_NE(grit, nullptr);
  float turn = glm::dot(grit->transform().Rotation(), boss->transform().Rotation());
  EXPECT_NEAR(std::abs(turn), 1, 1e-4f);
}

TEST_F(BossesOnTheHost, AGuardianTakesItsGemAndColourNameAndABasicOneStaysPlain) {
  const LootDrop* plain = LootTable::Get().Find(content::kGuardian);
  ASSERT_NE(plain, nullptr);
  Mob* red = Spawn(content::kGuardian, static_cast<int32_t>(Guardian::GuardianType::Red));
  Mob* basic = Spawn(content::kGuardian, -1);
  Mob* unknown = Spawn(content::kGuardian, 9);  // no kind of guardian: the template's own colour
  ASSERT_NE(red, nullptr);
  Step();
  const LootDrop* loot = red->hitable->dropTable;
  ASSERT_NE(loot, nullptr);
  ASSERT_EQ(loot->loot.size(), plain->loot.size() + 1);
  EXPECT_EQ(loot->loot.back().item, ItemTable::Get().Find("Red Gem"));
  EXPECT_EQ(loot->loot.back().dropChance, 1);
  EXPECT_EQ(loot->loot.back().amountMin, 1);
  EXPECT_EQ(loot->loot.back().amountMax, 1);
  EXPECT_EQ(red->hitable->entityName, "Red Guardian");
  EXPECT_EQ(red->hitable->showName, "Red " + MobTable::Get().Find(content::kGuardian)->showName);
  for (Mob* plainOne : {basic, unknown}) {
    EXPECT_EQ(plainOne->hitable->dropTable, plain);
    EXPECT_EQ(plainOne->hitable->entityName, "Guardian");
    EXPECT_EQ(plainOne->GetObject().Get<Guardian>()->type, Guardian::GuardianType::Basic);
  }
  EXPECT_EQ(Guardian::TypeToColor(Guardian::GuardianType::Pink), glm::vec4(1, 0, 1, 1));
  EXPECT_EQ(Guardian::TypeToColor(static_cast<Guardian::GuardianType>(7)), glm::vec4(1));
}

TEST_F(BossesOnTheHost, ALeapWithNoTargetComesDownWhereItBeganAndACutShortOneLands) {
  Mob* chief = Spawn(content::kChief);
  ASSERT_NE(chief, nullptr);
  Step(30);
  auto& jump = *chief->GetObject().Get<JumpAttack>();
  chief->target.Reset();
  glm::vec3 start = chief->transform().Position();
  jump.Jump();
  EXPECT_EQ(jump.desiredPos, start);
  jump.Land();
  // With the player as its target the leap aims at the ground beneath it; the attack ending early lands it.
  chief->target = *player_;
  chief->attacking = true;
  jump.Jump();
  EXPECT_NEAR(jump.desiredPos.x, 0, 0.5f);
  EXPECT_NEAR(jump.desiredPos.z, 0, 1.2f);
  EXPECT_TRUE(jump.Airborne());
  chief->FinishAttacking();
  Step();
  EXPECT_FALSE(jump.Airborne());
}

TEST_F(BossesOnTheHost, RocksFanIntoThreeAndWavesIntoFiveAndTheSidesMakeNoMore) {
  constexpr int32_t kScaledDamage = 77;
  engine::Object& thrower = engine::Object::Create("Boss");
  struct Case {
    ObjectTemplate make;
    size_t (*count)();
    std::vector<float> yaws;
  };
  std::vector<Case> cases = {{content::MakeRollingBoulder, &Count<GroundRollAttack>, {-25, 0, 25}},
                             {content::MakeSwordWave, &Count<GroundSwordAttack>, {-50, -25, 0, 25, 50}}};
  for (const Case& c : cases) {
    engine::Object& first = engine::Object::Instantiate(c.make, glm::vec3(0, 0, -30), engine::Euler(0, 90, 0));
    // As a buffed boss's spawner leaves it: the sides must hit as hard and spare the same body.
    first.Get<HitboxDamage>()->baseDamage = kScaledDamage;
    first.Get<HitboxDamage>()->owner = thrower;
    Step(3);
    EXPECT_EQ(c.count(), c.yaws.size());
    std::vector<float> yaws;
    auto& runtime = engine::Runtime::Current();
    for (size_t i = 0; i < runtime.RootCount(); ++i) {
      engine::Object& root = runtime.RootAt(i);
      if (root.Get<GroundRollAttack>() == nullptr && root.Get<GroundSwordAttack>() == nullptr) continue;
      if (root.IsDestroying()) continue;
      yaws.push_back(std::round(engine::Yaw(root.transform().Forward()) - 90));
      EXPECT_EQ(root.Get<HitboxDamage>()->baseDamage, kScaledDamage);
      EXPECT_EQ(root.Get<HitboxDamage>()->owner.TryGet(), &thrower);
      root.Destroy();
    }
    std::sort(yaws.begin(), yaws.end());
    EXPECT_EQ(yaws, c.yaws);
    Step();
  }
}

TEST_F(BossesOnTheHost, AWarningGrowsToItsSizeOnTheGroundAndGoesAfterItsTime) {
  engine::Object& warning = engine::Object::Instantiate(content::MakeAttackWarning, glm::vec3(3, 4, 3));
  auto& indicator = *warning.Get<EnemyAttackIndicator>();
  engine::Ref<engine::Object> alive = warning;
  indicator.SetWarning(1, 13.5f);
  EXPECT_NEAR(warning.transform().Position().y, 0, 1e-3f);  // laid on the ground
  Advance(0.5f);
  float half = warning.transform().LocalScale().x;
  EXPECT_GT(half, 12);
  EXPECT_LT(half, 13.5f);
  EXPECT_FLOAT_EQ(indicator.orthographicSize, half * 0.5f);
  Advance(0.6f);
  EXPECT_FALSE(alive);
}

// On a hillside the patch lies along the slope, and keeps doing so as it turns.
TEST_F(BossesOnTheHost, AWarningOnASlopeLiesAlongIt) {
  constexpr float kTilt = 25;
  engine::Object::Instantiate(
      [](engine::Object& root) {
        root.SetLayer(WorldLayers::kGround);
        root.Add<engine::BoxCollider>().SetSize(glm::vec3(20, 1, 20));
      },
      glm::vec3(40, 5, 40), engine::Euler(0, 0, kTilt));
  const glm::vec3 normal = engine::Euler(0, 0, kTilt) * glm::vec3(0, 1, 0);
  engine::Object& warning = engine::Object::Instantiate(content::MakeAttackWarning, glm::vec3(40, 9, 40));
  warning.Get<EnemyAttackIndicator>()->SetWarning(1, 13.5f);
  for (int frame = 0; frame < 3; ++frame) {
    glm::vec3 up = warning.transform().Rotation() * glm::vec3(0, 1, 0);
    EXPECT_GT(glm::dot(up, normal), 0.9999f) << frame;
    EXPECT_NEAR(warning.transform().Position().y, 5 + 0.5f / std::cos(glm::radians(kTilt)), 1e-3f);  // on the face
    Advance(0.2f);
  }
}

}  // namespace
}  // namespace borl
