// The versus zone: its target radius by day, the burn outside the sphere (and none on its border or for a dead
// player), the vignette and colour fringing that follow each crossing, and the shrink that slows for good once
// the sphere is small.
#include <gtest/gtest.h>

#include "core/match/GameManager.h"
#include "core/versus/ZoneController.h"
#include "engine/render/PostProcess.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "player/PlayerFixture.h"
#include "presentation/effects/PPController.h"

namespace borl {
namespace {

// Sets up what the zone reaches outside itself: the post-processing volume and the vignette, both
// found through a static Instance, a player, and a match length of Short, which the expected radii
// below count as 3 days.
class ZoneTest : public test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // The settings are static and outlive a test, so they start from defaults here and go back to
    // them in TearDown.
    GameManager::gameSettings = GameSettings();
    GameManager::gameSettings.gameLength = GameSettings::GameLength::Short;
    engine::Object& effects = engine::Object::Create("PPController");
    effects.Add<engine::PostProcessVolume>();
    effects.Add<PPController>();
    engine::Object& ui = engine::Object::Create("UI");
    ui.Add<engine::ui::Canvas>();
    engine::Object& vignette = engine::ui::kit::Element(ui, "ZoneVignette");
    vignette.Add<engine::ui::Image>();
    vignette.Add<ZoneVignette>();
    Spawn();
  }
  void TearDown() override {
    GameManager::gameSettings = GameSettings();
    PlayerFixture::TearDown();
  }

  ZoneController& MakeZone(float radius) {
    auto& o = engine::Object::Instantiate(
        [radius](engine::Object& z) {
          // The scale is the radius. It is set before the component is added, since maxScale is
          // expected to be 90 as soon as Instantiate returns.
          z.transform().SetLocalScale(glm::vec3(radius));
          z.Add<ZoneController>().whatIsGround = engine::Layers::Bit(kGroundLayer);
        },
        glm::vec3(0));
    return *o.Get<ZoneController>();
  }
  // Measured from the world origin, where MakeZone puts the sphere, so a zone of this radius has
  // the player exactly on its border.
  float Distance() const { return glm::length(movement->GetObject().transform().Position()); }
  bool Fringing() const { return PPController::Instance->Profile().chromaticAberration.enabled; }
};

TEST_F(ZoneTest, TheTargetRadiusFallsWithTheDaysOfTheMatch) {
  struct Case {
    int day, length;
    float expected;
  };
  // The radius is 90 x (1 - day / length), with the share held between 0 and 1: day 2 of 8 gives
  // 90 x 0.75 = 67.5, day 9 of 3 gives 0 and day -1 gives 90.
  for (Case c : {Case{0, 3, 90}, Case{1, 3, 60}, Case{2, 8, 67.5f}, Case{3, 3, 0}, Case{9, 3, 0}, Case{-1, 3, 90}}) {
    EXPECT_FLOAT_EQ(ZoneController::TargetRadius(c.day, c.length, 90), c.expected) << c.day << "/" << c.length;
  }
  ZoneController& zone = MakeZone(90);
  EXPECT_FLOAT_EQ(zone.maxScale, 90);
  GameManager::gameSettings.gameLength = GameSettings::GameLength::Long;
  zone.NextDay(7);
  // Half of 90 on day 7, so a Long match counts 14 days.
  EXPECT_FLOAT_EQ(zone.desiredZoneScale, 45);
}

TEST_F(ZoneTest, APlayerOutsideBurnsHarderEachDayAndNotOnTheBorder) {
  ZoneController& zone = MakeZone(100);
  Step();
  zone.GetObject().transform().SetLocalScale(glm::vec3(Distance()));
  zone.desiredZoneScale = Distance();
  float hp = status->hp;
  zone.SlowUpdate();
  EXPECT_FLOAT_EQ(status->hp, hp) << "exactly on the border is inside";
  // inZone is true while the player is outside the sphere, where it burns, and false inside it.
  EXPECT_FALSE(zone.inZone);

  zone.GetObject().transform().SetLocalScale(glm::vec3(1));
  zone.desiredZoneScale = 1;
  zone.NextDay(2);
  zone.SlowUpdate();
  EXPECT_FLOAT_EQ(status->hp, hp - 3) << "day 2: 1 x 2 + 1";
  EXPECT_TRUE(zone.inZone);
  // The timer does the same every half second.
  Step(25, 0.02f);
  // 25 steps of 0.02 s make 0.5 s, so one more burn of 3 follows the one called by hand.
  EXPECT_FLOAT_EQ(status->hp, hp - 6);
}

