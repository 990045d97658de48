// A dead player's grave and the respawn totem: the grave waits longer after each death, can be used only by day,
// and its hold breaks when the reviver walks away or dies; the totem's price follows the day and the difficulty,
// and its panel lists the fallen who are still in the match, with a button that works when the bag can pay.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <glm/trigonometric.hpp>

#include "content/screens/totem/TotemScreen.h"
#include "content/shrines/ShrineTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/match/DayCycle.h"
#include "core/match/GameManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/WorldOverlay.h"
#include "items/graves/GraveInteract.h"
#include "items/graves/GravePing.h"
#include "items/graves/UIGrave.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/inventory/ItemStack.h"
#include "items/registry/ItemManager.h"
#include "items/registry/ItemTable.h"
#include "items/shrines/RespawnTotemUI.h"
#include "player/PlayerManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/vitals/PlayerStatus.h"
#include "support/EngineTest.h"
#include "ui/hud/CooldownBar.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

using engine::Object;

// Fixture with one grave from the template, the player's vitals, and a body placed at z = 2. The
// fixture deletes none of them; the pointers below serve only between SetUp and TearDown.
class Graves : public test::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    WorldLayers::Name();
    // 0.25 lies midway between the two bounds of day, 0 and 0.5, so a test that is not about the
    // hour can use the grave as soon as its wait is zero.
    DayCycle::SetTime(0.25f);
    Object& hud = Object::Create("CooldownBar");
    bar_ = &hud.Add<CooldownBar>();
    bar_->bar = hud.AddChild("Bar");
    Object& root = Object::Instantiate(content::GraveTemplate());
    grave_ = root.GetInChildren<GraveInteract>(true);
    grave_->username = "Bob";
    grave_->playerId = 3;
    status_ = &Object::Create("Vitals").Add<PlayerStatus>();
    // Gravity is off so that the body stays where a test puts it while frames run; the hold
    // depends on its distance from the grave.
    body_ = &Object::Instantiate(
        [](Object& o) {
          o.Add<engine::Rigidbody>().SetUseGravity(false);
          o.Add<PlayerMovement>();
        },
        glm::vec3(0, 0, 2));
    Step();
  }
  void TearDown() override {
    // The hour is static state and outlives the fixture's objects, so it is put back for the tests
    // that follow.
    DayCycle::SetTime(0);
    EngineTest::TearDown();
  }

  bool BarShown() const { return bar_->bar->ActiveSelf(); }

  CooldownBar* bar_ = nullptr;
  GraveInteract* grave_ = nullptr;
  PlayerStatus* status_ = nullptr;
  Object* body_ = nullptr;
};

TEST_F(Graves, ItIsDayOnlyStrictlyBetweenSunriseAndSunset) {
  struct Case {
    float time;
    bool day;
  };
  for (Case c : {Case{0, false}, Case{0.01f, true}, Case{0.49f, true}, Case{0.5f, false}, Case{0.8f, false}}) {
    DayCycle::SetTime(c.time);
    EXPECT_EQ(GraveInteract::IsDay(), c.day) << c.time;
  }
}

TEST_F(Graves, EachDeathWaitsLongerUpToFiveMinutes) {
  // The first death waits the base of 30 seconds; later ones wait 60 for each death after the
  // first, capped at 300. Death 4 gives 3 x 60 = 180; death 7 would give 360 and is held at 300.
  const float expected[] = {30, 60, 120, 180, 240, 300, 300, 300};
  for (int deaths = 1; deaths <= 8; ++deaths) {
    EXPECT_FLOAT_EQ(GraveInteract::WaitFor(30, deaths), expected[deaths - 1]) << deaths;
  }
  // The name has 17 characters and keeps 15. Each takes three bytes in UTF-8, so the cut has to
  // count characters: a limit of 15 bytes would leave five of them.
  EXPECT_EQ(GraveInteract::ShortName("一二三四五六七八九十一二三四五六七"), "一二三四五六七八九十一二三四五");
  EXPECT_EQ(GraveInteract::ShortName("Bob"), "Bob");
}

