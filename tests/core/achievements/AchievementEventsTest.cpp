// The lifetime statistics counted where the game's events happen, on a hosted match with the desktop client's
// store present: a kill of the local player (once for each mob), a boss that fell to a team-mate after this
// player struck it, powerups picked up, a gem that completes the set in the bag, and a combat shrine started.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "combat/mobs/HitableMob.h"
#include "combat/mobs/Mob.h"
#include "combat/mobs/MobManager.h"
#include "combat/mobs/MobSpawner.h"
#include "content/achievements/StandInUserStats.h"
#include "content/mobs/MobTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/achievements/AchievementManager.h"
#include "items/ItemsMatch.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/shrines/ShrineInteractable.h"
#include "net/lobby/SteamManager.h"
#include "player/vitals/PlayerStatus.h"

namespace borl {
namespace {

using engine::Object;
using Stats = std::map<std::string, int>;

constexpr const char* kGems[] = {"Red Gem", "Yellow Gem", "Green Gem", "Blue Gem", "Pink Gem"};
constexpr int kBagCells = 12;

// Runs a hosted match of two slots, where slot 0 is the local player and slot 1 the team-mate.
// Blows and pickups enter as client packets through Send, so the counting is reached along the
// host's own path and not by calling AchievementManager directly.
class AchievementEvents : public test::ItemsMatch {
 protected:
  void SetUp() override {
    ItemsMatch::SetUp();
    WorldLayers::Name();
    StartMatch(2);
    BecomeHost();
    Object::Create("MobManager").Add<MobManager>();
    // The mob types are set inside the Instantiate callback, so the list is filled before the
    // spawner becomes active.
    Object::Instantiate([](Object& root) { root.Add<MobSpawner>().mobsInspector = content::MobTypes(); });
    // The name to id map is static and normally empty here, so it is filled from the table before
    // the inventory that uses it is created.
    for (const auto& powerup : PowerupTable::Get().All()) PowerupInventory::powerupIds[powerup->name] = powerup->id;
    Object::Create("Powerups").Add<PowerupInventory>();
    Object::Create("Vitals").Add<PlayerStatus>();
    MakeBag();
    // Slot 1 needs an entry in the static player map to act as the team-mate. TearDown clears the
    // map so that it does not leak into the next test.
    GameManager::players[1] = Object::Create("Avatar1");
    Object::Create("Steam").Add<SteamManager>();
    AchievementManager& manager = Object::Create("AchievementManager").Add<AchievementManager>();
    // The loop is bounded by the manager's gem slots but also indexes kGems, so kGems must hold at
    // least as many names as there are slots.
    for (size_t i = 0; i < manager.gems.size(); ++i) manager.gems[i] = IdOf(kGems[i]);
    Step();
  }
  void TearDown() override {
    AchievementManager::stats.reset();
    GameManager::players.clear();
    ItemsMatch::TearDown();
  }

  // Builds only the parts of the bag that pickups need: the parents and a flat list of cells, with
  // no window content. The gems must lie in it together, so kBagCells has to stay at five or more.
  void MakeBag() {
    Object& root = Object::Create("Bag");
    auto& bag = root.Add<InventoryUI>();
    Object& cells = root.AddChild("Cells");
    bag.inventoryParent = cells;
    bag.hotkeysTransform = root.AddChild("Hotkeys");
    for (int i = 0; i < kBagCells; ++i) bag.allCells.emplace_back(cells.AddChild("Cell").Add<InventoryCell>());
  }

