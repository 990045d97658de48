// The damage volumes of attacks: a melee volume on the host damages what it touches with falloff, hurts only
// this peer's own living player and again after each re-arming; a blast's falloff with distance and whom the
// host's copy spares; the lightning's area, which strikes once and never a build; how far blows lift the player.
#include <gtest/gtest.h>

#include <vector>

#include "combat/damage/AreaEffect.h"
#include "combat/damage/ContinousHitbox.h"
#include "combat/damage/HitboxDamage.h"
#include "combat/damage/ImpactDamage.h"
#include "combat/damage/Titan.h"
#include "combat/hit/Hitable.h"
#include "combat/mobs/Mob.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "net/NetTest.h"
#include "player/PlayerManager.h"
#include "player/movement/PlayerMovement.h"

namespace borl {
namespace {

constexpr int kPlayerLayer = 8;
constexpr int kObjectLayer = 10;
constexpr uint64_t kMe = 7;
constexpr uint64_t kHost = 100;
constexpr int32_t kMySlot = 1;

/// A thing that records the blows it is dealt instead of asking a host, and whether a player or a mob dealt them.
class Target : public HitableResource {
 public:
  std::vector<int> blows;
  std::vector<HitEffect> effects;
  std::vector<bool> byMob;
  void Hit(int32_t damage, float, HitEffect effect, glm::vec3, WeaponHitType) override {
    Record(damage, effect, false);
  }
  void HitByMob(int32_t damage, HitEffect effect, glm::vec3) override { Record(damage, effect, true); }

 private:
  void Record(int damage, HitEffect effect, bool mob) {
    blows.push_back(damage);
    effects.push_back(effect);
    byMob.push_back(mob);
  }
};

class DamageVolumes : public test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    engine::Layers::SetName(kPlayerLayer, "Player");
    engine::Layers::SetName(kObjectLayer, "Object");
  }
  void TearDown() override {
    GameManager::players.clear();
    NetTest::TearDown();
  }

  /// This peer is a client of another host, with its player at slot kMySlot.
  void BeClient() {
    SeatLobby({kMe, kHost});
    LocalClient::serverHost = kHost;
    LocalClient::myId = kMySlot;
  }

  Target& At(glm::vec3 position, const char* tag = "") {
    engine::Object& object = engine::Object::Create("Target");
    object.transform().SetPosition(position);
    object.SetLayer(kObjectLayer);
    object.SetTag(tag);
    object.Add<engine::SphereCollider>().SetRadius(0.5f);
    return object.Add<Target>();
  }
  /// A player's body standing at `position`: this peer's own when `local`.
  engine::Object& Body(int32_t slot, glm::vec3 position, bool local, bool dead = false) {
    engine::Object& body = engine::Object::Create(local ? "LocalPlayer" : "OnlinePlayer");
    body.transform().SetPosition(position);
    body.SetLayer(kPlayerLayer);
    if (local) body.SetTag("Local");
    auto& rb = body.Add<engine::Rigidbody>();
    rb.SetKinematic(true);
    body.Add<engine::CapsuleCollider>().SetHeight(3.8f);
    body.Add<PlayerManager>().dead = dead;
    GameManager::players[slot] = body;
    return body;
  }
  HitboxDamage& Volume(glm::vec3 position, int damage, bool standing) {
    engine::Object& o = engine::Object::Instantiate(
        [&](engine::Object& v) {
          auto& box = v.Add<engine::BoxCollider>();
          box.SetSize(glm::vec3(3));
          box.SetTrigger(true);
          auto& hitbox = v.Add<HitboxDamage>();
          hitbox.baseDamage = damage;
          hitbox.dontStopHitbox = standing;
        },
        position);
    return *o.Get<HitboxDamage>();
  }
  /// The damages of the client packets 20 that left, in order.
  std::vector<int32_t> PlayerHitsSent() const {
    std::vector<int32_t> damages;
    for (const Relayed& r : relayed) {
      Packet p(r.info);
      p.ReadInt();  // the length
      if (p.ReadInt() != static_cast<int32_t>(ClientPackets::playerHit)) continue;
      damages.push_back(p.ReadInt());
      EXPECT_EQ(p.ReadInt(), kMySlot) << "a report always names the sender";
    }
    return damages;
  }
};

