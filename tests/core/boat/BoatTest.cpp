// The boat's ending on one peer: which holes the seed leaves out, the ids its repair points take, the task text,
// the host's finish, discovery that only moves forward, the deck's head count and the flood that lifts the boat.
#include "core/boat/Boat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/world/WorldLayers.h"
#include "core/boat/FinishGameInteract.h"
#include "core/boat/RepairInteract.h"
#include "core/match/GameManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "net/client/LocalClient.h"
#include "player/PlayerManager.h"
#include "support/EngineTest.h"
#include "world/MatchSeed.h"
#include "world/registry/ResourceManager.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

using Type = RepairInteract::RepairType;
using engine::Object;

// A replacement seed must leave out some of the eight holes and keep others, because the first
// test asserts that both happen.
constexpr int32_t kSeed = 9001;
constexpr int kHoles = 8;

// Position is local to the boat's body. The order of a list of plans matters, since points take
// their ids in the order they are added.
struct PointPlan {
  Type type;
  glm::vec3 at;
};

// The fixture resets the static state that a boat reads or changes: the match seed, the host flag
// and the id counter. Each test then builds its own boat with MakeBoat.
class BoatTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    WorldLayers::Name();
    SetMatchSeed(kSeed);
    LocalClient::serverOwner = false;
    // The counter is static and keeps its value from test to test. Starting at 0 makes a point's
    // id equal to its index in `boat.repairs`.
    ResourceManager::globalId = 0;
    registry = &Object::Create("Resources").Add<ResourceManager>();
    Object& ground = Object::Create("Ground");
    ground.SetLayer(WorldLayers::kGround);
    // A centre at -5 and a height of 2 put the top face at -4, well below the holes of a boat
    // placed at height 0.
    ground.transform().SetPosition({0, -5, 0});
    ground.Add<engine::BoxCollider>().SetSize({400, 2, 400});
  }
  void TearDown() override {
    // One test turns this peer into the host; the flag is static, so it would otherwise stay set
    // for tests outside this fixture.
    LocalClient::serverOwner = false;
    EngineTest::TearDown();
  }

  /// A boat with `holes` hull holes in a row at height 0, then the other points, each its own child.
  Boat& MakeBoat(int holes, const std::vector<PointPlan>& others, glm::vec3 at = glm::vec3(0)) {
    // The callback adds every child and fills the boat's fields before the Step below runs the
    // set-up that reads them.
    Object& root = Object::Instantiate(
        [&](Object& o) {
          auto& boat = o.Add<Boat>();
          boat.whatIsGround = engine::Layers::Bit(WorldLayers::kGround);
          Object& body = o.AddChild("Body");
          // Being kinematic, the hull is not pulled down by gravity and stays at the height the
          // test chose.
          body.Add<engine::Rigidbody>().SetKinematic(true);
          for (int i = 0; i < holes; ++i) {
            Object& hole = body.AddChild("Hole" + std::to_string(i));
            hole.transform().SetLocalPosition({static_cast<float>(i) * 3, 0, 0});
            hole.Add<RepairInteract>().repairType = Type::Hole;
            // Only points listed here are up to the seed. A Type::Hole passed in `others` is not
            // listed, so it stays whatever the draws; the task text test needs both of its holes.
            boat.holes.emplace_back(hole);
          }
          // These come after the holes, so with eight holes (ids 0 to 7) the first other point
          // gets id 8.
          for (const PointPlan& placed : others) {
            Object& point = body.AddChild("Point");
            point.transform().SetLocalPosition(placed.at);
            point.Add<RepairInteract>().repairType = placed.type;
          }
          Object& wheel = body.AddChild("Wheel");
          wheel.Add<engine::BoxCollider>().SetTrigger(true);
          wheel.SetActive(false);
          boat.wheel = wheel;
          Object& deck = body.AddChild("Deck");
          boat.countPlayers = deck.Add<CountPlayersOnBoat>();
        },
        at);
    Step();  // its first frame: the set-up
    return *root.Get<Boat>();
  }

  ResourceManager* registry = nullptr;
};

