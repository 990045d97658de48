// The island's shrines on a hosted match over flat ground: a combat shrine summons its wave once, lights a lamp
// for each mob that falls and pays out after the third; a boss shrine calls its boss up a moment after the use
// and crumbles everywhere; a client starts a combat shrine from the host's packet and drops a broken one.
#include <algorithm>
#include <string>
#include <vector>

#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/mobs/MobTemplates.h"
#include "content/shrines/ShrineTemplates.h"
#include "content/world/WorldLayers.h"
#include "engine/navigation/GroundFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "items/ItemsMatch.h"
#include "items/pickups/Item.h"
#include "items/shrines/ShrineBoss.h"
#include "items/shrines/ShrineInteractable.h"
#include "items/shrines/ShrineRespawn.h"
#include "player/PlayerManager.h"

namespace borl {
namespace {

using test::ItemsMatch;
using Bytes = Packet::Bytes;

constexpr uint64_t kClientA = 10;  // slot 1
// Given to whichever shrine Place sets up, so a test can have one placed shrine at a time.
constexpr int32_t kShrineId = 4242;
constexpr const char* kBossName = "Thrag";
constexpr const char* kGuardianName = "Guardian";

// The result of Find is dereferenced directly, so the name must be one that the mob table holds.
std::string ShowNameOf(const char* mob) {
  return MobTable::Get().Find(mob)->showName;
}

class Shrines : public ItemsMatch {
 public:
  // The player map is static and outlives the test. It is emptied before the base class tears the
  // match down, so no entry refers to an object of a finished match.
  void TearDown() override {
    GameManager::players.clear();
    ItemsMatch::TearDown();
  }

  /// A hosted match of `members` players on flat ground, with the mob table and its bosses.
  void StartShrineMatch(int members) {
    WorldLayers::Name();
    StartMatch(members);
    BecomeHost();
    test::Nav().Build(test::FlatSquare(64), test::SmallSettings());
    engine::Object::Create("MobManager").Add<MobManager>();
    auto types = content::MobTypes();
    // The mob types are handed over inside the callback that builds the object, so the spawner has
    // its list from the start.
    engine::Object::Instantiate([&types](engine::Object& root) { root.Add<MobSpawner>().mobsInspector = types; });
    engine::Object::Instantiate([](engine::Object& ground) {
      ground.SetLayer(WorldLayers::kGround);
      auto& box = ground.Add<engine::BoxCollider>();
      // The box is 1 high and centred at -0.5, which puts its top face exactly at y = 0. It
      // reaches 64 units from the origin along x and z; a ray cast beyond that finds no ground.
      box.SetSize(glm::vec3(128, 1, 128));
      box.SetCenter(glm::vec3(0, -0.5f, 0));
    });
    for (int32_t slot = 0; slot < members; ++slot) {
      engine::Object& body = engine::Object::Create("Player" + std::to_string(slot));
      auto& record = body.Add<PlayerManager>();
      record.id = slot;
      // Slot n gets the name member(n * 10), so slot 1 is member10, in line with kClientA being
      // connection 10 in slot 1. The boss announcement is checked against this name.
      record.username = "member" + std::to_string(slot * 10);
      GameManager::players[slot] = body;
    }
    Step();
  }

  // The id is set before the object enters the world list, so the list and the shared object agree
  // on it. The step afterwards lets the new shrine start before the test talks to it.
  engine::Object& Place(const char* kind, glm::vec3 at = glm::vec3(0)) {
    engine::Object& root = engine::Object::Instantiate(content::ShrineTemplate(kind), at);
    root.GetInChildren<SharedObject>(true)->SetId(kShrineId);
    world->AddObject(kShrineId, root);
    Step();
    return root;
  }