TEST_F(Graves, TheHubsGraveTakesTheDeadPlayerAndTheWaitOfHisDeath) {
  // As the hub makes it: prepared as soon as it stands, before any frame runs its wait down.
  Object& root = Object::Instantiate(content::GraveTemplate());
  auto& grave = *root.GetInChildren<GraveInteract>(true);
  // The arguments are the object id, the player id, the name and the number of deaths. Three
  // deaths give the 120 seconds of the table above, and the name is shortened on the way in.
  grave.Prepare(6100, 4, "一二三四五六七八九十一二三四五六七", 3);
  EXPECT_EQ(grave.GetId(), 6100);
  EXPECT_EQ(grave.playerId, 4);
  EXPECT_EQ(grave.username, "一二三四五六七八九十一二三四五");
  EXPECT_FLOAT_EQ(grave.timeLeft, 120);
  EXPECT_EQ(root.GetInChildren<GravePing>(true)->pingText->text, "复活 一二三四五六七八九十一二三四五 (120)");
}

TEST_F(Graves, ThePromptSaysWhyItCannotBeUsedYet) {
  // 12.2 seconds reads as 13: the prompt goes up to the next second, whereas the label over the
  // grave cuts the fraction off.
  grave_->SetTime(12.2f);
  EXPECT_EQ(grave_->GetName(), "等待13秒才能复活Bob");
  grave_->Interact();
  EXPECT_FALSE(grave_->holding);

  grave_->SetTime(0);
  DayCycle::SetTime(0.7f);
  EXPECT_EQ(grave_->GetName(), "只能在白天复活");
  grave_->Interact();
  EXPECT_FALSE(grave_->holding) << "not at night";

  DayCycle::SetTime(0.2f);
  EXPECT_EQ(grave_->GetName(), "点击“互动”按钮复活");
}

TEST_F(Graves, EveryPeerCountsItsWaitDownToZero) {
  grave_->SetTime(1);
  // Half a second more than the wait: the count has to stop at 0 and not run on to -0.5.
  Advance(1.5f);
  EXPECT_FLOAT_EQ(grave_->timeLeft, 0);
}

TEST_F(Graves, AHoldRunsByItselfWhileTheReviverStaysAndLives) {
  grave_->SetTime(0);
  grave_->Interact();
  EXPECT_TRUE(grave_->holding);
  EXPECT_TRUE(BarShown());
  // No further input is given after Interact; frames alone carry the hold. It must still run half
  // a second short of the required time, and the next advance ends half a second past it.
  Advance(grave_->requiredHoldTime - 0.5f);
  EXPECT_TRUE(grave_->holding);
  Advance(1);
  EXPECT_FALSE(grave_->holding) << "the request is sent and the hold ends";
  EXPECT_FALSE(BarShown());
}

TEST_F(Graves, WalkingAwayOrDyingBreaksTheHold) {
  grave_->SetTime(0);
  grave_->Interact();
  body_->transform().SetPosition(glm::vec3(0, 0, GraveInteract::kReviveRange + 0.01f));
  Step();
  EXPECT_FALSE(grave_->holding);
  EXPECT_FALSE(BarShown());

  // Back inside the range before the second hold, so that the death below is the one thing that
  // can break it.
  body_->transform().SetPosition(glm::vec3(0, 0, GraveInteract::kReviveRange - 0.5f));
  grave_->Interact();
  Step();
  EXPECT_TRUE(grave_->holding);
  status_->dead = true;
  Step();
  EXPECT_FALSE(grave_->holding);
}

TEST_F(Graves, TheLabelNamesTheDeadByDayAndVanishesUpClose) {
  auto* ping = engine::Runtime::Current().FindFirst<GravePing>(true);
  ASSERT_NE(ping, nullptr);
  EXPECT_EQ(GravePing::PingText("Bob", 12.7f), "复活 Bob (12)");
  EXPECT_EQ(GravePing::PingText("Bob", 0), "复活 Bob ");
  EXPECT_FLOAT_EQ(ping->ScaleAt(4.99f), 0);
  EXPECT_FLOAT_EQ(ping->ScaleAt(10), 4);
  EXPECT_FLOAT_EQ(ping->ScaleAt(9000), 2000);

  // 0.5 is already night for GraveInteract::IsDay, so the label's own test of the hour is looser:
  // it stays at 0.5 and is gone at 0.6.
  DayCycle::SetTime(0.5f);
  Step();
  EXPECT_TRUE(ping->child->ActiveSelf()) << "still shown as the sun sets";
  // No wait was set in this test, so this is what the grave starts with, less the frames run so
  // far: just under 30, cut to 29.
  EXPECT_EQ(ping->pingText->text, "复活 Bob (29)") << "the wait has begun to run, and shows whole seconds";
  DayCycle::SetTime(0.6f);
  Step();
  EXPECT_FALSE(ping->child->ActiveSelf());
}