TEST_F(DamageVolumes, OnTheHostEachFurtherObjectTakesHalfAndABuildAQuarter) {
  SeatLobby({0, 11});
  BecomeHost();
  Target& rock = At({50, 0, 0});
  Target& build = At({60, 0, 0}, "Build");
  Target& mob = At({70, 0, 0});
  HitboxDamage& volume = Volume({0, 100, 0}, 20, true);
  Step();
  for (Target* t : {&rock, &build, &mob}) volume.OnTriggerEnter(*t->GetObject().Get<engine::Collider>());
  volume.OnTriggerEnter(*rock.GetObject().Get<engine::Collider>());  // once for each arming
  EXPECT_EQ(rock.blows, std::vector<int>{20});
  EXPECT_EQ(build.blows, std::vector<int>{2});
  EXPECT_EQ(mob.blows, std::vector<int>{2});
  EXPECT_FLOAT_EQ(volume.multiplier, 0.0625f);
  for (Target* t : {&rock, &build, &mob}) EXPECT_EQ(t->byMob, std::vector<bool>{true}) << "no player dealt them";
}

TEST_F(DamageVolumes, OnAClientOnlyTheHostDamagesObjectsAndTheStrikerIsSpared) {
  BeClient();
  Target& rock = At({0, 0, 0});
  HitboxDamage& volume = Volume({0, 0, 0}, 20, true);
  Target& striker = At({0, 0, 1});
  volume.owner = striker.GetObject();
  Step(3, 0.02f);
  EXPECT_TRUE(rock.blows.empty());
  SeatLobby({0, 11});
  BecomeHost();
  volume.Reset();
  Step(3, 0.02f);
  EXPECT_EQ(rock.blows, std::vector<int>{20});
  EXPECT_TRUE(striker.blows.empty()) << "a mob's own blow never hurts it";
}

TEST_F(DamageVolumes, OnlyThisPeersLivingPlayerIsHurtAndPushed) {
  BeClient();
  Body(kMySlot, {0, 0, 0}, true);
  Body(2, {20, 0, 0}, false);
  Volume({0, 0, 0}, 15, true);
  Volume({20, 0, 0}, 15, true);  // over the other player: that peer judges it
  Step(5, 0.02f);
  EXPECT_EQ(PlayerHitsSent(), std::vector<int32_t>{15}) << "once for each arming";

  relayed.clear();
  GameManager::players.clear();
  Body(kMySlot, {40, 0, 0}, true, /*dead=*/true);
  Volume({40, 0, 0}, 15, true);
  Step(5, 0.02f);
  EXPECT_TRUE(PlayerHitsSent().empty()) << "the dead take no blows";
}

// A blow lifts the player by its push, a player who stands still and is parked as well; blows that land together (a
// fan of waves all over the player) lift it no faster than the strongest of them, while a push still slows a fall.
TEST_F(DamageVolumes, BlowsThatLandTogetherLiftThePlayerNoFasterThanOne) {
  constexpr float kPush = 8;
  struct Case {
    int volumes;
    float before;  // the player's upward speed as the blows land
    float after;
    bool parked = false;
  };
  const Case cases[] = {{1, 0, kPush},  {5, 0, kPush}, {1, -5, kPush - 5},
                        {5, -5, kPush}, {2, 12, 12},   {1, 0, kPush, true}};
  BeClient();
  for (const Case& c : cases) {
    engine::Object& body = Body(kMySlot, {0, 0, 0}, true);
    auto& rb = *body.Get<engine::Rigidbody>();
    rb.SetKinematic(false);
    rb.SetUseGravity(false);
    body.Add<PlayerMovement>();
    std::vector<HitboxDamage*> volumes;
    for (int i = 0; i < c.volumes; ++i) {
      volumes.push_back(&Volume({0, 100, 0}, 5, true));  // out of reach: the blows land when the test says
      volumes.back()->pushPlayer = glm::vec3(0, kPush, 0);
    }
    Step(1, 0.02f);
    rb.SetVelocity(glm::vec3(0, c.before, 0));
    rb.SetKinematic(c.parked);
    for (HitboxDamage* v : volumes) v->OnTriggerEnter(*body.Get<engine::Collider>());
    EXPECT_FLOAT_EQ(rb.Velocity().y, c.after) << c.volumes << " blows at " << c.before << (c.parked ? ", parked" : "");
    EXPECT_FALSE(rb.IsKinematic());
    for (HitboxDamage* v : volumes) v->GetObject().Destroy();
    body.Destroy();
    Step(1, 0.02f);
  }
}