  // An entry in the manager's map may no longer have a living mob, so each id goes through Find
  // and the empty answers are dropped. The pointers are borrowed and become invalid once their mob
  // is destroyed.
  static std::vector<Mob*> LiveMobs() {
    std::vector<Mob*> mobs;
    for (const auto& [id, mob] : MobManager::Instance->mobs) {
      if (Mob* live = MobManager::Instance->Find(id)) mobs.push_back(live);
    }
    return mobs;
  }
  // A lamp counts as lit when it wears the shrine's lightMat; there is no separate flag to read.
  // Empty lamp slots are skipped.
  int LitLamps(const ShrineInteractable& shrine) const {
    return static_cast<int>(std::count_if(shrine.lights.begin(), shrine.lights.end(), [&](const auto& lamp) {
      return lamp && lamp->GetMaterial() == shrine.lightMat;
    }));
  }
};

TEST_F(Shrines, TwoRequestsAtOnceSummonOneWaveOfThreeStrongMobs) {
  StartShrineMatch(3);
  engine::Object& root = Place("CombatShrine");
  auto& shrine = *root.GetInChildren<ShrineInteractable>(true);
  // Both requests arrive before any frame runs, so the started flag must be set while the first is
  // being handled. Setting it a frame later would let the second summon another wave.
  Send(1, ClientPackets::shrineCombatStart, kShrineId);
  Send(2, ClientPackets::shrineCombatStart, kShrineId);

  EXPECT_TRUE(shrine.started);
  ASSERT_EQ(LiveMobs().size(), 3u);
  for (Mob* mob : LiveMobs()) EXPECT_FLOAT_EQ(mob->multiplier, ShrineInteractable::kWaveMultiplier);
  EXPECT_EQ(Relayed(kClientA, ServerPackets::mobSpawn).size(), 3u);
  auto started = Relayed(kClientA, ServerPackets::shrineCombatStart);
  ASSERT_EQ(started.size(), 1u) << "the second request finds the shrine started";
  // The packet carries the shrine's id, the number of mobs and then one id per mob, in the order
  // the shrine keeps them.
  Packet fields(started[0]);
  EXPECT_EQ(fields.ReadInt(), kShrineId);
  ASSERT_EQ(fields.ReadInt(), 3);
  for (int n = 0; n < 3; ++n) EXPECT_EQ(fields.ReadInt(), shrine.mobIds.at(static_cast<size_t>(n)));
  Step();
  EXPECT_FALSE(shrine.interactCollider) << "nobody can aim at a started shrine";
}

TEST_F(Shrines, EachKillLightsALampAndTheThirdPaysOutOnceAndRemovesTheShrine) {
  StartShrineMatch(2);
  engine::Object& root = Place("CombatShrine");
  auto& shrine = *root.GetInChildren<ShrineInteractable>(true);
  ASSERT_EQ(shrine.lights.size(), 3u);
  Send(1, ClientPackets::shrineCombatStart, kShrineId);
  auto mobs = LiveMobs();
  ASSERT_EQ(mobs.size(), 3u);

  // Destroying the objects directly is enough for a kill: the shrine looks at intervals whether
  // its mobs still exist and is not told of each death.
  mobs[0]->GetObject().Destroy();
  mobs[1]->GetObject().Destroy();
  Advance(2);
  EXPECT_EQ(LitLamps(shrine), 2);
  EXPECT_TRUE(items->list.empty()) << "no reward before the last kill";
  EXPECT_EQ(world->list.count(kShrineId), 1u);

  mobs[2]->GetObject().Destroy();
  // A death can fall just after a check, so the wait covers a full check interval, then the finish
  // delay, and 0.2 seconds to spare.
  Advance(ShrineInteractable::kCheckRate + ShrineInteractable::kFinishDelay + 0.2f);
  EXPECT_EQ(items->list.size(), 1u) << "one powerup where the shrine stood";
  EXPECT_EQ(Relayed(kClientA, ServerPackets::dropPowerupAtPosition).size(), 1u);
  EXPECT_EQ(world->list.count(kShrineId), 0u);
  EXPECT_FALSE(engine::Runtime::Current().FindFirst<ShrineInteractable>(true));
  // Waits well past another check so that a second payout would have time to appear.
  Advance(3);
  EXPECT_EQ(items->list.size(), 1u) << "paid once";
}

TEST_F(Shrines, AMobThatCouldNotBePlacedCountsAsKilledEvenWhileMobZeroLives) {
  StartShrineMatch(2);
  // An unrelated mob holds id 0.
  ASSERT_NE(MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), 1, glm::vec3(20, 0, 20), 1, 1,
                                                    Mob::BossType::None, -1),
            nullptr);
  // Far off the ground every ray misses.
  engine::Object& root = Place("CombatShrine", glm::vec3(5000, 0, 5000));
  auto& shrine = *root.GetInChildren<ShrineInteractable>(true);
  Send(1, ClientPackets::shrineCombatStart, kShrineId);
  // Each failed placement is stored as kNoMob. It must differ from every real id, 0 included, or
  // the shrine would wait for the unrelated mob created above.
  EXPECT_EQ(shrine.mobIds, std::vector<int32_t>(3, ShrineInteractable::kNoMob));
  Advance(ShrineInteractable::kCheckRate + ShrineInteractable::kFinishDelay + 0.2f);
  EXPECT_EQ(items->list.size(), 1u);
  EXPECT_EQ(world->list.count(kShrineId), 0u);
  EXPECT_NE(MobManager::Instance->Find(0), nullptr);
}