// A second generator with the same seed is drawn in step with the holes, so the expected result is
// worked out here rather than written down as a fixed list.
TEST_F(BoatTest, TheSeedDecidesTheHolesWithOneDrawEachAndThePointsTakeIdsInChildOrder) {
  Boat& boat = MakeBoat(kHoles, {{Type::Sail, {0, 5, 0}}});
  ConsistentRandom reference(kSeed);
  int needed = 0;
  for (int i = 0; i < kHoles; ++i) {
    // A hole goes when its draw is above the constant, so raising kHoleSkipChance leaves out fewer
    // holes.
    bool skip = reference.NextDouble() > Boat::kHoleSkipChance;
    // A hole left out is gone by the end of the boat's first frame; its entry stays, empty.
    RepairInteract* point = boat.repairs[static_cast<size_t>(i)].TryGet();
    EXPECT_EQ(point == nullptr, skip) << "hole " << i;
    needed += skip ? 0 : 1;
  }
  // Every hole drew exactly once, whatever it became.
  EXPECT_EQ(boat.rand.Next(), reference.Next());
  EXPECT_EQ(boat.repairCount[static_cast<int>(Type::Hole)], needed);
  EXPECT_EQ(boat.repairCount[static_cast<int>(Type::Sail)], 1);
  // Both outcomes must occur, otherwise the loop above would also pass for a boat that keeps all
  // its holes or drops them all.
  ASSERT_GT(needed, 0);
  ASSERT_LT(needed, kHoles);
  // Nine entries, eight holes and a sail: left-out holes keep their places, so the later indexes
  // do not shift.
  ASSERT_EQ(boat.repairs.size(), static_cast<size_t>(kHoles + 1));
  // Every point took its id in child order, the left-out holes included.
  EXPECT_EQ(ResourceManager::globalId, kHoles + 1);
  for (size_t i = 0; i < boat.repairs.size(); ++i) {
    if (!boat.repairs[i]) continue;
    EXPECT_EQ(boat.repairs[i]->GetId(), static_cast<int32_t>(i));
    EXPECT_EQ(registry->list.at(static_cast<int32_t>(i)).TryGet(), &boat.repairs[i]->GetObject());
  }
  EXPECT_EQ(boat.GetObject().Name(), "Boat");
  EXPECT_EQ(Boat::Instance.TryGet(), &boat);
}

// The seed is the one that keeps some holes at height 0, so a count of zero here comes from the
// ground and not from the draws.
TEST_F(BoatTest, AHoleUnderTheGroundNeverNeedsRepair) {
  // The ground's top is at -4: a boat sunk to -6 has every hole under it, whatever the draws.
  Boat& boat = MakeBoat(kHoles, {}, {0, -6, 0});
  for (const auto& point : boat.repairs) EXPECT_TRUE(point == nullptr);
  EXPECT_EQ(boat.repairCount[static_cast<int>(Type::Hole)], 0);
}

// A kind is green once its done count reaches its needed count, so kinds this boat lacks show 0/0
// and are green from the start.
TEST_F(BoatTest, TheTaskTextCountsEachKindAndGreensTheDoneOnes) {
  Boat& boat = MakeBoat(0, {{Type::Hole, {0, 2, 0}}, {Type::Hole, {3, 2, 0}}, {Type::Gems, {0, 4, 0}}});
  std::string text = boat.GetRepairContext();
  EXPECT_EQ(text,
            "修复破洞 (0/2)\n"
            "<color=#00FF00>修复储物室并载满货物 (0/0)</color>\n"
            "<color=#00FF00>修复船杆和船帆 (0/0)</color>\n"
            "<color=#00FF00>修复梯子 (0/0)</color>\n"
            "放入五色宝石 (0/1)\n"
            "<color=#00FF00>修复船舵 (0/0)</color>\n"
            "<color=#00FF00>修复动力能源并放入远古核心 (0/0)</color>");
  // Repair takes a point's id, not its index or kind. The repaired point can still be reached
  // until the next Step, which lets AllExecute be called on it once more below.
  boat.Repair(boat.repairs[0]->GetId());
  // The line break is looked up in the old text, which works because "(0/2)" and "(1/2)" have the
  // same length. The finished line further down gains a colour tag, so there the new text is
  // searched.
  EXPECT_EQ(boat.GetRepairContext().substr(0, text.find('\n')), "修复破洞 (1/2)");
  // A second repair of the same point changes nothing.
  boat.repairs[0]->AllExecute();
  Step();
  EXPECT_TRUE(boat.repairs[0] == nullptr);
  EXPECT_EQ(boat.GetRepairCount(static_cast<int32_t>(Type::Hole)), 1);
  boat.Repair(boat.repairs[1]->GetId());
  EXPECT_EQ(boat.GetRepairContext().substr(0, boat.GetRepairContext().find('\n')),
            "<color=#00FF00>修复破洞 (2/2)</color>");
  // The holes are done at 2/2, but the gems are still at 0/1.
  EXPECT_FALSE(boat.CheckBoatFullyRepaired());
}