TEST_F(Graves, TheWorldLabelNamesTheDeadNearAndTheScreenMarkerFarNeverBoth) {
  auto* ping = engine::Runtime::Current().FindFirst<GravePing>(true);
  auto* marker = engine::Runtime::Current().FindFirst<UIGrave>(true);
  ASSERT_NE(ping, nullptr);
  ASSERT_NE(marker, nullptr) << "the grave carries its screen marker";
  Object& rig = Object::Create("Rig");
  rig.AddChild("Eye").Add<engine::Camera>();
  body_->Get<PlayerMovement>()->playerCam = rig;
  const glm::vec3 label = ping->child->transform().Position();

  struct Case {
    float distance;
    float offAxisDegrees;  // how far from the view's middle the grave lies
    bool worldLabel;
    bool screenMarker;
  };
  // Far off the view's axis the grave is nearer in depth than in distance; the hand-over goes by distance.
  const Case cases[] = {{3, 0, false, false}, {7, 0, true, false},  {9.9f, 0, true, false}, {10.05f, 0, false, true},
                        {12, 0, false, true}, {40, 0, false, true}, {11, 60, false, true},  {8, 60, true, false}};
  for (const Case& c : cases) {
    float a = glm::radians(c.offAxisDegrees);
    // The rig is not turned and looks along +z, so the offset places the grave at the wanted
    // angle. At 11 units and 60 degrees the depth is 11 x cos 60 = 5.5, yet the marker must show;
    // at 8 units the depth is 4 and the label must.
    rig.transform().SetPosition(label - glm::vec3(std::sin(a), 0, std::cos(a)) * c.distance);
    Step();
    bool worldShown = ping->child->ActiveInHierarchy() && ping->pingText->Enabled();
    EXPECT_EQ(worldShown, c.worldLabel) << c.distance << " at " << c.offAxisDegrees;
    EXPECT_EQ(marker->Shown(), c.screenMarker) << c.distance << " at " << c.offAxisDegrees;
    EXPECT_FLOAT_EQ(marker->GetObject().transform().LocalScale().x, 1) << "the grave lies ahead";
    if (c.screenMarker) {
      EXPECT_EQ(marker->GraveText->text, ping->pingText->text);
    }
  }

  // Walking away across the hand-over, off the view's axis: from the label's vanishing point on, exactly one
  // names the dead at every step.
  for (float d = GravePing::kNearDistance + 0.05f; d < 2 * UIGrave::kHideWithin; d += 0.05f) {
    // Dividing by the vector's length, about 1.118, makes d the true distance. The walk starts
    // just past kNearDistance because closer in neither of the two is shown.
    rig.transform().SetPosition(label + glm::vec3(0.3f, -0.4f, -1) * (d / glm::length(glm::vec3(0.3f, -0.4f, -1))));
    Step();
    bool worldShown = ping->child->ActiveInHierarchy() && ping->pingText->Enabled();
    ASSERT_NE(worldShown, marker->Shown()) << d;
  }

  rig.transform().SetPosition(label + glm::vec3(0, 0, 20));  // the grave behind the view
  Step();
  // Behind the view the marker is shrunk to nothing through its scale, so the transform is checked
  // here and not Shown().
  EXPECT_FLOAT_EQ(marker->GetObject().transform().LocalScale().x, 0);

  rig.transform().SetPosition(label - glm::vec3(0, 0, 30));
  DayCycle::SetTime(0.7f);
  Step();
  EXPECT_FALSE(ping->child->ActiveSelf());
  EXPECT_FALSE(marker->Shown()) << "by night neither names the dead";
}

TEST_F(Graves, ARevivedPlayersGraveLeavesTheRegistryAndTheIsland) {
  auto& registry = Object::Create("ResourceManager").Add<ResourceManager>();
  constexpr int32_t kGraveId = 6100;
  grave_->SetId(kGraveId);
  // The grave's parent is registered, not the object that carries GraveInteract, and removal has
  // to take the label along with it.
  registry.AddObject(kGraveId, *grave_->GetObject().Parent());
  grave_->AllExecute();
  Step();
  EXPECT_EQ(registry.list.count(kGraveId), 0u);
  EXPECT_EQ(engine::Runtime::Current().FindFirst<GravePing>(true), nullptr);
}

// --- the totem ---