TEST_F(Shrines, ABossShrineAnnouncesItsBossThenSummonsItScaledByThePlayersAlive) {
  StartShrineMatch(3);
  engine::Object& root = Place("BossShrine", glm::vec3(3, 0, 4));
  auto& shrine = *root.GetInChildren<ShrineBoss>(true);
  // A single candidate makes the choice of boss certain, so the name and the announcement can be
  // compared exactly.
  shrine.bossNames = {kBossName};
  EXPECT_EQ(shrine.GetName(), std::string("挑战BOSS： ") + ShowNameOf(kBossName));
  Send(1, ClientPackets::interact, kShrineId);
  Send(2, ClientPackets::interact, kShrineId);

  auto chat = Relayed(kClientA, ServerPackets::SendMessage);
  ASSERT_EQ(chat.size(), 1u);
  Packet line(chat[0]);
  // The announcement comes from no player: its sender id is -1 and its sender name is empty. The
  // summoner appears in the text, and it is member10, whose request came first.
  EXPECT_EQ(line.ReadInt(), -1);
  EXPECT_EQ(line.ReadString(), "");
  EXPECT_EQ(line.ReadString(), std::string("<color=orange>member10 summoned <color=red>") + ShowNameOf(kBossName));
  EXPECT_EQ(Relayed(kClientA, ServerPackets::interact).size(), 1u);
  EXPECT_TRUE(LiveMobs().empty()) << "the boss comes a moment later";

  Advance(ShrineBoss::kSpawnDelay + 0.1f);
  auto mobs = LiveMobs();
  ASSERT_EQ(mobs.size(), 1u);
  EXPECT_EQ(mobs[0]->mobType->name, kBossName);
  // Both factors hold for the three living players this test starts with. Changing the member
  // count means working them out again.
  EXPECT_FLOAT_EQ(mobs[0]->multiplier, 1.5f);
  EXPECT_FLOAT_EQ(mobs[0]->bossMultiplier, 1.2f);
  EXPECT_EQ(mobs[0]->bossType, Mob::BossType::BossShrine);
  EXPECT_EQ(world->list.count(kShrineId), 0u);
  // The shrine leaves the world list at once, but its object stays a little longer while it
  // crumbles, hence the extra second before looking for it.
  Advance(1);
  EXPECT_FALSE(engine::Runtime::Current().FindFirst<ShrineBoss>(true));
}

TEST_F(Shrines, AGuardianShrineWearsItsGemAndSummonsAGuardianOfItsColour) {
  StartShrineMatch(2);
  engine::Object& root = Place("GuardianShrine");
  auto& shrine = *root.GetInChildren<ShrineGuardian>(true);
  constexpr int32_t kBlue = 4;
  shrine.SetType(kBlue);
  ASSERT_TRUE(shrine.gemRend);
  // Types count from 1 and the materials from 0, so type 4 wears gemMats[3].
  EXPECT_EQ(shrine.gemRend->GetMaterial(), shrine.gemMats.at(kBlue - 1));
  EXPECT_EQ(shrine.GetName(), std::string("挑战 ") + ShowNameOf(kGuardianName));
  Send(1, ClientPackets::interact, kShrineId);
  Advance(ShrineBoss::kSpawnDelay + 0.1f);
  auto spawned = Relayed(kClientA, ServerPackets::mobSpawn);
  ASSERT_EQ(spawned.size(), 1u);
  Packet fields(spawned[0]);
  // Packet reads move a cursor, so fields of no interest must still be read, in order and with
  // their right type, to reach the kind and finally the colour.
  fields.ReadVector3();
  // The kind is looked up by name because the packet carries the numeric id. Starting at -1 makes
  // the comparison fail if the list has no guardian.
  int32_t guardianKind = -1;
  for (const MobType& type : MobSpawner::Instance->allMobs) {
    if (type.name == kGuardianName) guardianKind = type.id;
  }
  EXPECT_EQ(fields.ReadInt(), guardianKind) << "the guardian kind";
  fields.ReadInt();
  fields.ReadFloat();
  fields.ReadFloat();
  EXPECT_EQ(fields.ReadInt(), kBlue);
}

