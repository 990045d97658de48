// The HUD's clock, the cooldown bar, the damage vignette and a statistics row.
#include <gtest/gtest.h>

#include "core/boat/Boat.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/camera/MoveCamera.h"
#include "player/vitals/PlayerStatus.h"
#include "support/EngineTest.h"
#include "ui/hud/CooldownBar.h"
#include "ui/hud/DamageVignette.h"
#include "ui/hud/ExtraUI.h"
#include "ui/hud/HudMessages.h"
#include "ui/hud/StatusUI.h"
#include "ui/hud/UIShipWrecks.h"

namespace borl {
namespace {

class HudTest : public test::EngineTest {};

TEST_F(HudTest, TheClockStartsAtSunrise) {
  struct Case {
    float t;
    const char* clock;
  };
  const Case cases[] = {{0, "06:00"}, {0.25f, "12:00"}, {0.5f, "18:00"}, {0.75f, "00:00"}, {0.3f, "13:12"}};
  for (const Case& c : cases) EXPECT_EQ(ExtraUI::TimeToClock(c.t), c.clock) << c.t;
}

TEST_F(HudTest, TheShipMarkerStaysOnScreenAndShowsOnlyAheadAndFarAway) {
  auto& eye = engine::Object::Create("Eye");
  eye.Add<engine::Camera>();
  auto& boat = engine::Object::Create("Boat");
  boat.Add<Boat>();
  auto& canvas = engine::Object::Create("Hud").Add<engine::ui::Canvas>();
  auto& o = canvas.GetObject().AddChild("Marker");
  // Placed by its corner, as a template may leave it.
  engine::ui::RectTransform::Of(o).Place(glm::vec2(0), glm::vec2(0), glm::vec2(40));
  auto& image = o.Add<engine::ui::Image>();
  auto& marker = o.Add<UIShipWrecks>();
  marker.canvas = canvas;
  marker.mainCamera = eye;
  // The test never hands the boat to the marker. The marker looks for it while frames run, so the
  // scene may create it later.
  Advance(0.1f);
  ASSERT_TRUE(marker.boatTrans) << "the boat is found once it exists";
  const glm::vec2 size = canvas.Size();
  auto& rect = engine::ui::RectTransform::Of(o);

  // Straight ahead of a camera at the origin, so the projected point is the middle of the canvas.
  boat.transform().SetPosition({0, 0, 300});
  Advance(0.05f);
  EXPECT_NEAR(rect.anchoredPosition.x, size.x / 2, 1);
  EXPECT_NEAR(rect.anchoredPosition.y, size.y / 2, 1);
  EXPECT_EQ(o.transform().LocalScale().x, 1);
  EXPECT_TRUE(image.Enabled());

  // The position held is that of the marker's centre, half of its 40 units away from each edge:
  // size.x - 20 across and 20 up.
  boat.transform().SetPosition({5000, -5000, 300});  // far off to the lower right: held at the corner
  Advance(0.05f);
  EXPECT_NEAR(rect.anchoredPosition.x, size.x - 20, 0.01f);
  EXPECT_NEAR(rect.anchoredPosition.y, 20, 0.01f);
  // The marker covers the last 40 units across and the lowest 40 up. These two points lie one unit
  // inside opposite corners of that square.
  EXPECT_TRUE(rect.ContainsCanvasPoint({size.x - 39, 1}) && rect.ContainsCanvasPoint({size.x - 1, 39}))
      << "the whole marker is on screen";

  // A point behind the camera can still project onto the screen, so direction is tested on its
  // own. This case hides the marker through its scale, while a near boat switches off the image.
  boat.transform().SetPosition({0, 0, -300});
  Advance(0.05f);
  EXPECT_EQ(o.transform().LocalScale().x, 0) << "behind the view";

  boat.transform().SetPosition({0, 0, 60});
  Advance(0.05f);
  EXPECT_FALSE(image.Enabled()) << "in plain sight";
}

TEST_F(HudTest, TheCooldownBarFillsThenHidesUnlessItStays) {
  // Filled in while inactive, as a template fills it.
  auto& root = engine::Object::Create("Cooldown");
  // Components start when their object becomes active, so the two references must be set before
  // that. CooldownBar sits on the parent because it switches the bar object off and must keep
  // running itself.
  root.SetActive(false);
  auto& bar = root.AddChild("Bar");
  auto& fill = bar.AddChild("Fill");
  auto& cooldown = root.Add<CooldownBar>();
  cooldown.bar = bar;
  cooldown.cooldownBar = fill;
  root.SetActive(true);
  EXPECT_FALSE(bar.ActiveSelf()) << "hidden until a timed action starts";
  // The flag says whether the bar stays once full. With false it hides by itself after the two
  // seconds; with true it remains until HideBar is called.
  cooldown.ResetCooldownTime(2, false);
  Advance(1);
  EXPECT_NEAR(fill.transform().LocalScale().x, 0.5f, 0.03f);
  Advance(1.1f);
  EXPECT_FALSE(bar.ActiveSelf());
  cooldown.ResetCooldownTime(2, true);
  Advance(2.5f);
  EXPECT_TRUE(bar.ActiveSelf());
  // After 2.5 of 2 seconds the fill is held at 1 and does not grow to 1.25.
  EXPECT_FLOAT_EQ(fill.transform().LocalScale().x, 1);
  cooldown.HideBar();
  EXPECT_FALSE(bar.ActiveSelf());
}

TEST_F(HudTest, TheVignetteDeepensBelowThreeQuartersAndFlashesOnHits) {
  auto& status = engine::Object::Create("Vitals").Add<PlayerStatus>();
  auto& o = engine::Object::Create("Vignette");
  auto& image = o.Add<engine::ui::Image>();
  image.color.a = 0;
  auto& vignette = o.Add<DamageVignette>();
  vignette.vignette = image;
  Advance(1);
  EXPECT_NEAR(image.color.a, 0, 1e-3f) << "clear when healthy";
  vignette.VignetteHit();
  vignette.VignetteHit();
  // Each hit adds 0.8 to the alpha at once, without waiting for a frame. The easing in later
  // frames brings it back to the level that fits the health.
  EXPECT_NEAR(image.color.a, 1.6f, 1e-4f) << "hits add up without a cap";
  // The level rises from 0 at 75 health to 1 at none: 1 - 37.5 / 75 = 0.5.
  status.hp = 37.5f;  // half of three quarters
  Advance(1);
  EXPECT_NEAR(image.color.a, 0.5f, 0.01f);
  status.hp = 0;
  Advance(1);
  EXPECT_NEAR(image.color.a, 1, 0.01f);

  // A dead player watching the others sees the world clear, in the orbit and in the free camera.
  auto& rig = engine::Object::Create("Rig");
  rig.AddChild("Camera");
  auto& camera = rig.Add<MoveCamera>();
  for (auto state : {MoveCamera::CameraState::Spectate, MoveCamera::CameraState::Freecam}) {
    Step();
    // Each round goes back to the death view first, so the alpha has to climb to 1 again before
    // the second state is tried. Health stays at 0 throughout, so only the camera state can clear
    // it.
    camera.state = MoveCamera::CameraState::PlayerDeath;
    Advance(1);
    EXPECT_NEAR(image.color.a, 1, 0.01f) << "the death view keeps it";
    camera.state = state;
    Advance(1);
    EXPECT_NEAR(image.color.a, 0, 0.01f) << static_cast<int>(state);
  }
}

TEST_F(HudTest, TheVitalsShowTheEasedHpRoundedToEvenAndBarsOfOneTotal) {
  auto& status = engine::Object::Create("Vitals").Add<PlayerStatus>();
  status.maxHp = 100;
  status.maxShield = 10;
  status.hp = 55;
  status.shield = 0;
  // Keeps the shield at 0 during the seconds advanced below; a regenerating shield would change
  // the number and both bars.
  status.readyToRegenShield = false;
  status.hunger = 0;
  auto& o = engine::Object::Create("Status");
  auto& hp = o.AddChild("Hp");
  auto& shield = o.AddChild("Shield");
  auto& hunger = o.AddChild("Hunger");
  auto& number = o.AddChild("Number").Add<engine::ui::Text>();
  auto& starving = o.AddChild("Starving").Add<engine::ui::Text>();
  auto& ui = o.Add<StatusUI>();
  ui.playerStatus = status;
  ui.hpBar = hp;
  ui.shieldBar = shield;
  ui.hungerBar = hunger;
  ui.hpText = number;
  ui.hungerText = starving;
  Step();
  EXPECT_GT(ui.currentHp, 0);
  EXPECT_LT(ui.currentHp, 10) << "the number climbs over several frames";
  Advance(3);
  // The total is 100 health plus 10 shield. Both bars divide by this 110, so 55 health fills half
  // of the width.
  EXPECT_EQ(number.text, "55 / 110");
  EXPECT_NEAR(hp.transform().LocalScale().x, 0.5f, 1e-3f) << "hp is a share of hp and shield together";
  EXPECT_NEAR(shield.transform().LocalScale().x, 0, 1e-3f);
  EXPECT_NEAR(hunger.transform().LocalScale().x, 0, 1e-3f);
  EXPECT_EQ(starving.text, StatusUI::kStarving);
  struct Case {
    float shown;
    const char* text;
  };
  // Halves go to the even neighbour: 86.5 shows 86 and 87.5 shows 88. The case 86.6 shows 87,
  // which rules out simply cutting off the fraction.
  for (const Case& c : {Case{86.5f, "86 / 110"}, Case{87.5f, "88 / 110"}, Case{86.6f, "87 / 110"}}) {
    status.hp = c.shown;
    // The eased value is set together with the real one, so there is no gap left to close and one
    // frame shows the exact number.
    ui.currentHp = c.shown;
    Step();
    EXPECT_EQ(number.text, c.text) << c.shown;
  }
  // The smallest whole amount of food is enough to empty the starving text.
  status.hunger = 1;
  Step();
  EXPECT_EQ(starving.text, "");
}

// SetStat turns the English key of a statistic into its display label with a trailing bar. A key
// without a label throws instead of showing the raw name, so a new statistic needs a label before
// a row can show it.
TEST_F(HudTest, AStatisticsRowShowsItsLabelAndRefusesOthers) {
  auto& o = engine::Object::Create("Row");
  auto& row = o.Add<StatPrefab>();
  auto& name = o.AddChild("Name").Add<engine::ui::Text>();
  auto& value = o.AddChild("Value").Add<engine::ui::Text>();
  row.statName = name;
  row.statValue = value;
  row.SetStat("Gold collected", 1250);
  EXPECT_EQ(name.text, "收集金币 |");
  EXPECT_EQ(value.text, "1250");
  EXPECT_THROW(row.SetStat("Jumps", 3), std::invalid_argument);
}

}  // namespace
}  // namespace borl