TEST_F(DamageVolumes, AReArmedVolumeHurtsAStandingPlayerTenTimesASecond) {
  BeClient();
  Body(kMySlot, {0, 0, 0}, true);
  HitboxDamage& volume = Volume({0, 0, 0}, 4, true);
  volume.GetObject().Add<ContinousHitbox>().hitbox = volume;
  Step(1, 0.02f);
  relayed.clear();
  Advance(1.0f, 0.02f);
  size_t hits = PlayerHitsSent().size();
  EXPECT_GE(hits, 9u);
  EXPECT_LE(hits, 11u);
}

TEST_F(DamageVolumes, ABlastFallsOffWithDistanceBeyondItsFirstMetre) {
  engine::Object& o = engine::Object::Create("Blast");
  auto& blast = o.Add<ImpactDamage>();
  blast.radius = 4;
  blast.baseDamage = 40;
  blast.decreaseWithDistance = true;
  struct Case {
    float distance;
    int32_t damage;
  };
  for (const Case& c : {Case{0, 40}, Case{1, 40}, Case{2.5f, 25}, Case{4, 10}, Case{4.1f, 0}}) {
    EXPECT_EQ(blast.DamageAt(c.distance), c.damage) << c.distance;
  }
  blast.decreaseWithDistance = false;
  EXPECT_EQ(blast.DamageAt(3.9f), 40);
  blast.hitPlayer = true;
  EXPECT_EQ(blast.DamageAt(100), 40) << "landed on the player: full damage anywhere";
}

TEST_F(DamageVolumes, TheHostsBlastSparesPlayersBodiesAndItsMaker) {
  SeatLobby({0, 11});
  BecomeHost();
  engine::Object& avatar = Body(1, {0, 0, 0}, false);
  auto& avatarTarget = avatar.Add<Target>();
  Target& maker = At({0, 0, 2});
  Target& rock = At({0, 0, -2});
  engine::Object& o = engine::Object::Create("Blast");
  auto& blast = o.Add<ImpactDamage>();
  blast.baseDamage = 30;
  blast.owner = maker.GetObject();
  Step();
  for (engine::Object* hit : {&avatar, &maker.GetObject(), &rock.GetObject()}) {
    blast.OnTriggerEnter(*hit->Get<engine::Collider>());
  }
  EXPECT_TRUE(avatarTarget.blows.empty());
  EXPECT_TRUE(maker.blows.empty());
  EXPECT_EQ(rock.blows, std::vector<int>{30});
  EXPECT_EQ(rock.byMob, std::vector<bool>{true});
}

TEST_F(DamageVolumes, AStompRaisesABlastAtTheFeetAsStrongAsItsMob) {
  BeClient();
  Body(kMySlot, {3, 0, 0}, true);
  engine::Object& giant = engine::Object::Create("Giant");
  giant.Add<Mob>().multiplier = 2;
  engine::Object& feet = giant.AddChild("Feet");
  auto& titan = giant.Add<Titan>();
  titan.stompPosition = feet;
  titan.stompAttack = [](engine::Object& o) {
    auto& blast = o.Add<ImpactDamage>();
    blast.radius = 6;
    blast.baseDamage = 10;
  };
  Step();
  relayed.clear();
  // As the stomp clip's event delivers it.
  EXPECT_TRUE(titan.ReceiveMessage("StompFx", "", 0));
  Step();
  EXPECT_EQ(PlayerHitsSent(), std::vector<int32_t>{20});
  auto* blast = runtime().FindFirst<ImpactDamage>();
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->owner.TryGet(), &giant) << "the blast spares the one that raised it";
}

TEST_F(DamageVolumes, TheLightningPassesOverABuildAndStrikesOneTarget) {
  Target& build = At({0, 0, 0}, "Build");
  Target& first = At({0, 0, 1});
  Target& second = At({0, 0, 2});
  engine::Object& o = engine::Object::Create("Lightning");
  o.Add<engine::SphereCollider>().SetEnabled(false);
  auto& area = o.Add<AreaEffect>();
  area.SetDamage(33);
  EXPECT_TRUE(o.Get<engine::SphereCollider>()->Enabled()) << "armed";
  for (Target* t : {&build, &first, &second}) area.OnTriggerEnter(*t->GetObject().Get<engine::Collider>());
  EXPECT_TRUE(build.blows.empty());
  EXPECT_EQ(first.blows, std::vector<int>{33});
  EXPECT_EQ(first.effects, std::vector<HitEffect>{HitEffect::Electro});
  EXPECT_EQ(first.byMob, std::vector<bool>{false}) << "the lightning is its owner's own blow";
  EXPECT_TRUE(second.blows.empty());
  Step();
  EXPECT_EQ(o.Get<AreaEffect>(), nullptr) << "spent";
}

}  // namespace
}  // namespace borl
