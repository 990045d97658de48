// The host's goblin on a flat island: it chases the nearest player without standing about, and its club lands only
// after the wind-up, so a player who steps away in time is not hurt.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "combat/mobs/DontAttackUntilPlayerSpotted.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobServer.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/mobs/MobType.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/navigation/GroundFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "net/NetTest.h"

namespace borl {
namespace {

using test::NetTest;

constexpr uint64_t kClient = 11;
constexpr int32_t kGoblin = 1;
constexpr float kStart = 24;  // the goblin appears this far north of the player

class GoblinOnTheHost : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    SeatLobby({0, kClient}).StartGame(false);
    BecomeHost();
    Hub();
    Step();  // the hub starts its test match, with the host's own player record
    test::Nav().Build(test::FlatSquare(64), test::SmallSettings());
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    // The host's own player: a body on the player layer, standing still, that blows can reach.
    player_ = &engine::Object::Instantiate(
        [](engine::Object& root) {
          root.SetName("Player0");
          root.SetTag("Local");
          root.SetLayer(WorldLayers::kPlayer);
          auto& body = root.Add<engine::Rigidbody>();
          body.SetUseGravity(false);
          auto& capsule = root.Add<engine::CapsuleCollider>();
          capsule.SetRadius(0.8f);
          capsule.SetHeight(3.8f);
        },
        glm::vec3(0, 2, 0));
    GameManager::players[0] = *player_;
    WatchClient(ServerPackets::playerHit);
    goblin_ = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), kGoblin, glm::vec3(0, 0, kStart), 1, 1,
                                                      Mob::BossType::None, -1);
    ASSERT_NE(goblin_, nullptr);
  }
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }

  float Distance() const { return glm::distance(goblin_->transform().Position(), player_->transform().Position()); }
  /// Runs frames until the goblin's first attack starts; the seconds it took, or none within `limit`.
  std::optional<float> UntilAttack(float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (goblin_->attacking) return t;
      Step();
    }
    return std::nullopt;
  }
  /// Runs frames until the host's own client handles a hit on a player; the seconds it took, or none.
  std::optional<float> UntilHurt(float limit) {
    for (float t = 0; t < limit; t += kFrame) {
      if (Handled(ServerPackets::playerHit) > 0) return t;
      Step();
    }
    return std::nullopt;
  }

  engine::Object* player_ = nullptr;
  Mob* goblin_ = nullptr;
};

TEST_F(GoblinOnTheHost, ChasesThePlayerAndItsBlowLandsAfterTheWindUp) {
  const MobType& type = *goblin_->mobType;
  auto start = UntilAttack(10);
  ASSERT_TRUE(start) << "no attack; the goblin stands " << Distance() << " away";
  EXPECT_EQ(goblin_->targetPlayerId, 0);
  EXPECT_LE(Distance(), type.startAttackDistance + 2.0f);  // walked up from kStart (the body's origin is 2 up)
  EXPECT_EQ(Handled(ServerPackets::playerHit), 0u);        // nothing has landed as the club goes up

  auto landed = UntilHurt(2);
  ASSERT_TRUE(landed);
  EXPECT_GT(*landed, 0.5f);  // the wind-up
  EXPECT_LT(*landed, 0.9f);
  ASSERT_EQ(handled[static_cast<int32_t>(ServerPackets::playerHit)].size(), 1u);  // one blow, one hurt
}

TEST_F(GoblinOnTheHost, ABlowDuringItsOwnAttackStillPushesTheGoblinBack) {
  ASSERT_TRUE(UntilAttack(10));
  ASSERT_TRUE(goblin_->attacking);  // standing still for its blow
  glm::vec3 before = goblin_->transform().Position();
  glm::vec3 away = before - player_->transform().Position();
  away.y = 0;
  goblin_->Knockback(glm::normalize(away));
  Advance(Mob::kKnockbackTime * 0.9f);
  glm::vec3 pushed = goblin_->transform().Position() - before;
  EXPECT_GT(glm::dot(glm::vec3(pushed.x, 0, pushed.z), glm::normalize(away)), 2.0f) << "the blow moved it back";
  Advance(0.5f);
  EXPECT_FALSE(goblin_->knocked);
}

TEST_F(GoblinOnTheHost, APlayerWhoStepsAwayDuringTheWindUpIsNotHurt) {
  ASSERT_TRUE(UntilAttack(10));
  // Three strides back along the line away from the goblin, as the club rises.
  glm::vec3 away = player_->transform().Position() - goblin_->transform().Position();
  away.y = 0;
  Step(6);
  player_->transform().SetPosition(player_->transform().Position() + glm::normalize(away) * 5.0f);
  EXPECT_FALSE(UntilHurt(1));
}

TEST_F(GoblinOnTheHost, ASleepingGoblinWandersOutOfSightUntilABlowFromAfarWakesIt) {
  goblin_->GetObject().Add<DontAttackUntilPlayerSpotted>();
  // Farther than it can see from anywhere it roams.
  player_->transform().SetPosition(glm::vec3(0, 2, -60));
  Advance(8);
  EXPECT_FALSE(goblin_->attacking);
  EXPECT_EQ(goblin_->targetPlayerId, -1);
  EXPECT_GT(Distance(), DontAttackUntilPlayerSpotted::kSightDistance);
  goblin_->hitable->hp -= 1;  // an arrow from afar
  Advance(2);                 // the next look around wakes it, and its first chase search finds the player
  EXPECT_EQ(goblin_->GetObject().Get<DontAttackUntilPlayerSpotted>(), nullptr);
  EXPECT_NE(goblin_->GetObject().Get<MobServerEnemy>(), nullptr);
  EXPECT_EQ(goblin_->GetObject().Get<MobServerNeutral>(), nullptr);
  EXPECT_EQ(goblin_->targetPlayerId, 0);
}

TEST_F(GoblinOnTheHost, AFarPreysScatteredDestinationIsNeverNearerThanThePrey) {
  // A destination scattered towards the goblin could fall within its stopping distance: it would stand still.
  auto* ai = goblin_->GetObject().Get<MobServerEnemy>();
  ASSERT_NE(ai, nullptr);
  glm::vec3 here = goblin_->transform().Position();
  float prey = glm::distance(glm::vec3(0), glm::vec3(here.x, 0, here.z));
  bool scattered = false;
  for (int search = 0; search < 200; ++search) {
    glm::vec3 dest = ai->FindNextPosition();
    glm::vec3 flat(dest.x - here.x, 0, dest.z - here.z);
    EXPECT_GE(glm::length(flat), prey - 1e-3f);
    scattered |= std::abs(dest.x) > 1;
  }
  EXPECT_TRUE(scattered);  // and it does scatter, being farther than the exact chase
}

}  // namespace
}  // namespace borl
