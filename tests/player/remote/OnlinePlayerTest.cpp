// Another player's avatar on this peer: it follows what the host relays (position, yaw and pitch, hit points,
// held item, armour and animations), and leaves with its player. The last test plays two peers over the relay:
// the client's player moves and the host's avatar of that player follows.
#include "combat/hit/HitableActor.h"
#include "content/player/RemotePlayer.h"
#include "core/match/GameManager.h"
#include "engine/animation/Animator.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Object.h"
#include "engine/ui/WorldOverlay.h"
#include "items/ItemsMatch.h"
#include "net/server/Player.h"
#include "player/PlayerManager.h"
#include "player/remote/OnlinePlayer.h"

namespace borl {
namespace {

using test::ItemsMatch;

constexpr int32_t kRemote = 1;
constexpr uint64_t kRemoteAccount = 10;
constexpr glm::vec3 kSpawn(0, 500, 0);  // high over an empty world: no ground, nothing in the way
constexpr int kActionLayer = 1;

// A hosted match of two players: this peer is slot 0, and slot 1's avatar stands at kSpawn facing 90 degrees.
class RemoteAvatar : public ItemsMatch {
 public:
  void SetUp() override {
    ItemsMatch::SetUp();
    StartMatch(2);
    BecomeHost();
    Hub().playerPrefab = content::MakeOnlinePlayer;
    Hub().SpawnPlayer(kRemote, "Bo", glm::vec4(1), kSpawn, 90);
    Step();
  }
  void TearDown() override {
    GameManager::players.clear();
    ItemsMatch::TearDown();
  }

  /// Host packet `id` with `fields` through this peer's client table, as the relay hands it over.
  template <class... Fields>
  void Receive(int32_t id, const Fields&... fields) {
    Packet p = Packet::Of(id, fields...);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  }
  template <class... Fields>
  void Receive(ServerPackets id, const Fields&... fields) {
    Receive(static_cast<int32_t>(id), fields...);
  }

  engine::Object& Avatar() { return GameManager::players.at(kRemote).Get(); }
  OnlinePlayer& Remote() { return *Avatar().Get<OnlinePlayer>(); }
  engine::Animator& Body() { return *Remote().animator; }
};

TEST_F(RemoteAvatar, IsMadeFromTheTemplateWithItsNameHitTargetAndPet) {
  auto* record = Avatar().Get<PlayerManager>();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->onlinePlayer.TryGet(), &Remote());
  ASSERT_TRUE(record->nameText);
  EXPECT_EQ(record->nameText->text, "Bo");
  ASSERT_TRUE(record->hitable);
  EXPECT_EQ(record->hitable->GetId(), kRemote);
  EXPECT_EQ(Remote().desiredPos, kSpawn);
  EXPECT_FLOAT_EQ(Remote().orientationY, 90);
}

TEST_F(RemoteAvatar, EasesTowardsThePositionWithoutOvershooting) {
  Receive(ServerPackets::playerPosition, kRemote, kSpawn + glm::vec3(10, 0, 0));
  float lastX = 0;
  for (int step = 0; step < 10; ++step) {
    Step(1, engine::Time::kFixedStep);
    float x = Avatar().transform().Position().x - kSpawn.x;
    EXPECT_GT(x, lastX);
    EXPECT_LT(x, 10);
    lastX = x;
  }
  // A share of 0.3 of the gap each step: 0.7^10 of 10 m is left.
  EXPECT_NEAR(10 - lastX, 10 * std::pow(0.7f, 10.0f), 0.05f);
  EXPECT_GT(Remote().speed, 0);  // the legs move with it
}

TEST_F(RemoteAvatar, PacketsAboutThisPeerOrNobodyChangeNothing) {
  Hub().SpawnPlayer(0, "Me", glm::vec4(1), glm::vec3(0), 0);
  Receive(ServerPackets::playerPosition, 0, glm::vec3(50, 0, 0));
  Receive(ServerPackets::playerPosition, 7, glm::vec3(50, 0, 0));
  Receive(ServerPackets::playerRotation, 7, 10.0f, 10.0f);
  Receive(ServerPackets::playerHp, 7, 0.5f);
  EXPECT_EQ(Remote().desiredPos, kSpawn);
  EXPECT_EQ(GameManager::players.at(0)->transform().Position(), glm::vec3(0));
}

TEST_F(RemoteAvatar, TurnsToTheYawAndShowsTheHpShareSmoothly) {
  Receive(ServerPackets::playerRotation, kRemote, 180.0f, 30.0f);
  Receive(ServerPackets::playerHp, kRemote, 0.25f);
  Step(1);
  float firstFill = Remote().hpBar->fill;
  EXPECT_LT(firstFill, 1.0f);
  EXPECT_GT(firstFill, 0.5f);  // eased, not jumped
  Advance(0.5f);
  EXPECT_NEAR(Remote().hpBar->fill, 0.25f, 0.05f);
  glm::vec3 forward = Avatar().transform().Forward();
  EXPECT_NEAR(forward.z, -1, 0.05f);
  EXPECT_NEAR(Remote().currentTorsoRotation, 30, 1);
}

TEST_F(RemoteAvatar, HoldsTheRelayedItemAndPlaysTheSharedAnimations) {
  const int32_t rock = IdOf("Rock");
  Receive(ServerPackets::weaponInHand, kRemote, rock);
  engine::Object* held = Remote().weapon->FindChild("Held");
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->ChildCount(), 1u);
  EXPECT_EQ(Remote().currentWeaponId, rock);
  Receive(ServerPackets::weaponInHand, kRemote, -1);
  EXPECT_EQ(held->ChildCount(), 0u);

