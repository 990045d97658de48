// The furnace and cauldron on the host, and the use road of pickup objects and doors.
#include "core/save/PlayerData.h"
#include "items/ItemsMatch.h"
#include "items/interact/DoorInteractable.h"
#include "items/loot/PickupInteract.h"
#include "items/stations/ProcessingStations.h"

namespace borl {
namespace {

using test::ItemsMatch;

// Stations are driven as chests: updateChest packets fill their cells, simulated time passes, and
// the cells, the processing flag and the relayed packets show what the station did. The second
// half sends pickupInteract packets at objects filed in the world registry, where a pickup is used
// up and a door stays. Every test calls StartMatch first, because it creates the registries that
// the helpers and the packets reach. Packets come from slots 1 and 2, so the host's handling of
// other players is what gets tested.
constexpr uint64_t kClientA = 10;  // slot 1

class Stations : public ItemsMatch {
 public:
  // Registers the station in the chest registry under id, which is how a chest packet finds its
  // cells. StartMatch must have run, as the chests pointer is null until then.
  template <class Station>
  Station& MakeStation(int32_t id) {
    auto& station = engine::Object::Create("Station").Add<Station>();
    chests->AddChest(station, id);
    return station;
  }
  // A player's cell change, as the chest road carries it.
  void Put(int32_t chestId, int32_t cell, const char* item, int32_t amount) {
    // Sent from slot 1, so the match needs at least two players. IdOf takes an item's name, so
    // emptying a cell needs a direct Send with item -1 and amount 0.
    Send(1, ClientPackets::updateChest, chestId, cell, IdOf(item), amount);
  }
  // An empty cell reads as 0, which lets callers compare amounts without testing the optional. The
  // index is not checked and must lie within the chest.
  static int32_t Amount(const Chest& chest, int32_t cell) {
    const auto& c = chest.cells[static_cast<size_t>(cell)];
    return c ? c->amount : 0;
  }
};

TEST_F(Stations, AFurnaceSmeltsAtTheFuelsSpeedAndBurnsEachCoalThreeTimes) {
  StartMatch(2);
  auto& furnace = MakeStation<FurnaceSync>(10000);
  Put(10000, FurnaceSync::kFuelCell, "Coal", 1);
  Put(10000, FurnaceSync::kMaterialCell, "Iron Ore", 5);
  ASSERT_TRUE(furnace.processing);
  // Iron ore takes 8 s; coal burns at 1.5 times the speed.
  EXPECT_FLOAT_EQ(furnace.timeToProcess, 8.0f / 1.5f);
  // 8 / 1.5 is about 5.33 s, so 5.2 s falls just short of the first bar and 5.5 s in total passes
  // it.
  Advance(5.2f, 0.02f);
  EXPECT_EQ(Amount(furnace, FurnaceSync::kResultCell), 0);
  Advance(0.3f, 0.02f);
  EXPECT_EQ(Amount(furnace, FurnaceSync::kResultCell), 1);
  EXPECT_EQ(furnace.cells[FurnaceSync::kResultCell]->name, "Steel Bar");
  EXPECT_EQ(Amount(furnace, FurnaceSync::kMaterialCell), 4);
  EXPECT_EQ(Amount(furnace, FurnaceSync::kFuelCell), 1) << "coal has three uses";
  // The clock reaches 25.5 s. Three ores need 16 s and a fourth would be done at about 21.3 s, so
  // stopping at 3 bars with 2 ores left is due to the fuel and not to a lack of time.
  Advance(20, 0.02f);
  EXPECT_EQ(Amount(furnace, FurnaceSync::kResultCell), 3) << "one coal smelts three ores, then it stops";
  EXPECT_EQ(Amount(furnace, FurnaceSync::kMaterialCell), 2);
  EXPECT_FALSE(furnace.cells[FurnaceSync::kFuelCell].has_value());
  EXPECT_FALSE(furnace.processing);
  // Every change reached the client as a chest update.
  EXPECT_GE(Relayed(kClientA, ServerPackets::updateChest).size(), 2u + 3u * 2u + 1u);
}

TEST_F(Stations, AFurnaceKeepsItsProgressForMoreOfTheSameAndStartsOverForAnotherItem) {
  StartMatch(2);
  auto& furnace = MakeStation<FurnaceSync>(10000);
  Put(10000, FurnaceSync::kFuelCell, "Wood", 10);
  Put(10000, FurnaceSync::kMaterialCell, "Iron Ore", 2);
  Advance(4, 0.02f);
  // No time passes between this reading and the next put, so an equal value means that the update
  // left the progress alone.
  float progress = furnace.currentProcessTime;
  Put(10000, FurnaceSync::kMaterialCell, "Iron Ore", 6);
  EXPECT_FLOAT_EQ(furnace.currentProcessTime, progress);
  Put(10000, FurnaceSync::kMaterialCell, "Silver Ore", 6);
  EXPECT_FLOAT_EQ(furnace.currentProcessTime, 0);
  Put(10000, FurnaceSync::kMaterialCell, "Raw Meat", 6);  // cooked, not smelted
  Step();
  EXPECT_FALSE(furnace.processing);
}

TEST_F(Stations, AFullResultCellStopsTheFurnace) {
  StartMatch(2);
  auto& furnace = MakeStation<FurnaceSync>(10000);
  const InventoryItem& bar = ItemTable::Get().Named("Steel Bar");
  // The result cell is filled before fuel and ore arrive; in the other order the furnace could
  // start while there was still room.
  Put(10000, FurnaceSync::kResultCell, "Steel Bar", bar.max);
  Put(10000, FurnaceSync::kFuelCell, "Wood", 10);
  Put(10000, FurnaceSync::kMaterialCell, "Iron Ore", 2);
  EXPECT_FALSE(furnace.processing);
  // No frame runs before the check, so the change to the result cell must itself restart the work.
  Send(1, ClientPackets::updateChest, 10000, FurnaceSync::kResultCell, -1, 0);  // the results taken out
  EXPECT_TRUE(furnace.processing);
}

TEST_F(Stations, ACauldronCooksFromExactlyItsRecipesIngredients) {
  StartMatch(2);
  auto& cauldron = MakeStation<CauldronSync>(10000);
  Put(10000, cauldron.fuelCellId, "Wood", 5);
  Put(10000, cauldron.ingredientCells[0], "Raw Meat", 2);
  // Cell 1 stays empty between the two ingredients, so a match cannot depend on them lying side by
  // side. The amounts need not be equal either: one stew takes one of each, 2 to 1 and 3 to 2, and
  // one wood, 5 to 4.
  Put(10000, cauldron.ingredientCells[2], "Brown Shroom", 3);
  const InventoryItem* recipe = cauldron.CanProcess();
  ASSERT_NE(recipe, nullptr);
  EXPECT_EQ(recipe->name, "Meat Stew");
  Advance(recipe->processTime + 0.1f, 0.02f);
  EXPECT_EQ(Amount(cauldron, cauldron.resultCellId), 1);
  EXPECT_EQ(Amount(cauldron, cauldron.ingredientCells[0]), 1);
  EXPECT_EQ(Amount(cauldron, cauldron.ingredientCells[2]), 2);
  EXPECT_EQ(Amount(cauldron, cauldron.fuelCellId), 4);
  // One more filled cell than the recipe asks for matches no recipe.
  Put(10000, cauldron.ingredientCells[3], "Wheat", 1);
  EXPECT_EQ(cauldron.CanProcess(), nullptr);
}

// A continued run fills the stations from the saved game: a furnace and a cauldron with what they need go on
// working, without a player touching a cell.
TEST_F(Stations, StationsFilledFromASavedGameResumeWork) {
  StartMatch(2);
  auto& furnace = MakeStation<FurnaceSync>(10000);
  auto& cauldron = MakeStation<CauldronSync>(10001);
  PlayerData saved;
  saved.chestList = std::vector<ChestData>{
      {10000, std::vector<ItemData>{{FurnaceSync::kFuelCell, IdOf("Coal"), 1},
                                    {FurnaceSync::kMaterialCell, IdOf("Iron Ore"), 2}}},
      {10001, std::vector<ItemData>{{cauldron.fuelCellId, IdOf("Wood"), 5},
                                    {cauldron.ingredientCells[0], IdOf("Raw Meat"), 2},
                                    {cauldron.ingredientCells[2], IdOf("Brown Shroom"), 3}}},
  };
  // Both stations are already registered under the saved ids, which the read needs to find them.
  // The flags are checked with no frame between, so loading the cells has to start the work.
  chests->ReadChest(saved);
  EXPECT_TRUE(furnace.processing);
  EXPECT_TRUE(cauldron.processing);
  // Two ores take about 10.7 s on one coal, so the furnace runs out of ore first. The cauldron
  // still has ingredients for a second stew, but 20 s is not enough to finish it.
  Advance(20, 0.02f);
  EXPECT_EQ(Amount(furnace, FurnaceSync::kResultCell), 2);
  EXPECT_EQ(Amount(cauldron, cauldron.resultCellId), 1);
}

class UseRoad : public ItemsMatch {};

TEST_F(UseRoad, APickupObjectGoesToTheFirstUserAndLeavesEveryRegistry) {
  StartMatch(3);
  engine::Object& rock = engine::Object::Create("Rock Pickup");
  auto& pickup = rock.Add<PickupInteract>();
  pickup.item = &ItemTable::Get().Named("Rock");
  // The id is given twice, to the component and as the registry key, and the two must agree for a
  // request and its relay to mean the same object.
  pickup.SetId(5);
  world->AddObject(5, rock);
  // The object may be gone after the frame, so it is watched through a Ref; the last check accepts
  // both an empty Ref and an object still being destroyed.
  engine::Ref<engine::Object> rockRef = rock;
  EXPECT_EQ(pickup.GetName(), ItemTable::Get().Named("Rock").showName + PickupInteract::kTakeText);
  Send(1, ClientPackets::pickupInteract, 5);
  Send(2, ClientPackets::pickupInteract, 5);
  Step();
  EXPECT_EQ(world->list.count(5), 0u);
  auto used = Relayed(kClientA, ServerPackets::pickupInteract);
  ASSERT_EQ(used.size(), 1u);
  Packet fields(used[0]);
  EXPECT_EQ(fields.ReadInt(), 1);
  EXPECT_EQ(fields.ReadInt(), 5);
  EXPECT_TRUE(!rockRef || rockRef->IsDestroying()) << "the used pickup leaves the scene";
}

TEST_F(UseRoad, ADoorStaysRegisteredAndTwoUsesLeaveItAsItWas) {
  StartMatch(3);
  engine::Object& build = engine::Object::Create("Doorway");
  // The doorway is turned so that the leaf's swing can be told apart from a turn in world space:
  // 90 + 90 gives 180, where a world turn would give 90.
  build.transform().SetRotation(engine::Euler(0, 90, 0));
  engine::Object& leaf = build.AddChild("Door");
  auto& door = leaf.Add<DoorInteractable>();
  door.SetId(8);
  world->AddObject(8, leaf);
  Send(1, ClientPackets::pickupInteract, 8);
  // The flag and the text change with the packet, while the leaf turns over time; that is why its
  // rotation is read only after two seconds.
  EXPECT_TRUE(door.opened);
  EXPECT_EQ(door.GetName(), DoorInteractable::kCloseText);
  Advance(2);
  // Open means 90 degrees from the doorway's own turn: world yaw 180 for a doorway at 90.
  EXPECT_NEAR(std::abs(glm::dot(leaf.transform().Rotation(), engine::Euler(0, 180, 0))), 1.0f, 1e-3f);
  Send(2, ClientPackets::pickupInteract, 8);
  EXPECT_FALSE(door.opened);
  EXPECT_EQ(world->list.count(8), 1u);
  Advance(2);
  // A quaternion and its negative are the same rotation, so an absolute dot product near 1 means
  // that the closed leaf lines up with the doorway again.
  EXPECT_NEAR(std::abs(glm::dot(leaf.transform().Rotation(), build.transform().Rotation())), 1.0f, 1e-3f);
}

}  // namespace
}  // namespace borl