  // Finds the type by name in a fresh content::MobTypes() list. The spawner was given the same
  // list in SetUp, so a position found here is the index it expects. A name that matches nothing
  // leaves the index at -1.
  Mob& Spawn(const char* type) {
    auto types = content::MobTypes();
    int index = -1;
    for (size_t i = 0; i < types.size(); ++i) {
      if (types[i].name == type) index = static_cast<int>(i);
    }
    Mob* mob = MobSpawner::Instance->ServerSpawnNewMob(MobManager::GetNextId(), index, glm::vec3(10, 0, 0), 1, 1,
                                                       Mob::BossType::None, -1);
    EXPECT_NE(mob, nullptr) << type;
    Step();
    return *mob;
  }
  /// A melee blow of `damage` from slot `from` on the mob `mobId`, as its hit packet reaches the host.
  void Hit(int32_t from, int32_t mobId, int32_t damage) {
    Send(from, ClientPackets::playerDamageMob, mobId, damage, 1.0f, 0, glm::vec3(0, 1, 0), 0);
    Step();
  }
  /// Far more than the mob's hit points.
  static int32_t Overkill(Mob& mob) { return mob.hitable->maxHp * 4; }
  void PickUpPowerup(const char* name) {
    int32_t objectId = ItemManager::GetNextId();
    items->DropPowerupAtPosition(PowerupTable::Get().Find(name)->id, glm::vec3(3, 1, 2), objectId);
    Send(0, ClientPackets::pickupItem, objectId);
    Step();
  }
  void PickUpItem(const char* name) {
    int32_t objectId = ItemManager::GetNextId();
    items->DropItem(0, IdOf(name), 1, objectId);
    Send(0, ClientPackets::pickupItem, objectId);
    Step();
  }
};

// The cases share one match and run in order, so later ones build on earlier ones: the milk
// bottles add up from one case to the next, and the blue gem completes a set begun in the case
// before it. Reordering or removing a case changes what the others should count.
TEST_F(AchievementEvents, EachEventCountsItsStatisticsOnce) {
  struct Case {
    const char* what;
    std::function<void()> play;
    Stats counted;
  };
  const Case cases[] = {
      {"the local player fells a cow and strikes the body again",
       [&] {
         Mob& cow = Spawn("Cow");
         // The id is copied before the killing blow because the second blow is sent after the cow
         // has fallen, when the reference may no longer be valid.
         int32_t id = cow.GetId();
         Hit(0, id, Overkill(cow));
         Hit(0, id, 10);
       },
       {{"Kills", 1}, {"TotalKills", 1}, {"Cow Kills", 1}}},
      {"a team-mate fells a boss that the local player struck",
       [&] {
         Mob& thrag = Spawn("Thrag");
         // A blow of 5 is enough to mark the boss as struck by slot 0. The next case but one
         // leaves it out and expects nothing.
         Hit(0, thrag.GetId(), 5);
         Hit(1, thrag.GetId(), Overkill(thrag));
       },
       {{"Kills", 1}, {"TotalKills", 1}, {"ThragKills", 1}}},
      {"a team-mate fells a cow that the local player struck",
       [&] {
         Mob& cow = Spawn("Cow");
         Hit(0, cow.GetId(), 5);
         Hit(1, cow.GetId(), Overkill(cow));
       },
       {}},
      {"a team-mate fells a boss that the local player never struck",
       [&] {
         Mob& thrag = Spawn("Thrag");
         Hit(1, thrag.GetId(), Overkill(thrag));
       },
       {}},
      {"nine bottles of milk",
       [&] {
         for (int i = 0; i < 9; ++i) PickUpPowerup("Yorvs Milk");
       },
       {}},
      {"the tenth and eleventh bottles",
       [&] {
         PickUpPowerup("Yorvs Milk");
         // Bottles ten and eleven each add one, giving 2, so the statistic grows with each bottle
         // from the tenth on and is not a single award.
         PickUpPowerup("Yorvs Milk");
       },
       {{"Milkman", 2}}},
      {"a fourth gem while the blue one is missing",
       [&] {
         for (const char* gem : {"Red Gem", "Yellow Gem", "Green Gem", "Pink Gem"}) PickUpItem(gem);
       },
       {}},
      {"the blue gem completes the set", [&] { PickUpItem("Blue Gem"); }, {{"AllGems", 1}}},
      {"a combat shrine used",
       [&] {
         Object& shrine = Object::Create("CombatShrine");
         shrine.Add<ShrineInteractable>().Interact();
         Step();
       },
       {{"Battle totems started", 1}}},
  };
  for (const Case& c : cases) {
    // Each case gets a new, empty store, so its numbers are what that case alone added, while the
    // match, bag and powerups carry over.
    auto stats = std::make_shared<content::StandInUserStats>();
    AchievementManager::stats = stats;
    c.play();
    // The whole map is compared, so a statistic that should not have been counted fails the case
    // just as a missing one does.
    EXPECT_EQ(stats->Values(), c.counted) << c.what;
    EXPECT_EQ(stats->stores > 0, !c.counted.empty()) << c.what << ": a counted event stores";
  }
}

}  // namespace
}  // namespace borl