  Receive(ServerPackets::animationUpdate, kRemote, 1, true);  // eating stays on until it is turned off
  Advance(0.2f);
  EXPECT_EQ(Body().CurrentStateName(kActionLayer), "Eat");
  Receive(ServerPackets::animationUpdate, kRemote, 1, false);
  Step();
  EXPECT_EQ(Body().CurrentStateName(kActionLayer), "Idle");

  Receive(ServerPackets::animationUpdate, kRemote, 2, true);
  Advance(0.1f);
  EXPECT_EQ(Body().CurrentStateName(kActionLayer), "Charge");
  Receive(ServerPackets::animationUpdate, kRemote, 2, false);  // the arrow leaves
  Step();
  EXPECT_EQ(Body().CurrentStateName(kActionLayer), "Shoot");
}

TEST_F(RemoteAvatar, WearsTheRelayedArmourAndDropsWhatNamesNoSlotOrItem) {
  const int32_t helmet = IdOf("Wolf Helmet");
  Receive(ServerPackets::sendArmor, kRemote, 0, helmet);
  EXPECT_TRUE(Remote().ShowsArmor(0));
  Receive(ServerPackets::sendArmor, kRemote, 4, helmet);
  Receive(ServerPackets::sendArmor, kRemote, 1, 99999);
  EXPECT_FALSE(Remote().ShowsArmor(1));
  Receive(ServerPackets::sendArmor, kRemote, 0, -1);
  EXPECT_FALSE(Remote().ShowsArmor(0));
}

TEST_F(RemoteAvatar, LeavesWithItsPlayer) {
  engine::Ref<engine::Object> avatar = Avatar();
  Receive(ServerPackets::playerDisconnect, 5);  // nobody there
  EXPECT_EQ(GameManager::players.count(kRemote), 1u);
  Receive(ServerPackets::playerDisconnect, kRemote);
  EXPECT_EQ(GameManager::players.count(kRemote), 0u);
  Step();
  EXPECT_FALSE(avatar);
}

TEST_F(RemoteAvatar, FollowsTheClientsPlayerAcrossTwoPeers) {
  // The client's peer: its own account, talking to the host's account 0.
  auto asClient = [] {
    SteamLobby::ownAccountId = kRemoteAccount;
    LocalClient::serverOwner = false;
    LocalClient::serverHost = kHost;
    LocalClient::myId = kRemote;
  };
  auto asHost = [this] {
    SteamLobby::ownAccountId = kHost;
    BecomeHost();
  };
  glm::vec3 walked = kSpawn;
  for (int frame = 0; frame < 60; ++frame) {
    walked += glm::vec3(0, 0, 0.1f);  // 6 m/s northwards
    asClient();
    relayed.clear();
    ClientSend::PlayerPosition(walked);
    ClientSend::PlayerRotation(0, 0);
    auto frames = relayed;
    asHost();
    for (const auto& f : frames) {
      ASSERT_EQ(f.account, kHost);
      SteamPacketManager::Actor_Brocast(kRemoteAccount, f.channel, f.info);
    }
    Step(1, engine::Time::kFixedStep);
  }
  EXPECT_EQ(Server::PlayerOf(kRemote)->pos, walked);
  glm::vec3 seen = Avatar().transform().Position();
  EXPECT_NEAR(seen.x, walked.x, 1e-3f);
  // It trails by what a share of 0.3 a step leaves at 0.1 m a step: about 0.23 m.
  EXPECT_NEAR(walked.z - seen.z, 0.23f, 0.05f);
  EXPECT_FALSE(Logged("No handler for packet 3"));
  Advance(0.5f);
  EXPECT_EQ(Body().CurrentStateName(0), "Idle");  // it stood still again
}

}  // namespace
}  // namespace borl
