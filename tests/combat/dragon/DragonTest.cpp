// The dragon over a stand-in boat made of plain scene objects (its moving body, two landing waypoints and the
// landing place): on the host it flies, lands, fights and takes off as its AI decides and tells the other peer;
// its fireballs, rain and breath hurt the players they should; only its kill ends the match; and a client's copy
// follows packet 57.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "combat/bosses/EnemyAttackIndicator.h"
#include "combat/dragon/BobMob.h"
#include "combat/dragon/Dragon.h"
#include "combat/dragon/DragonFire.h"
#include "combat/dragon/DragonRainAttack.h"
#include "combat/dragon/Fireball.h"
#include "combat/dragon/MobServerDragon.h"
#include "combat/mobs/HitableMob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "combat/projectiles/ProjectileController.h"
#include "content/mobs/Bosses.h"
#include "content/mobs/Dragon.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/boat/Boat.h"
#include "engine/animation/Animator.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/WorldOverlay.h"
#include "items/registry/ItemTable.h"
#include "net/NetTest.h"
#include "player/PlayerManager.h"
#include "ui/hud/EnemyHpBarsManager.h"
#include "ui/hud/MobHpBar.h"

namespace borl {
namespace {

using test::NetTest;

constexpr uint64_t kClient = 11;
// The stand-in boat: its body at the origin, the landing place 30 units north facing south, the approach from
// far out and high up.
constexpr glm::vec3 kLanding(0, 0, 30);
constexpr glm::vec3 kNode0(0, 40, 140);
constexpr glm::vec3 kNode1(0, 12, 60);
constexpr glm::vec3 kSpawn(0, 120, 400);

template <class T>
size_t Count() {
  size_t n = 0;
  auto& runtime = engine::Runtime::Current();
  for (size_t i = 0; i < runtime.RootCount(); ++i) n += runtime.RootAt(i).GetAllInChildren<T>().size();
  return n;
}

int32_t ReadInt(const std::vector<uint8_t>& bytes, size_t at) {
  int32_t value = 0;
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

class DragonOnTheHost : public NetTest {
 public:
  void SetUp() override {
    NetTest::SetUp();
    WorldLayers::Name();
    engine::Random::Global().Seed(7105);
    SeatLobby({0, kClient}).StartGame(false);
    BecomeHost();
    Hub();
    Step();
    engine::Object::Instantiate([](engine::Object& root) {
      root.SetName("Ground");
      root.SetLayer(WorldLayers::kGround);
      auto& box = root.Add<engine::BoxCollider>();
      box.SetSize(glm::vec3(600, 1, 600));
      box.SetCenter(glm::vec3(0, -0.5f, 0));
    });
    engine::Object::Instantiate([](engine::Object& root) { root.Add<MobManager>(); });
    engine::Object::Instantiate([](engine::Object& root) {
      auto& projectiles = root.Add<ProjectileController>();
      content::AddDragonProjectiles(projectiles);
    });
    engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    boat_ = &engine::Object::Instantiate([](engine::Object& root) {
      root.SetName("Boat");
      auto& boat = root.Add<Boat>();
      boat.rbTransform = root.AddChild("Hull");
      engine::Object& landing = root.AddChild("DragonLanding");
      landing.transform().SetPosition(kLanding);
      landing.transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, -1)));
      boat.dragonLandingPosition = landing;
      for (glm::vec3 at : {kNode0, kNode1}) {
        engine::Object& node = root.AddChild("LandingNode");
        node.transform().SetPosition(at);
        boat.landingNodes.emplace_back(node);
      }
    });
    player_ = &AddPlayer(0, glm::vec3(0, 2, 8));
    Step();
  }
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }

  engine::Object& AddPlayer(int32_t id, glm::vec3 at) {
    engine::Object& body = engine::Object::Instantiate(
        [id](engine::Object& root) {
          root.SetName("Player" + std::to_string(id));
          if (id == 0) root.SetTag("Local");
          root.SetLayer(WorldLayers::kPlayer);
          auto& rb = root.Add<engine::Rigidbody>();
          rb.SetUseGravity(false);
          rb.SetKinematic(true);
          auto& capsule = root.Add<engine::CapsuleCollider>();
          capsule.SetRadius(0.8f);
          capsule.SetHeight(3.8f);
          root.Add<PlayerManager>().id = id;
        },
        at);
    GameManager::players[id] = body;
    return body;
  }

  BobMob& SpawnDragon() {
    const MobType* type = MobTable::Get().Find(content::kDragon);
    EXPECT_NE(type, nullptr);
    Mob* mob = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), type->id, kSpawn, 1, 1,
                                                       Mob::BossType::None, -1);
    EXPECT_NE(mob, nullptr);
    auto* dragon = dynamic_cast<BobMob*>(mob);
    EXPECT_NE(dragon, nullptr);
    Step();
    return *dragon;
  }
  MobServerDragon& Ai(BobMob& dragon) { return *dragon.GetObject().Get<MobServerDragon>(); }

  /// The first int of every packet `id` that went to the other peer, in order.
  std::vector<int32_t> SentToClient(ServerPackets id) const {
    std::vector<int32_t> out;
    for (const Relayed& message : RelayedTo(kClient)) {
      const auto& bytes = message.info;
      for (size_t at = 0; at + 8 <= bytes.size();) {
        auto length = static_cast<size_t>(ReadInt(bytes, at));
        if (ReadInt(bytes, at + 4) == static_cast<int32_t>(id)) {
          out.push_back(at + 12 <= bytes.size() ? ReadInt(bytes, at + 8) : 0);
        }
        at += 4 + length;
      }
    }
    return out;
  }
  size_t Hurts() { return Handled(ServerPackets::playerHit); }

  /// Runs frames until `done` holds or `seconds` have passed; whether it held.
  template <class F>
  bool RunUntil(F done, float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Step(1);
    }
    return done();
  }

  engine::Object* boat_ = nullptr;
  engine::Object* player_ = nullptr;
};

