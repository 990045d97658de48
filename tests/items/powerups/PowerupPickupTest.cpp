// A powerup in the host's hands: its own pickup (count, vitals, heads-up list, burst), a lottery reward that
// also reaches the host's record of its own counts, the list's tooltip and a saved game's counts.
#include "core/save/PlayerData.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "items/ItemsMatch.h"
#include "items/powerups/PowerupCalculations.h"
#include "items/powerups/PowerupData.h"
#include "items/powerups/PowerupInventory.h"
#include "items/powerups/PowerupUI.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/effects/RandomSfx.h"

namespace borl {
namespace {

using engine::Object;
using test::ItemsMatch;

// Follows a powerup through a running match, from the drop to everything the host shows and
// records for it. Start builds the inventory, the list and the player's vitals on top of the
// match. Drop places a powerup and returns its object id, a pickupItem packet sent as player 0
// collects it, and after a Step the results can be read. AddPowerup and ReadPowerUp change the
// counts without any pickup, which is why no burst is expected after a lottery reward. Entry and
// Burst serve as prefabs: functions that fill the object they are given.
void Entry(Object& o) {
  o.Add<engine::ui::Image>();
  o.AddChild("Number").Add<engine::ui::Text>();
  o.Add<PowerupInfo>();
}

void Burst(Object& o) {
  // Bursts() finds these objects by this name, so the two must match.
  o.SetName("Burst");
  o.Add<engine::ParticleSystem>();
  o.Add<RandomSfx>();
}

class PowerupPickup : public ItemsMatch {
 protected:
  PowerupInventory* inventory = nullptr;
  PowerupUI* list = nullptr;
  PlayerStatus* status = nullptr;
  engine::ClipPtr good;