// The first point keeps the default `replace`: its object is switched off and `fixedObject` on.
// The second keeps its own object, which changes layer, loses its trigger and gets its solid
// collider enabled.
TEST_F(BoatTest, ARepairReplacesThePointOrRedressesItAndSwitchesItsObjects) {
  Boat& boat = MakeBoat(0, {{Type::Sail, {0, 2, 0}}, {Type::Crate, {0, 4, 0}}});
  Object& fixed = Object::Create("Fixed");
  // Each object starts in the state opposite to the one expected, so a repair that skips it is
  // noticed.
  fixed.SetActive(false);
  Object& lamp = Object::Create("Lamp");
  lamp.SetActive(false);
  Object& rubble = Object::Create("Rubble");
  RepairInteract& swapped = *boat.repairs[0];
  // A finished repair removes itself, so its point is held on to by the object.
  Object& swappedPoint = swapped.GetObject();
  swapped.fixedObject = fixed;
  swapped.toActive = {lamp};
  swapped.toInactive = {rubble};
  RepairInteract& redressed = *boat.repairs[1];
  redressed.replace = false;
  Object& point = redressed.GetObject();
  point.SetLayer(WorldLayers::kInteract);
  point.Add<engine::BoxCollider>().SetTrigger(true);
  auto& solid = point.Add<engine::BoxCollider>();
  solid.SetEnabled(false);

  swapped.AllExecute();
  redressed.AllExecute();
  // Components that are removed are gone only after a frame, so the collider count and the empty
  // entries are checked after this step.
  Step();
  EXPECT_TRUE(fixed.ActiveSelf());
  EXPECT_FALSE(swappedPoint.ActiveSelf());
  EXPECT_TRUE(lamp.ActiveSelf());
  EXPECT_FALSE(rubble.ActiveSelf());
  EXPECT_EQ(point.Layer(), WorldLayers::kObject);
  auto colliders = point.GetAll<engine::BoxCollider>();
  ASSERT_EQ(colliders.size(), 1u) << "the trigger is gone, so it can no longer be used";
  EXPECT_TRUE(colliders[0]->Enabled());
  EXPECT_TRUE(boat.repairs[0] == nullptr && boat.repairs[1] == nullptr);
}

TEST_F(BoatTest, TheHostFinishesABoatWithNothingLeftAtItsNextCheck) {
  LocalClient::serverOwner = true;
  Boat& boat = MakeBoat(0, {{Type::Engine, {0, 2, 0}}});
  // Kept now because the point removes itself once repaired and could not be asked later.
  int32_t pointId = boat.repairs[0]->GetId();
  Advance(1.5f);
  EXPECT_FALSE(boat.wheelInteract) << "a point is still broken";
  boat.Repair(pointId);
  // The wheel comes from a periodic check and not from the repair itself; 1.1 s is long enough for
  // the next check to fall due.
  Advance(1.1f);
  ASSERT_TRUE(boat.wheelInteract);
  EXPECT_TRUE(boat.wheel->ActiveSelf());
  int32_t wheelId = boat.wheelInteract->GetId();
  // The wheel draws its id from the same counter as the points, so it must come out higher.
  EXPECT_GT(wheelId, pointId);
  EXPECT_EQ(registry->list.at(wheelId).TryGet(), &boat.wheel.Get());
  EXPECT_EQ(boat.wheel->Layer(), WorldLayers::kInteract);
  EXPECT_TRUE(boat.wheel->Get<engine::BoxCollider>()->Enabled());
  // The finish is taken once: a later event for the same boat adds no second wheel.
  boat.UpdateShipStatus(static_cast<int32_t>(Boat::BoatPackets::FinishBoat), wheelId + 7);
  // Had the second event been taken, the id would now be 7 higher.
  EXPECT_EQ(boat.wheelInteract->GetId(), wheelId);
}

TEST_F(BoatTest, DiscoveryOnlyMovesForwardAndTheGemMapFindsTheShipFirst) {
  Boat& boat = MakeBoat(0, {});
  boat.UpdateShipStatus(7, -1);  // an unknown kind
  EXPECT_EQ(boat.status, Boat::BoatStatus::Hidden);
  // The gem map alone takes the status from Hidden straight to Found, so the MarkShip that follows
  // must not pull it back.
  boat.UpdateShipStatus(static_cast<int32_t>(Boat::BoatPackets::MarkGems), -1);
  EXPECT_EQ(boat.status, Boat::BoatStatus::Found);
  EXPECT_TRUE(boat.gemsDiscovered);
  boat.UpdateShipStatus(static_cast<int32_t>(Boat::BoatPackets::MarkShip), -1);
  EXPECT_EQ(boat.status, Boat::BoatStatus::Found);
  boat.LeaveIsland();
  boat.UpdateShipStatus(static_cast<int32_t>(Boat::BoatPackets::FindShip), -1);
  EXPECT_EQ(boat.status, Boat::BoatStatus::LeftIsland);
}