TEST_F(Shrines, ALoadedGameReplayingItsDeadListLeavesAGuardianShrineStanding) {
  StartShrineMatch(1);
  Place("GuardianShrine");
  // The second argument marks a removal replayed from a loaded game. With true the guardian shrine
  // refuses to go; with false the same call removes it.
  world->RemoveItem(kShrineId, true);
  EXPECT_EQ(world->list.count(kShrineId), 1u) << "the boat's ending needs every guardian";
  world->RemoveItem(kShrineId, false);
  EXPECT_EQ(world->list.count(kShrineId), 0u);
}

TEST_F(Shrines, AClientStartsTheShrineOfTheHostsPacketAndDropsABrokenOne) {
  StartShrineMatch(2);
  engine::Object& root = Place("CombatShrine");
  auto& shrine = *root.GetInChildren<ShrineInteractable>(true);
  // The match was started as host so that the shrine could be placed; from here on the same
  // process plays the client in slot 1.
  LocalClient::serverOwner = false;
  LocalClient::myId = 1;
  // Fields are written by their type, so counts and ids are passed as int32_t to get four bytes
  // each. The packet is rebuilt from its bytes so that it is read from the start, as one that
  // arrived would be.
  auto deliver = [](auto... fields) {
    Packet p(static_cast<int32_t>(ServerPackets::shrineCombatStart));
    (p.Write(fields), ...);
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  deliver(kShrineId + 1, int32_t{3}, int32_t{5}, int32_t{6}, int32_t{7});
  // Announces four ids but carries three. The count has to be checked against what is left in the
  // packet before the ids are read.
  deliver(kShrineId, int32_t{4}, int32_t{5}, int32_t{6}, int32_t{7});
  deliver(kShrineId, int32_t{-2});
  EXPECT_FALSE(shrine.started) << "another id, a count beyond the packet, a negative count";

  deliver(kShrineId, int32_t{3}, int32_t{5}, int32_t{6}, int32_t{-1});
  EXPECT_TRUE(shrine.started);
  EXPECT_EQ(shrine.mobIds, (std::vector<int32_t>{5, 6, -1}));
  // No mobs with ids 5 and 6 exist here and -1 stands for one never placed, so all three count as
  // fallen and the shrine finishes at its next check.
  Advance(ShrineInteractable::kCheckRate + ShrineInteractable::kFinishDelay + 0.2f);
  EXPECT_TRUE(items->list.empty()) << "only the host drops the reward";
  EXPECT_EQ(world->list.count(kShrineId), 0u);
}

TEST_F(Shrines, ShrineStartFrame) {
  StartShrineMatch(2);
  // Integers are little-endian. The leading 24 is the length of what follows: six integers of four
  // bytes, namely packet 35, shrine 7, count 3 and the ids 1, -1 and 258. So -1 becomes four times
  // 255 and 258 becomes 2, 1, 0, 0. The shrine id comes first in the frame although it is the
  // second argument.
  static const FrameCase kCases[] = {
      {"35 shrine start",
       [] {
         ServerSend::ShrineStart(std::vector<int32_t>{1, -1, 258}, 7);
       },
       Bytes{24, 0, 0, 0, 35, 0, 0, 0, 7, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 255, 255, 255, 255, 2, 1, 0, 0}},
  };
  ExpectFrames(kCases, kClientA);
}

TEST_F(Shrines, TheTotemOpensItsPanelAsOftenAsItIsUsed) {
  StartShrineMatch(1);
  content::BuildShrinesOfMatch();
  engine::Object& root = Place("RespawnTotem");
  auto& totem = *root.GetInChildren<ShrineRespawn>(true);
  EXPECT_EQ(totem.GetName(), "复活雕像");
  // Used twice because one use would not show the difference: the totem never reports itself as
  // started, so it stays usable, unlike the shrines that are spent after one use.
  for (int use = 0; use < 2; ++use) {
    totem.Interact();
    EXPECT_FALSE(totem.IsStarted());
  }
}

}  // namespace
}  // namespace borl