// A whole landing: the host decides to come down and tells the client, the body flies both waypoints and
// settles on the landing place facing its way, makes the attacks it drew on the ground, and goes up again,
// telling the client once more.
TEST_F(DragonOnTheHost, ItLandsBesideTheBoatFightsThereAndTakesOffAfterItsAttacks) {
  WatchClient(ServerPackets::playerHit);
  BobMob& dragon = SpawnDragon();
  MobServerDragon& ai = Ai(dragon);
  EXPECT_EQ(dragon.state, BobMob::DragonState::Flying);
  ASSERT_TRUE(RunUntil([&] { return !ai.nodes.empty(); }, 2));
  for (glm::vec3 node : ai.nodes) {
    EXPECT_LE(std::abs(node.x), MobServerDragon::kNodeSpreadAcross);
    EXPECT_NEAR(node.y, MobServerDragon::kNodeHeight, MobServerDragon::kNodeSpreadUp);
  }
  ai.currentNodes = ai.maxFlyingNodes + 1;
  size_t attacksBefore = SentToClient(ServerPackets::mobAttack).size();
  ai.SyncFindNextPosition();
  EXPECT_EQ(dragon.state, BobMob::DragonState::Landing);
  EXPECT_EQ(SentToClient(ServerPackets::dragonUpdate), std::vector<int32_t>{BobMob::kStartLanding});
  EXPECT_EQ(dragon.desiredPos, kLanding);
  EXPECT_GE(ai.nAttacksBeforeFlight, MobServerDragon::kLeastAttacks);
  EXPECT_LT(ai.nAttacksBeforeFlight, MobServerDragon::kMostAttacks);

  ASSERT_TRUE(RunUntil([&] { return dragon.state == BobMob::DragonState::Grounded; }, 30)) << "never touched down";
  EXPECT_EQ(dragon.landingNode, 2);
  Advance(4);
  EXPECT_LT(glm::distance(dragon.transform().Position(), kLanding), 0.5f);
  EXPECT_LT(engine::Angle(dragon.transform().Rotation(), engine::LookRotation(glm::vec3(0, 0, -1))), 5.0f);

  // Nothing but its own count of attacks sends it up: its hp stays full.
  int32_t drawn = ai.nAttacksBeforeFlight;
  ASSERT_TRUE(RunUntil([&] { return dragon.state == BobMob::DragonState::Flying; }, 120)) << "never took off";
  EXPECT_EQ(static_cast<int32_t>(SentToClient(ServerPackets::mobAttack).size() - attacksBefore), drawn);
  EXPECT_EQ(SentToClient(ServerPackets::dragonUpdate), (std::vector<int32_t>{BobMob::kStartLanding, BobMob::kTakeOff}));
  EXPECT_EQ(ai.currentNodes, 1) << "a take-off picks its first waypoint at once";
  EXPECT_GT(Hurts(), 0u) << "a player at its feet was never hurt by its attacks";
}