TEST_F(ZoneTest, EachCrossingSwitchesTheVignetteAndFringingOnce) {
  ZoneController& zone = MakeZone(1);
  zone.desiredZoneScale = 1;
  zone.SlowUpdate();
  EXPECT_TRUE(zone.inZone);
  EXPECT_TRUE(Fringing());
  // desiredScale changes in the check itself, so no frame has to run first.
  EXPECT_FLOAT_EQ(ZoneVignette::Instance->desiredScale.x, ZoneVignette::kShownScale);
  zone.SlowUpdate();
  EXPECT_TRUE(zone.inZone);

  zone.GetObject().transform().SetLocalScale(glm::vec3(100));
  zone.SlowUpdate();
  EXPECT_FALSE(zone.inZone);
  EXPECT_FALSE(Fringing());
  EXPECT_FLOAT_EQ(ZoneVignette::Instance->desiredScale.x, 1);
}

TEST_F(ZoneTest, ADeadPlayerNeitherBurnsNorChangesTheZone) {
  ZoneController& zone = MakeZone(1);
  zone.desiredZoneScale = 1;
  zone.SlowUpdate();
  ASSERT_TRUE(zone.inZone);
  status->dead = true;
  float hp = status->hp;
  zone.GetObject().transform().SetLocalScale(glm::vec3(100));
  // At radius 100 a living player would be found inside and inZone cleared; for a dead one the
  // check changes nothing.
  zone.SlowUpdate();
  EXPECT_FLOAT_EQ(status->hp, hp);
  EXPECT_TRUE(zone.inZone) << "the vignette stays until a check finds him inside";
  EXPECT_TRUE(Fringing());
}

TEST_F(ZoneTest, TheZoneShrinksAtFiveThenAtOneForGoodBelowForty) {
  ZoneController& zone = MakeZone(60);
  zone.desiredZoneScale = 0;
  Step(50, 0.02f);  // one second
  EXPECT_NEAR(zone.Radius(), 55, 0.05f);
  // 3.2 s: about 3 s at speed 5 bring 55 down to 40, and the rest runs at the slow speed, ending
  // just under 40.
  Step(160, 0.02f);
  ASSERT_LT(zone.Radius(), ZoneController::kSlowBelow);
  EXPECT_FLOAT_EQ(zone.zoneSpeed, ZoneController::kSlowSpeed);
  float before = zone.Radius();
  // A new day does not bring the fast speed back: the next second takes off 1, not 5.
  zone.NextDay(3);
  Step(50, 0.02f);
  EXPECT_NEAR(zone.Radius(), before - 1, 0.05f);
}

TEST_F(ZoneTest, EachNewDayOfAVersusMatchMovesTheZone) {
  GameManager::hasSettings = true;  // a hub of a running match, not a test match of its own
  auto& hub = engine::Object::Create("GameManager").Add<GameManager>();
  ZoneController& zone = MakeZone(90);
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Survival;
  // Day 1 of 3 would move the target to 60; in Survival it stays at 90.
  hub.UpdateDay(1);
  EXPECT_FLOAT_EQ(zone.desiredZoneScale, 90) << "only a versus match has a zone to move";
  GameManager::gameSettings.gameMode = GameSettings::GameMode::Versus;
  // Day 2 of 3 leaves a third of the radius: 90 / 3 = 30.
  hub.UpdateDay(2);
  EXPECT_EQ(zone.currentDay, 2);
  EXPECT_FLOAT_EQ(zone.desiredZoneScale, 30);
  // The flag is static and outlives the test, so it is cleared here by hand.
  GameManager::hasSettings = false;
}

// Built without MakeZone in order to start 30 above the origin. One frame brings it down to y = 0,
// so the drop is a placement and not a gradual fall.
TEST_F(ZoneTest, TheZoneSettlesOnTheGroundBelowIt) {
  auto& o = engine::Object::Instantiate(
      [](engine::Object& z) {
        z.transform().SetLocalScale(glm::vec3(50));
        z.Add<ZoneController>().whatIsGround = engine::Layers::Bit(kGroundLayer);
      },
      glm::vec3(0, 30, 0));
  Step();
  EXPECT_NEAR(o.transform().Position().y, 0, 0.01f);
}

}  // namespace
}  // namespace borl