TEST_F(BoatTest, TheFloodLiftsTheBoatAndStopsOnceAbove85) {
  Object& sea = Object::Create("Sea");
  sea.transform().SetPosition({0, 6, 0});
  auto& world = Object::Create("World").Add<World>();
  world.water = sea;
  Boat& boat = MakeBoat(0, {});
  boat.LeaveIsland();
  EXPECT_TRUE(boat.sinking);
  Advance(10);
  float w = sea.transform().Position().y;
  // The sea starts at 6 and rises 2 a second, which gives 26 after ten seconds.
  EXPECT_NEAR(w, 6 + 2 * 10, 0.1f);
  EXPECT_NEAR(boat.rb->Position().y, w - boat.heightUnderWater, 0.1f);
  // From 6 to 85 at 2 a second takes 39.5 s, so the flood ends within these 50 s in all;
  // unstopped, the sea would stand at 106.
  Advance(40);
  EXPECT_FALSE(boat.sinking);
  w = sea.transform().Position().y;
  EXPECT_GT(w, Boat::kFloodTop);
  // One step of 0.02 s adds 0.04, the furthest the sea may pass the top.
  EXPECT_LE(w, Boat::kFloodTop + Boat::kFloodSpeed * 0.02f + 1e-3f);  // the first step above the top
}

TEST_F(BoatTest, TheCutSceneCameraTurnsToTheBoatAndSwitchesItselfOff) {
  Boat& boat = MakeBoat(0, {});
  Object& centre = Object::Create("Hull Centre");
  centre.transform().SetPosition({0, 4, 0});
  boat.rbTransform = centre;
  Object& view = Object::Create("Boat Camera");
  // The object is inactive while it is placed and given its component, so the camera starts from
  // its final position when it is switched on.
  view.SetActive(false);
  view.transform().SetPosition({30, 4, 0});  // looking along +z, the boat off to its left
  view.Add<BoatCamera>();
  view.SetActive(true);
  Advance(2);
  glm::vec3 toBoat = glm::normalize(centre.transform().Position() - view.transform().Position());
  // The view starts at right angles to the boat, a dot product of 0. Above 0.99 means it has
  // turned to within about 8 degrees.
  EXPECT_GT(glm::dot(view.transform().Forward(), toBoat), 0.99f);
  EXPECT_TRUE(view.ActiveSelf());
  // Two seconds have already passed, so this ends 0.1 s after the camera's lifetime.
  Advance(BoatCamera::kLifetime - 2 + 0.1f);
  EXPECT_FALSE(view.ActiveSelf());
}

struct ScaleCase {
  int32_t players;
  bool fixed;
  int32_t base;
  int32_t needed;
};

TEST(RepairAmounts, GrowWithThePlayersUpToTwiceUnlessFixed) {
  const ScaleCase cases[] = {{0, false, 5, 5},  {1, false, 10, 11}, {4, false, 5, 8},
                             {7, false, 5, 10}, {9, false, 5, 10},  {9, true, 5, 5}};
  for (const ScaleCase& c : cases) {
    float factor = RepairInteract::AmountFactor(c.players, c.fixed);
    // The cast cuts off the fraction. For four players and base 5, any factor from 1.6 to just
    // under 1.8 gives 8; a factor slightly under 2 would give 9 instead of 10.
    EXPECT_EQ(static_cast<int32_t>(factor * static_cast<float>(c.base)), c.needed)
        << c.players << " players, base " << c.base;
  }
}

TEST(WheelPrompt, AsksForEveryoneAboardThenOffersToSail) {
  EXPECT_EQ(FinishGameInteract::Prompt(1, 2), "所有玩家上船!\n(1/2)");
  EXPECT_EQ(FinishGameInteract::Prompt(2, 2), "点击“互动”按钮离开BORL世界!\n(2/2)");
}

TEST_F(BoatTest, TheDeckCountsDistinctPlayersStillInTheMatch) {
  // Calling this again with a used id puts the new object in the match's table, while the older
  // record still exists. The last check relies on that.
  auto player = [](int32_t id) -> PlayerManager& {
    Object& o = Object::Create("Player" + std::to_string(id));
    auto& record = o.Add<PlayerManager>();
    record.id = id;
    GameManager::players[id] = o;
    return record;
  };
  PlayerManager& a = player(0);
  PlayerManager& b = player(1);
  PlayerManager& c = player(2);
  auto& deck = Object::Create("Deck").Add<CountPlayersOnBoat>();
  // `a` is listed twice, as if two of its contacts were recorded, and must count once.
  deck.players = {a, a, b, c};
  EXPECT_EQ(deck.CountAboard(), 3);
  c.disconnected = true;
  EXPECT_EQ(deck.CountAboard(), 2);
  // b's old body, replaced in the match's table by a new one.
  player(1);
  // The deck still lists b's old record, which no longer matches the table's entry for id 1. With
  // c disconnected, only a is left.
  EXPECT_EQ(deck.CountAboard(), 1);
  // The table is static and would otherwise hand these players on to the next test.
  GameManager::players.clear();
}

}  // namespace
}  // namespace borl