// The grounded dragon goes up once it has lost a third of its max hp since the landing began, and not before.
TEST_F(DragonOnTheHost, ItTakesOffOnceAThirdOfItsHpIsGoneSinceItLanded) {
  BobMob& dragon = SpawnDragon();
  MobServerDragon& ai = Ai(dragon);
  dragon.hitable->maxHp = 1000;
  dragon.hitable->hp = 900;
  ai.FlyingToGrounded();
  EXPECT_EQ(ai.startFlightHp, 570);
  dragon.state = BobMob::DragonState::Grounded;
  ai.previousState = BobMob::DragonState::Grounded;
  ai.currentAttacks = 0;
  ai.nAttacksBeforeFlight = 100;
  player_->Get<PlayerManager>()->dead = true;  // no attack takes the step instead
  struct Case {
    int32_t hp;
    BobMob::DragonState after;
  };
  for (Case c : {Case{570, BobMob::DragonState::Grounded}, Case{569, BobMob::DragonState::Flying}}) {
    dragon.hitable->hp = c.hp;
    ai.serverReadyToAttack = true;
    ai.Behaviour();
    EXPECT_EQ(dragon.state, c.after) << "at hp " << c.hp;
  }
  EXPECT_TRUE(Logged("Forcing flight since 30% taken"));
}

// In flight it fires only while the boat lies ahead, at a living player, and the more hurt, the sooner again.
TEST_F(DragonOnTheHost, InFlightItFiresAtTheLivingWhileFacingTheBoatSoonerWhenHurt) {
  BobMob& dragon = SpawnDragon();
  MobServerDragon& ai = Ai(dragon);
  // Its own timers and frames stay out of the count: each shot here is one behaviour step.
  ai.CancelInvoke();
  dragon.ready = false;
  auto fire = [&](glm::vec3 facing) {
    size_t before = SentToClient(ServerPackets::mobProjectile).size();
    dragon.transform().SetRotation(engine::LookRotation(facing));
    ai.serverReadyToAttack = true;
    ai.Behaviour();
    return SentToClient(ServerPackets::mobProjectile).size() > before;
  };
  // The boat lies due south of the spawn.
  EXPECT_FALSE(fire(glm::vec3(1, 0, -0.1f))) << "the boat is 84 degrees off its heading";
  EXPECT_TRUE(ai.serverReadyToAttack);
  EXPECT_TRUE(fire(glm::vec3(1, 0, -0.3f))) << "the boat is 73 degrees off its heading";
  EXPECT_FALSE(ai.serverReadyToAttack);
  EXPECT_EQ(dragon.target.TryGet(), player_);
  Step();
  EXPECT_EQ(Count<Fireball>(), 1u);

  struct Case {
    int32_t hp;
    float delay;
  };
  for (Case c : {Case{dragon.hitable->maxHp, 2.25f}, Case{dragon.hitable->maxHp / 10, 1.35f}}) {
    dragon.hitable->hp = c.hp;
    ASSERT_TRUE(fire(glm::vec3(0, 0, -1)));
    Advance(c.delay - 0.05f);
    EXPECT_FALSE(ai.serverReadyToAttack) << "hp " << c.hp;
    Advance(0.1f);
    EXPECT_TRUE(ai.serverReadyToAttack) << "hp " << c.hp;
  }

  player_->Get<PlayerManager>()->dead = true;
  EXPECT_FALSE(fire(glm::vec3(0, 0, -1))) << "nobody is alive";
}

// A fireball falling onto a player marks the ground beneath it and hurts the player where it lands.
TEST_F(DragonOnTheHost, AFireballWarnsWhereItWillLandAndBurnsThePlayerThere) {
  WatchClient(ServerPackets::playerHit);
  BobMob& dragon = SpawnDragon();
  Ai(dragon).CancelInvoke();
  glm::vec3 above = player_->transform().Position() + glm::vec3(0, 60, 0);
  ProjectileController::Instance->SpawnMobProjectile(above, glm::vec3(0, -1, 0), 0,
                                                     ItemTable::Get().Find("Fireball")->id, dragon.id);
  Step();
  EXPECT_EQ(Count<EnemyAttackIndicator>(), 1u);
  EXPECT_TRUE(RunUntil([&] { return Hurts() > 0; }, 3)) << "the fireball never hurt the player below";
}

