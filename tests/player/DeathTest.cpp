// The local player's death in a match with the revive offer: the offer pauses the match, counts the death and
// the HUD behind it shows no hp left; a watched video stands the player up again on the spot, giving up lets the
// death go on: the host is told, the bag and the armour are dropped and the body falls as a ragdoll that comes
// apart.
#include <gtest/gtest.h>

#include "combat/hit/TestRagdoll.h"
#include "content/player/Ragdoll.h"
#include "content/screens/ToastScreen.h"
#include "content/screens/revive/ReviveScreen.h"
#include "core/save/PlayerDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Text.h"
#include "items/Interactable.h"
#include "net/NetTest.h"
#include "online/room/ServerGameConfig.h"
#include "platform/sdk/SDK.h"
#include "player/PlayerManager.h"
#include "player/movement/PlayerMovement.h"
#include "player/panel/OtherInput.h"
#include "player/remote/OnlinePlayer.h"
#include "player/remote/PlayerRagdoll.h"
#include "player/vitals/PlayerStatus.h"
#include "ui/hub/UIManager.h"
#include "ui/hud/StatusUI.h"
#include "ui/revive/UIMenuRevive.h"
#include "world/registry/ResourceManager.h"

namespace borl {
namespace {

// Two kinds of number: kMe and kHost name lobby members, while kMySlot is the key in
// GameManager::players and the player number in packets. They differ, so a mix-up of the two shows
// up as a failure.
constexpr uint64_t kMe = 7;
constexpr uint64_t kHost = 100;
constexpr int32_t kMySlot = 1;

// Stands in for the phone: every class is said to exist, a static call gives back an activity and
// a call on the activity gives an empty value. No advert ever reports back by itself, so a test
// has to deliver the result through ADCallBackCS.
class QuietPhone : public engine::PhoneSide {
 public:
  bool HasClass(std::string_view) override { return true; }
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view, engine::PhoneArgs) override { return {}; }
};

// Sets up one local player on flat ground, seated in a lobby with a host, and reads what a death
// sends out of `relayed`. The revive screen is built only by the tests that want it, and that
// decides the path: with it a lethal blow pauses the match and waits for an answer, without it the
// death goes on within the DealDamage call.
class DeathTest : public test::NetTest {
 protected:
  void SetUp() override {
    NetTest::SetUp();
    ServerGameConfig::ins() = ServerGameConfig{};
    ServerGameConfig::ins().mRemoteMode = false;
    SeatLobby({kMe, kHost});
    LocalClient::serverHost = kHost;
    LocalClient::myId = kMySlot;
    // The stub is registered before SDK::Instance() is called, so the SDK finds a phone side that
    // answers.
    runtime().Service<engine::PhoneBridge>().Register(std::make_shared<QuietPhone>());
    SDK::Instance();
    engine::Object::Create("PlayerDataManager").Add<PlayerDataManager>();
    panels = &engine::Object::Create("MatchControls").Add<OtherInput>();
    engine::Object& ground = engine::Object::Create("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at y = 0.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.Add<engine::BoxCollider>().SetSize({200, 1, 200});
    BuildBody();
  }
  void TearDown() override {
    // A test may end with the offer still open and the time scale at 0, which would freeze the
    // frames of the next one.
    engine::Time::SetScale(1);
    GameManager::players.clear();
    ServerGameConfig::ins() = ServerGameConfig{};
    NetTest::TearDown();
  }

  // Builds the local player and enters it in the table under kMySlot, where a death marks its
  // PlayerManager record. The references between movement, camera rig and vitals are set inside
  // the Instantiate callback, while the object is being made.
  void BuildBody() {
    engine::Object* rig = &engine::Object::Create("PlayerCam");
    auto& body = engine::Object::Instantiate(
        [rig](engine::Object& o) {
          o.SetTag("Local");
          auto& rb = o.Add<engine::Rigidbody>();
          rb.SetMass(2);
          rb.SetConstraints(engine::Freeze::Rotation);
          o.Add<engine::CapsuleCollider>().SetHeight(3.8f);
          auto& movement = o.Add<PlayerMovement>();
          movement.orientation = o.AddChild("Orientation");
          movement.playerCam = rig;
          auto& status = o.Add<PlayerStatus>();
          status.player = movement;
          // The ragdoll is handed over as a building function, so a body is made only when a death
          // needs one.
          status.playerRagdoll = content::MakePlayerRagdoll;
          o.Add<PlayerManager>();
        },
        glm::vec3(0, 2.05f, 0));
    GameManager::players[kMySlot] = body;
    status = body.Get<PlayerStatus>();
    Step(5, 0.02f);
  }
  void BuildReviveScreen() {
    engine::Object& ui = engine::Object::Create("UI");
    // Kept inactive until the screens are built and shakeRoot is set, so that UIManager does not
    // come to life with its root still missing.
    ui.SetActive(false);
    ui.Add<engine::ui::Canvas>();
    engine::Object& shakeRoot = engine::ui::kit::Element(ui, "Shake Root");
    engine::ui::RectTransform::Of(shakeRoot).Fill();
    revive = &content::BuildReviveScreen(shakeRoot);
    content::BuildToastScreen(shakeRoot);
    ui.Add<UIManager>().shakeRoot = &engine::ui::RectTransform::Of(shakeRoot);
    ui.SetActive(true);
    Step();
  }
  /// The fields of every client packet of `id` that left, each as its first int.
  std::vector<int32_t> Sent(int32_t id) const {
    std::vector<int32_t> first;
    for (const Relayed& r : relayed) {
      Packet p(r.info);
      // The leading int is skipped, and the one after it is the packet's id.
      p.ReadInt();
      // A match with fewer than four bytes left counts as 0 instead of being dropped, so the
      // length of the result is still the number of packets sent.
      if (p.ReadInt() == id) first.push_back(p.UnreadLength() >= 4 ? p.ReadInt() : 0);
    }
    return first;
  }
  // Reads the stored counter, "Deaths_100" for slot 100. The slot follows the game mode: the tests
  // find the death under 100 in the default mode and under 200 in Versus.
  int Deaths(int slot) { return runtime().Service<engine::KeyValueStore>().GetInt("Deaths_" + std::to_string(slot)); }

  PlayerStatus* status = nullptr;
  OtherInput* panels = nullptr;
  UIMenuRevive* revive = nullptr;
};

TEST_F(DeathTest, TheOfferPausesCountsTheDeathAndAVideoStandsThePlayerUp) {
  BuildReviveScreen();
  // Only the shield's maximum is raised, and stamina and hunger are set low, so the values after
  // the revival prove a refill and not just untouched vitals.
  status->maxShield = 20;
  status->stamina = 12;
  status->hunger = 40;
  // 500 is far beyond the 100 hp, and 3 is the killer. The death count goes out at once with that
  // 3, but playerDied waits for the player's answer.
  status->DealDamage(500, PlayerStatus::DamageType::Player, true, 3);
  EXPECT_TRUE(status->dead);
  EXPECT_TRUE(GameManager::players[kMySlot]->Get<PlayerManager>()->dead);
  EXPECT_EQ(engine::Time::Scale(), 0) << "a match alone stands still behind the offer";
  EXPECT_TRUE(UIManager::Instance()->IsOverlayMenu(revive));
  EXPECT_EQ(Sent(PacketId::PlayerAddDeaths), std::vector<int32_t>{3});
  EXPECT_TRUE(Sent(static_cast<int32_t>(ClientPackets::playerDied)).empty()) << "not dead for good yet";
  EXPECT_EQ(Deaths(100), 1);

  // The click alone revives nobody: the player stands up when the SDK reports "1", the result of a
  // video watched to its end.
  revive->OnClickBtn();
  SDK::Instance().ADCallBackCS("1");
  EXPECT_FALSE(status->dead);
  EXPECT_FLOAT_EQ(status->hp, 100);
  EXPECT_FLOAT_EQ(status->shield, 20);
  EXPECT_FLOAT_EQ(status->stamina, status->maxStamina);
  EXPECT_FLOAT_EQ(status->hunger, status->maxHunger);
  EXPECT_TRUE(status->invincible);
  EXPECT_TRUE(status->GetObject().ActiveSelf());
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_TRUE(Sent(static_cast<int32_t>(ClientPackets::playerDied)).empty()) << "the host never saw this death";
  // The protection after a revival runs out within 3.1 seconds. The match has to be running again
  // for that, which the time scale check above makes sure of.
  Advance(3.1f);
  EXPECT_FALSE(status->invincible);
}

TEST_F(DeathTest, BehindTheOfferTheHudShowsNoHpLeft) {
  BuildReviveScreen();
  auto& hud = engine::Object::Create("Status");
  engine::Object& fill = hud.AddChild("Hp");
  auto& number = hud.AddChild("Number").Add<engine::ui::Text>();
  auto& vitals = hud.Add<StatusUI>();
  vitals.playerStatus = *status;
  vitals.hpBar = fill;
  vitals.hpText = number;
  // 100 - 95 leaves 5, and four seconds give the HUD time to settle there, so the later fall to 0
  // starts from a known number.
  status->DealDamage(95, PlayerStatus::DamageType::Mob, true, -1);
  Advance(4);
  ASSERT_EQ(number.text, "5 / 100");
  status->DealDamage(30, PlayerStatus::DamageType::Mob, true, -1);
  ASSERT_EQ(engine::Time::Scale(), 0) << "the offer stands the match still";
  // With the time scale at 0 the HUD moves only if it counts real time. On scaled time the number
  // would stand at 5 for as long as the offer is open.
  Advance(3);
  EXPECT_EQ(number.text, "0 / 100");
  // The bar's x scale is the share of hp left, here 0 of 100, with a small tolerance because it
  // glides towards its value.
  EXPECT_NEAR(fill.transform().LocalScale().x, 0, 1e-3f);
}

TEST_F(DeathTest, GivingUpTellsTheHostClearsTheArmourAndThrowsTheRagdoll) {
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Versus;
  BuildReviveScreen();
  status->DealDamage(500, PlayerStatus::DamageType::Player, true, 3);
  EXPECT_EQ(Deaths(200), 1);
  // Drops what the blow itself sent, so the checks below see just the packets caused by giving up.
  relayed.clear();
  revive->UIResponse_Close();
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(Sent(static_cast<int32_t>(ClientPackets::playerDied)), std::vector<int32_t>{-1})
      << "a player who gave up died to nobody";
  // One packet for each of the four armour slots, whose first field is the slot number.
  EXPECT_EQ(Sent(static_cast<int32_t>(ClientPackets::sendArmor)), (std::vector<int32_t>{0, 1, 2, 3}));
  engine::Ref<PlayerRagdoll> ragdoll = runtime().FindFirst<PlayerRagdoll>(true);
  ASSERT_TRUE(ragdoll);
  Step();
  // The limbs and the template's root part ways, so each needs a reference of its own. Both
  // references turn false once their object is destroyed, while the raw pointers `model` and
  // `hips` must not be used after the Advance below.
  engine::Ref<engine::Object> limbs = ragdoll->ragdoll->cow;
  engine::Object* model = limbs.TryGet();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Parent(), nullptr) << "the limbs leave the template's root";
  engine::Object* hips = model->Find("Hips");
  ASSERT_NE(hips, nullptr);
  EXPECT_NE(hips->Get<engine::Rigidbody>(), nullptr);
  EXPECT_NE(model->Find("Hips/Spine/Chest/Head")->Get<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(model->Find("Hips/Spine/Chest/Head/Hat")->Get<engine::Rigidbody>(), nullptr) << "the hat stays on";
  // The mesh has no body of its own either; it is carried along by the hips.
  EXPECT_EQ(hips->Find("Mesh")->Get<engine::Rigidbody>(), nullptr);
  EXPECT_EQ(ragdoll->CameraTarget(), &hips->Child(0)) << "the camera follows the third object down";
  Advance(TestRagdoll::kLifetime + 0.5f);
  EXPECT_FALSE(limbs) << "the limbs are gone after a while";
  EXPECT_FALSE(ragdoll) << "and so is the template's root";
}

// No revive screen is built here, so nothing can make an offer: time never stops and playerDied
// leaves during the blow, with -1 because a mob dealt it.
TEST_F(DeathTest, WithoutAnOfferTheDeathGoesOnAtOnceAndTheMatchRuns) {
  status->DealDamage(500, PlayerStatus::DamageType::Mob, true, -1);
  EXPECT_TRUE(status->dead);
  EXPECT_EQ(engine::Time::Scale(), 1);
  EXPECT_EQ(Sent(static_cast<int32_t>(ClientPackets::playerDied)), std::vector<int32_t>{-1});
}

TEST_F(DeathTest, AKillingBlowNamesItsPlayerAndAMobsBlowNamesNone) {
  // Host packet 29: the sender is the player who dealt the blow, or the victim itself for a mob's blow.
  auto hit = [](int32_t from, int32_t damage) {
    Packet p(static_cast<int32_t>(ServerPackets::playerHit));
    p.Write(from);
    p.Write(damage);
    p.Write(0.0f);
    p.Write(kMySlot);
    p.Write(int32_t{0});
    p.Write(glm::vec3(0, 1, 0));
    Packet received(p.ToArray());
    LocalClient::HandleFrame(received);
  };
  struct Case {
    const char* what;
    int32_t from;
    int32_t killer;
  };
  // The victim is slot 1. A blow from 1 is therefore its own and names -1, while a blow from 3
  // names 3.
  for (const Case& c : {Case{"a mob's blow", kMySlot, -1}, Case{"another player's blow", 3, 3}}) {
    SCOPED_TRACE(c.what);
    relayed.clear();
    hit(c.from, 30);
    // 100 - 30 = 70, with nothing taken off for armour or strength. It holds in the second pass
    // only because the respawn below fills the hp up again.
    EXPECT_FLOAT_EQ(status->hp, 70) << "the host's damage is taken as it stands";
    EXPECT_TRUE(Sent(PacketId::PlayerAddDeaths).empty());
    hit(c.from, 500);
    EXPECT_TRUE(status->dead);
    EXPECT_EQ(Sent(PacketId::PlayerAddDeaths), std::vector<int32_t>{c.killer});
    EXPECT_EQ(Sent(static_cast<int32_t>(ClientPackets::playerDied)), std::vector<int32_t>{c.killer});
    status->Respawn(false);
    // A respawned player is invincible for a while, and the next case's blows would not land
    // without this.
    status->StopInvincible();
  }
}

TEST_F(DeathTest, AnotherPlayersRagdollWearsOnlyWhatItsAvatarShowed) {
  engine::Object& avatarObject = engine::Object::Create("OnlinePlayer");
  auto& avatar = avatarObject.Add<OnlinePlayer>();
  for (int slot = 0; slot < OnlinePlayer::kArmorSlots; ++slot) {
    engine::Object& anchor = avatarObject.AddChild("Armor" + std::to_string(slot));
    avatar.armor[static_cast<size_t>(slot)] = anchor;
  }
  avatarObject.Add<PlayerManager>();
  // SetRagdoll(4, ...) below finds the avatar through this entry, so the key and the argument must
  // agree.
  GameManager::players[4] = avatarObject;
  Step();
  // Without an item table every id is unknown: the slot stays empty and hidden.
  avatar.SetArmor(1, 5);
  EXPECT_FALSE(avatar.ShowsArmor(1));
  EXPECT_EQ(avatar.armorIds[1], -1);
  // Slot 2 is marked as worn by hand, since SetArmor would refuse id 9 just as it refused id 5
  // above.
  avatar.armor[2]->SetActive(true);
  avatar.armorIds[2] = 9;

  auto& body = engine::Object::Instantiate(content::MakePlayerRagdoll, glm::vec3(0, 3, 0));
  auto* ragdoll = body.Get<PlayerRagdoll>();
  ragdoll->SetRagdoll(4, glm::vec3(0, 0, -1));
  EXPECT_FALSE(ragdoll->armor[0]->ActiveSelf());
  EXPECT_FALSE(ragdoll->armor[1]->ActiveSelf());
  // With no item table nothing can really be put on, so the log is the evidence: the ragdoll tried
  // slot 2, which the avatar showed, and never asked for slot 1.
  EXPECT_TRUE(Logged("armor slot: 2, item id: 9"));
  EXPECT_FALSE(Logged("armor slot: 1,"));
}

}  // namespace
}  // namespace borl