class Totem : public test::EngineTest {
 public:
  void SetUp() override {
    EngineTest::SetUp();
    Object::Create("ItemManager").Add<ItemManager>();
    Object::Create("GameManager").Add<GameManager>();
    GameManager::gameSettings.difficulty = GameSettings::Difficulty::Normal;
    Object& hud = Object::Create("HUD");
    hud.Add<engine::ui::Canvas>();
    Object& screen = hud.AddChild("Screens");
    content::MakeTotemScreen(screen);
  }
  void TearDown() override {
    // The player map and the settings are static. The map refers to objects of this scene, so it
    // is emptied before the base class takes the scene down.
    GameManager::players.clear();
    GameManager::gameSettings = GameSettings();
    EngineTest::TearDown();
  }

  /// A bag of one cell holding this many coins.
  void Coins(int amount) {
    // The bag is built on the first call; a later one only swaps the stack in its cell. Coins(49)
    // and then Coins(50) leaves 50 coins, not 99.
    if (coins_ == nullptr) {
      Object& root = Object::Create("Bag");
      auto& bag = root.Add<InventoryUI>();
      bag.inventoryParent = root.AddChild("Cells");
      bag.hotkeysTransform = root.AddChild("Hotkeys");
      coins_ = &bag.inventoryParent->AddChild("Cell").Add<InventoryCell>();
      bag.allCells.emplace_back(*coins_);
    }
    coins_->currentItem = NewStack(ItemTable::Get().Named("Coin"), amount);
    Step();
  }
  void Player(int32_t id, const char* name, bool dead, bool disconnected = false) {
    auto& record = Object::Create(name).Add<PlayerManager>();
    record.id = id;
    record.username = name;
    record.dead = dead;
    record.disconnected = disconnected;
    GameManager::players[id] = record.GetObject();
  }
  InventoryCell* coins_ = nullptr;

  // A refresh replaces the rows, so these pointers are good until then and have to be fetched
  // again.
  std::vector<RespawnPrefab*> Rows() const {
    return RespawnTotemUI::Instance->nameContainer->GetAllInChildren<RespawnPrefab>(false);
  }
};

TEST_F(Totem, ThePriceFollowsTheDayAndTheDifficulty) {
  struct Case {
    float factor;
    int day;
    int price;
  };
  // Base price 50, plus 10 for each day after the second, times the factor: day 7 gives 50 + 5 x
  // 10 = 100, and 0.8 of that is 80. Days 0 to 2 add nothing.
  const Case cases[] = {{1.0f, 1, 50},   {1.0f, 2, 50}, {1.0f, 3, 60}, {1.0f, 7, 100},
                        {1.0f, 12, 150}, {0.8f, 7, 80}, {1.2f, 1, 60}, {0.8f, 0, 40}};
  for (const Case& c : cases) {
    EXPECT_EQ(RespawnTotemUI::PriceFor(50, c.factor, c.day), c.price) << c.factor << " day " << c.day;
  }
  GameManager::instance->currentDay = 7;
  GameManager::gameSettings.difficulty = GameSettings::Difficulty::Easy;
  EXPECT_EQ(RespawnTotemUI::Instance->GetRevivePrice(), 80);
}

TEST_F(Totem, ThePanelListsTheFallenWhoAreStillHere) {
  Coins(49);
  Player(0, "Alive", false);
  Player(1, "Fallen", true);
  Player(2, "Gone", true, true);
  Player(3, "Down", true);
  RespawnTotemUI::Instance->Show();
  Step();
  EXPECT_EQ(RespawnTotemUI::Instance->respawnPrice->text, "50");
  auto rows = Rows();
  // Players 1 and 3 are listed: 0 is alive, and 2 is dead but has left the match.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->nameText->text, "Fallen");
  EXPECT_EQ(rows[1]->playerId, 3);
  EXPECT_FALSE(rows[0]->button->interactable) << "49 coins do not pay 50";
  EXPECT_TRUE(rows[0]->overlay->ActiveSelf());

  Coins(50);
  RespawnTotemUI::Instance->Refresh();
  Step();
  rows = Rows();
  ASSERT_EQ(rows.size(), 2u) << "the old rows are gone";
  EXPECT_TRUE(rows[0]->button->interactable);
  EXPECT_FALSE(rows[0]->overlay->ActiveSelf());
}

// No coins are set, so the fixture makes no bag here; opening the panel must not depend on one.
TEST_F(Totem, WithNobodyDownThePanelOpensEmptyAndCloses) {
  Player(0, "Alive", false);
  RespawnTotemUI::Instance->Show();
  Step();
  EXPECT_TRUE(RespawnTotemUI::Instance->active);
  EXPECT_TRUE(Rows().empty());
  RespawnTotemUI::Instance->Hide();
  EXPECT_FALSE(RespawnTotemUI::Instance->root->ActiveSelf());
}

}  // namespace
}  // namespace borl