// The rain drops its six fireballs from high above living players, then goes; with nobody alive it ends at once.
TEST_F(DragonOnTheHost, TheRainDropsSixFireballsAndStopsWithNobodyAlive) {
  BobMob& dragon = SpawnDragon();
  Ai(dragon).CancelInvoke();
  auto rain = [] {
    return engine::Ref<engine::Object>(engine::Object::Instantiate(
        [](engine::Object& root) { root.Add<DragonRainAttack>().fireball = ItemTable::Get().Find("Fireball"); }));
  };
  engine::Ref<engine::Object> first = rain();
  Advance(0.6f);
  size_t one = SentToClient(ServerPackets::mobProjectile).size();
  EXPECT_EQ(one, 1u);
  Advance(3);
  EXPECT_EQ(SentToClient(ServerPackets::mobProjectile).size(), 6u);
  EXPECT_FALSE(first) << "the rain stays after its sixth fireball";

  player_->Get<PlayerManager>()->dead = true;
  engine::Ref<engine::Object> second = rain();
  Advance(0.6f);
  EXPECT_EQ(SentToClient(ServerPackets::mobProjectile).size(), 6u);
  EXPECT_FALSE(second);
}

// The breath swings the neck round to a player off to one side, towards the player's side, and burns the player
// standing in it again and again while it blows, but not before the flame has built.
TEST_F(DragonOnTheHost, TheBreathTurnsTheNeckToItsTargetAndBurnsOnlyOnceTheFlameHasBuilt) {
  WatchClient(ServerPackets::playerHit);
  BobMob& dragon = SpawnDragon();
  Ai(dragon).CancelInvoke();
  dragon.StartLanding();
  dragon.state = BobMob::DragonState::Grounded;
  dragon.desiredPos = kLanding;
  dragon.transform().SetPosition(kLanding);
  dragon.transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, -1)));
  Step(10);
  auto* neck = dragon.GetObject().GetInChildren<RotateNeck>(true);
  ASSERT_NE(neck, nullptr);

  struct Case {
    glm::vec3 at;  // the player, in world space
    float sign;    // the side the neck turns to
  };
  for (Case c : {Case{kLanding + glm::vec3(-10, 2, -7), 1}, Case{kLanding + glm::vec3(10, 2, -7), -1}}) {
    player_->transform().SetPosition(c.at);
    size_t before = Hurts();
    dragon.Attack(0, 0);
    EXPECT_EQ(dragon.target.TryGet(), player_) << "an attack sets the target everywhere";
    Advance(1.2f);
    EXPECT_EQ(Hurts(), before) << "burnt before the flame came";
    Advance(1.4f);
    float yaw = engine::EulerAngles(neck->neck->transform().LocalRotation()).y;
    if (yaw > 180) yaw -= 360;
    EXPECT_GT(yaw * c.sign, 30.0f) << "the neck turned " << yaw;
    EXPECT_GT(Hurts(), before + 1) << "the breath burnt the player fewer than twice";
    Advance(2.5f);
  }
}

// Only its kill is a victory: removed with hp left it ends nothing; killed, the host ends the match as won and
// tells the client.
TEST_F(DragonOnTheHost, OnlyItsKillEndsTheMatchAsAVictory) {
  BobMob& removed = SpawnDragon();
  EXPECT_NE(Dragon::Instance.TryGet(), nullptr);
  MobManager::Instance->RemoveMob(removed.id);
  removed.GetObject().Destroy();
  Step(2);
  EXPECT_EQ(Dragon::Instance.TryGet(), nullptr);
  EXPECT_FALSE(GameManager::instance->IsOver());
  EXPECT_TRUE(SentToClient(ServerPackets::gameOver).empty());

  BobMob& killed = SpawnDragon();
  killed.hitable->Damage(0, 0, 0, killed.transform().Position());
  Step(2);
  EXPECT_TRUE(GameManager::instance->IsOver());
  EXPECT_EQ(GameManager::instance->winnerId, GameManager::kVictory);
  EXPECT_EQ(SentToClient(ServerPackets::gameOver), std::vector<int32_t>{GameManager::kVictory});
}