namespace borl {
namespace {

/// A grave as the registry holds it: an interactable that goes when asked.
class StandInGrave : public engine::Component, public Interactable {
 public:
  // Records the call and leaves the object standing, so the test can still look at it afterwards.
  bool removed = false;
  void Interact() override {}
  void LocalExecute() override {}
  void AllExecute() override {}
  void ServerExecute(int32_t) override {}
  void RemoveObject() override { removed = true; }
  std::string GetName() override { return "grave"; }
  bool IsStarted() override { return false; }
};

TEST_F(DeathTest, ARevivedPlayersGraveLeavesTheIslandButNotTheSavedGamesRemovedList) {
  auto& registry = engine::Object::Create("ResourceManager").Add<ResourceManager>();
  engine::Object& grave = engine::Object::Create("Grave");
  // The interactable sits on a child while the registry holds the parent, so the removal has to
  // search below the registered object.
  auto& stone = grave.AddChild("Trigger").Add<StandInGrave>();
  registry.AddObject(6000, grave);
  auto* record = GameManager::players[kMySlot]->Get<PlayerManager>();
  record->graveId = 6000;
  record->RemoveGrave();
  EXPECT_TRUE(stone.removed);
  EXPECT_EQ(registry.list.count(6000), 0u);
  EXPECT_EQ(record->graveId, -1);
  auto* saves = PlayerDataManager::ins.TryGet();
  ASSERT_NE(saves, nullptr);
  // A missing list and an empty one both pass; what must not happen is that the revival adds the
  // grave to it.
  EXPECT_FALSE(saves->curData.deadList && !saves->curData.deadList->empty());
  record->RemoveGrave();  // no grave any more: nothing happens
}

}  // namespace
}  // namespace borl