  // Called by each test rather than from SetUp, because the number of players differs and some
  // tests need no match. The match gets a Step before the components are added, and they get one
  // before a test uses them.
  void Start(int members) {
    StartMatch(members);
    Step();
    Object& controls = Object::Create("Controls");
    inventory = &controls.Add<PowerupInventory>();
    inventory->powerupFx = Burst;
    // The samples are silent because tests compare only the pointer to the clip, not its sound.
    good = std::make_shared<engine::AudioClip>("good", 22050, 1, std::vector<int16_t>(64, 0));
    inventory->goodPowerupSfx = good;
    Object& row = Object::Create("PowerupRow");
    row.Add<engine::ui::GridLayout>();
    list = &row.Add<PowerupUI>();
    list->uiPrefab = Entry;
    status = &Object::Create("Player").Add<PlayerStatus>();
    Step();
  }
  int32_t Drop(const char* name) {
    int32_t objectId = ItemManager::GetNextId();
    // The burst is later expected at this same position.
    items->DropPowerupAtPosition(Kind(name).id, glm::vec3(3, 1, 2), objectId);
    return objectId;
  }
  static const Powerup& Kind(const char* name) { return *PowerupTable::Get().Find(name); }
  int Count(const char* name) const { return inventory->powerups.at(static_cast<size_t>(Kind(name).id)); }
  std::vector<Object*> Bursts() {
    std::vector<Object*> out;
    // Other particle systems may exist in the match, so the name decides which ones count.
    for (auto* p : runtime().FindAll<engine::ParticleSystem>()) {
      if (p->GetObject().Name() == "Burst") out.push_back(&p->GetObject());
    }
    return out;
  }
};

TEST_F(PowerupPickup, TheHostsOwnPickupCountsListsAndBurstsInTheTiersColour) {
  Start(2);
  int hp = static_cast<int>(status->hp);
  Send(0, ClientPackets::pickupItem, Drop("Red Pill"));
  Step();
  EXPECT_EQ(Count("Red Pill"), 1);
  // The cap without powerups is 100 and one Red Pill adds 10.
  EXPECT_EQ(status->maxHp, 110) << "a red pill raises the cap at once";
  EXPECT_EQ(static_cast<int>(status->hp), hp) << "but not the hp";
  EXPECT_EQ(list->Shown(Kind("Red Pill").id), 1);
  // The server keeps its own record of each player's counts, apart from the inventory component,
  // and both must agree.
  EXPECT_EQ(Server::PlayerOf(0)->powerups.at(static_cast<size_t>(Kind("Red Pill").id)), 1);
  ASSERT_EQ(Bursts().size(), 1u);
  auto* particles = Bursts()[0]->Get<engine::ParticleSystem>();
  EXPECT_EQ(particles->startColor, Kind("Red Pill").GetOutlineColor());
  EXPECT_EQ(Bursts()[0]->transform().Position(), glm::vec3(3, 1, 2));

  Send(0, ClientPackets::pickupItem, Drop("Red Pill"));
  Step();
  // The second pickup raises the number on the existing entry instead of adding another.
  EXPECT_EQ(list->Shown(Kind("Red Pill").id), 2);
  EXPECT_EQ(list->powerups.size(), 1u) << "one entry per kind";
  EXPECT_TRUE(Logged(PowerupInventory::PickupLine(Kind("Red Pill"))));
}

TEST_F(PowerupPickup, OnlyAnOrangePowerupRingsTheBetterSound) {
  Start(1);
  const Powerup* orange = PowerupTable::Get().Tier(Powerup::PowerTier::Orange).front();
  const Powerup* white = PowerupTable::Get().Tier(Powerup::PowerTier::White).front();
  Send(0, ClientPackets::pickupItem, Drop(white->name.c_str()));
  Step();
  ASSERT_EQ(Bursts().size(), 1u);
  EXPECT_TRUE(Bursts()[0]->Get<RandomSfx>()->sounds.empty());
  Send(0, ClientPackets::pickupItem, Drop(orange->name.c_str()));
  Step();
  ASSERT_EQ(Bursts().size(), 2u);
  bool rang = false;
  // The order of the bursts is not relied on. The white one was just seen to have no sounds, so a
  // match has to come from the orange one, and it must hold the very same clip.
  for (Object* b : Bursts()) rang = rang || b->Get<RandomSfx>()->sounds == std::vector<engine::ClipPtr>{good};
  EXPECT_TRUE(rang);
}

TEST_F(PowerupPickup, TheChatLineNamesThePowerupInItsTiersColour) {
  // PickupLine needs only the powerup, so no match is started. The closing tag switches the colour
  // back to white for the text that follows.
  EXPECT_EQ(PowerupInventory::PickupLine(Kind("Jetpack")), "Picked up <color=#00C0FF>(Jetpack)<color=white>");
  const Powerup* orange = PowerupTable::Get().Tier(Powerup::PowerTier::Orange).front();
  EXPECT_EQ(PowerupInventory::PickupLine(*orange), "Picked up <color=orange>(" + orange->name + ")<color=white>");
}

TEST_F(PowerupPickup, ALotteryRewardOfTheHostReachesItsOwnRecordWithoutBurst) {
  Start(2);
  int32_t broccoli = Kind("Broccoli").id;
  inventory->AddPowerup(broccoli, 2);
  Step();
  EXPECT_EQ(Count("Broccoli"), 2);
  EXPECT_EQ(list->Shown(broccoli), 2);
  EXPECT_EQ(Server::PlayerOf(0)->powerups.at(static_cast<size_t>(broccoli)), 2);
  const auto& other = Server::PlayerOf(1)->powerups;
  // A player's record may be shorter than the table, so its size is tested before it is indexed; a
  // missing entry counts as zero.
  EXPECT_TRUE(other.size() <= static_cast<size_t>(broccoli) || other[static_cast<size_t>(broccoli)] == 0);
  EXPECT_TRUE(Bursts().empty());
  EXPECT_FALSE(Logged("Picked up"));
}

TEST_F(PowerupPickup, ASavedGameRestoresTheCountsItKnowsAndListsThemQuietly) {
  Start(1);
  PlayerData saved;
  // Three entries more than the table has, as if the save knew more kinds. Loading must drop the
  // surplus, so the inventory ends with exactly Count() entries.
  saved.powerups = std::vector<int32_t>(PowerupTable::Get().Count() + 3, 0);
  (*saved.powerups)[static_cast<size_t>(Kind("Broccoli").id)] = 3;
  inventory->ReadPowerUp(saved);
  EXPECT_EQ(Count("Broccoli"), 3);
  EXPECT_EQ(inventory->powerups.size(), PowerupTable::Get().Count());
  EXPECT_EQ(list->Shown(Kind("Broccoli").id), 3);
  // Kinds saved with a count of zero get no entry in the list.
  EXPECT_EQ(list->powerups.size(), 1u);

  PlayerData out;
  // Saving into a fresh PlayerData shows that the vector is written in full at the table's size,
  // with the surplus gone.
  inventory->SavePowerUp(out);
  ASSERT_TRUE(out.powerups.has_value());
  EXPECT_EQ(out.powerups->size(), PowerupTable::Get().Count());
  EXPECT_EQ(out.powerups->at(static_cast<size_t>(Kind("Broccoli").id)), 3);
}

TEST_F(PowerupPickup, TheTooltipNamesThePowerupAndWhatItDoes) {
  // The tooltip is built from the powerup alone, so neither a match nor the list is needed.
  auto& info = Object::Create("Entry").Add<PowerupInfo>();
  info.powerup = &Kind("Sneaker");
  EXPECT_EQ(info.TooltipText(),
            Kind("Sneaker").showName + "\n<size=10><i>" + Kind("Sneaker").description + "</i></size>");
}

}  // namespace
}  // namespace borl