// Looked at, the dragon gets one hp bar over it, though the cast meets both its body and its skull.
TEST_F(DragonOnTheHost, TheHudHangsOneBarOverTheDragonNotOneForEachCollider) {
  BobMob& dragon = SpawnDragon();
  Ai(dragon).CancelInvoke();
  dragon.state = BobMob::DragonState::Grounded;
  dragon.desiredPos = kLanding;
  dragon.transform().SetPosition(kLanding);
  dragon.transform().SetRotation(engine::LookRotation(glm::vec3(0, 0, -1)));
  Step(2);
  engine::Object* skull = dragon.GetObject().Find("Body/Chest/Neck/Neck2/HeadMount/Head/HeadCollider");
  ASSERT_NE(skull, nullptr);
  engine::Object& eye = engine::Object::Create("Camera");
  eye.transform().SetPosition(kLanding + glm::vec3(0, 8, -40));
  eye.transform().SetRotation(engine::LookRotation(skull->transform().Position() - eye.transform().Position()));
  auto* manager =
      engine::Object::Instantiate([&](engine::Object& root) {
        auto& bars = root.Add<EnemyHpBarsManager>();
        bars.camera = eye;
        bars.whatIsEnemy = engine::Layers::Bit(WorldLayers::kEnemy);
        bars.hpBarPrefab = [](engine::Object& bar) { bar.Add<MobHpBar>().hpBar = bar.Add<engine::ui::WorldBar>(); };
      }).Get<EnemyHpBarsManager>();
  auto hits = engine::PhysicsWorld::Get().SphereCastAll(eye.transform().Position(), EnemyHpBarsManager::kCastRadius,
                                                        eye.transform().Forward(), EnemyHpBarsManager::kCastLength,
                                                        engine::Layers::Bit(WorldLayers::kEnemy));
  bool body = false;
  bool head = false;
  for (const auto& hit : hits) {
    body = body || &hit.GetObject() == &dragon.GetObject();
    head = head || &hit.GetObject() == skull;
  }
  ASSERT_TRUE(body && head) << "the view should meet both colliders";
  Step(2);
  std::vector<engine::Object*> attached;
  for (const auto& bar : manager->hpBars) {
    if (bar && bar->attachedObject) attached.push_back(bar->attachedObject.TryGet());
  }
  EXPECT_EQ(attached, std::vector<engine::Object*>{&dragon.GetObject()});
}

// On a client the body takes the host's word: packet 57 starts the approach and sends it up again; with no
// dragon in the match the packet changes nothing.
TEST_F(DragonOnTheHost, AClientsDragonFollowsPacket57) {
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  auto deliver = [](int32_t update) {
    Packet p(static_cast<int32_t>(ServerPackets::dragonUpdate));
    p.Write(update);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  deliver(BobMob::kStartLanding);  // no dragon yet
  const MobType* type = MobTable::Get().Find(content::kDragon);
  Mob* mob = MobSpawner::Instance->SpawnMob(kSpawn, type->id, 5, 1, 1, Mob::BossType::None, -1);
  ASSERT_NE(mob, nullptr);
  auto& dragon = dynamic_cast<BobMob&>(*mob);
  Step();
  EXPECT_EQ(dragon.GetObject().Get<MobServerDragon>(), nullptr) << "only the host thinks for it";
  deliver(BobMob::kStartLanding);
  EXPECT_EQ(dragon.state, BobMob::DragonState::Landing);
  EXPECT_EQ(dragon.landingNode, 0);
  dragon.state = BobMob::DragonState::Grounded;
  Step();
  EXPECT_TRUE(dragon.animator->GetBool("Landed"));
  deliver(BobMob::kTakeOff);
  EXPECT_EQ(dragon.state, BobMob::DragonState::Flying);
  EXPECT_FALSE(dragon.animator->GetBool("Landed"));
  deliver(2);  // standing is not an update
  EXPECT_EQ(dragon.state, BobMob::DragonState::Flying);
}

}  // namespace
}  // namespace borl
