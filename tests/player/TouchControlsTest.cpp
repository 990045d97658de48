// The on-screen stick, look area and buttons, as fingers press them.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/RectTransform.h"
#include "player/controls/TouchControls.h"
#include "player/input/PlayerOperation.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

using engine::Vec2;

// Feeds finger events straight into the on-screen controls and checks what comes out, either on
// the stick itself or through the static PlayerOperation calls. Positions are made-up screen
// points, and no canvas input or frame stepping is involved. Reading can change state: a latch
// such as the attack press is used up by the first read, while stick and look values stay until
// the finger moves or lifts. The order of reads within a test therefore matters.
class TouchControlsTest : public test::EngineTest {
 protected:
  // Builds a base with a knob inside it. The dead zone is a fraction of the radius, so 0.2 of 70
  // ignores offsets below 14. With analogue off, the stick snaps to eight directions.
  InputJoyStick& Stick(float dead, bool analogue) {
    auto& canvas = engine::Object::Create("Canvas");
    canvas.Add<engine::ui::Canvas>();
    auto& base = engine::ui::kit::Element(canvas, "Base");
    engine::ui::RectTransform::Of(base).Place(Vec2(0), Vec2(200, 200), Vec2(140));
    auto& knob = engine::ui::kit::Element(base, "Knob");
    auto& stick = base.Add<InputJoyStick>();
    stick.mImgBg = engine::ui::RectTransform::Of(base);
    stick.mImgCenter = engine::ui::RectTransform::Of(knob);
    stick.criticalValue = dead;
    stick.EnableRotation360Mode = analogue;
    stick.mRadius = 70;
    return stick;
  }
};

TEST_F(TouchControlsTest, TheRadiusFollowsTheScreenWidth) {
  auto& stick = Stick(0, true);
  stick.mRadius = 70;
  // The scaled value is written back to mRadius itself; at this width 70 becomes 140.
  stick.ScaleToScreen(2272);
  EXPECT_FLOAT_EQ(stick.mRadius, 140);
}

TEST_F(TouchControlsTest, TheStickAnswersHowFarTheFingerMoved) {
  auto& stick = Stick(0.2f, true);
  stick.PointerDown({500, 300});  // anywhere on the base: only the motion counts
  // The stick reads the offset from the press over the radius: 35 / 70 gives 0.5.
  stick.Drag({535, 300});
  EXPECT_NEAR(stick.mStickX, 0.5f, 1e-4f);
  EXPECT_NEAR(stick.mStickY, 0, 1e-4f);
  // An offset of 200 is almost three radii, so the output is held to length 1.
  stick.Drag({700, 300});
  EXPECT_NEAR(glm::length(Vec2(stick.mStickX, stick.mStickY)), 1, 1e-4f) << "the knob stops at the rim";
  stick.PointerUp();
  EXPECT_EQ(stick.mStickX, 0);
  EXPECT_EQ(PlayerOperation::StickX(), 0);
}

TEST_F(TouchControlsTest, BackInTheDeadZoneOnlyForwardKeepsGoing) {
  auto& stick = Stick(0.2f, true);
  stick.PointerDown({300, 300});
  stick.Drag({300, 370});
  EXPECT_NEAR(stick.mStickY, 1, 1e-4f);
  // Five up is 5 / 70, about 0.07, inside the dead zone of 0.2. The stick keeps its last forward
  // value instead of dropping to zero.
  stick.Drag({300, 305});
  EXPECT_NEAR(stick.mStickY, 1, 1e-4f) << "forward stays";
  stick.Drag({300, 295});
  EXPECT_NEAR(stick.mStickY, 1, 1e-4f) << "a slip below the start keeps it too";
  // A full pull back replaces the remembered forward. The same small offset that kept 1 two lines
  // above now gives 0, so the result in the dead zone depends on where the stick was before.
  stick.Drag({300, 230});
  stick.Drag({300, 295});
  EXPECT_EQ(stick.mStickY, 0) << "backwards is dropped";
}

TEST_F(TouchControlsTest, EightWaysWithBoundariesGoingStraight) {
  struct Case {
    float angle;
    Vec2 out;
  };
  // The angles 30, 60, 120 and 330 are the edges between straight and diagonal, and they count as
  // straight. Diagonals come out as (1, 1), not shortened to length 1.
  const Case cases[] = {{0, {1, 0}},    {30, {1, 0}},    {45, {1, 1}},   {60, {0, 1}},   {90, {0, 1}},  {135, {-1, 1}},
                        {180, {-1, 0}}, {225, {-1, -1}}, {270, {0, -1}}, {315, {1, -1}}, {330, {1, 0}}, {120, {0, 1}}};
  for (const Case& c : cases) {
    EXPECT_EQ(InputJoyStick::EightWay(c.angle), c.out) << c.angle;
  }
  // NaN compares false with every bound, so it must not fall through into some direction.
  EXPECT_EQ(InputJoyStick::EightWay(std::nanf("")), Vec2(0));
  auto& stick = Stick(0.2f, false);
  stick.PointerDown({300, 300});
  // Half a radius already gives the full (1, 0): in this mode the distance only has to leave the
  // dead zone.
  stick.Drag({335, 300});
  EXPECT_EQ(Vec2(stick.mStickX, stick.mStickY), Vec2(1, 0));
}

TEST_F(TouchControlsTest, TheLookDeltaStaysUntilTheNextDragOrTheLift) {
  auto& look = engine::Object::Create("Look").Add<InputDrag>();
  look.PointerDown({100, 100});
  EXPECT_EQ(PlayerOperation::DragStickX(), 0);
  // The delta is taken from the last finger position: 112 - 100 is 12 and 95 - 100 is -5. Reading
  // it does not clear it.
  look.Drag({112, 95});
  EXPECT_EQ(PlayerOperation::DragStickX(), 12);
  EXPECT_EQ(PlayerOperation::DragStickY(), -5);
  EXPECT_EQ(PlayerOperation::DragStickX(), 12) << "a resting finger keeps turning";
  look.PointerUp();
  EXPECT_EQ(PlayerOperation::DragStickX(), 0);
}

TEST_F(TouchControlsTest, LatchesReadOncePerPressAndLevelsWhileHeld) {
  auto& attack = engine::Object::Create("Attack").Add<InputAttack>();
  auto& jump = engine::Object::Create("Jump").Add<InputDash>();
  attack.Press();
  EXPECT_TRUE(PlayerOperation::IsAttackPressed());
  EXPECT_FALSE(PlayerOperation::IsAttackPressed()) << "held: still one use";
  // Press and release are separate latches, so the release can still be read once after the press
  // has been used up.
  attack.Release();
  EXPECT_TRUE(PlayerOperation::IsAttackPressedUp());
  EXPECT_FALSE(PlayerOperation::IsAttackPressedUp());

  jump.Press();
  EXPECT_TRUE(PlayerOperation::IsDashPressed());
  EXPECT_TRUE(PlayerOperation::IsDashPressed()) << "a level reads while held";
  jump.Release();
  EXPECT_FALSE(PlayerOperation::IsDashPressed());
}

TEST_F(TouchControlsTest, ATapWithinOneFrameStillCounts) {
  auto& attack = engine::Object::Create("Attack").Add<InputAttack>();
  auto& jump = engine::Object::Create("Jump").Add<InputDash>();
  attack.Press();
  attack.Release();
  jump.Press();
  jump.Release();
  // Both buttons were let go before anything read them. The press is remembered past the release,
  // so a tap shorter than a frame is not lost; even the held-type dash reports it once and then
  // goes back to false.
  EXPECT_TRUE(PlayerOperation::IsAttackPressed());
  EXPECT_TRUE(PlayerOperation::IsDashPressed());
  EXPECT_FALSE(PlayerOperation::IsDashPressed()) << "once";
}

TEST_F(TouchControlsTest, HidingAButtonDropsItsPressButKeepsItsRelease) {
  auto& map = engine::Object::Create("Map").Add<InputSkill>();
  map.Press();
  // Switching the object off clears the waiting press, and switching it on again does not bring it
  // back.
  map.GetObject().SetActive(false);
  map.GetObject().SetActive(true);
  EXPECT_FALSE(PlayerOperation::IsSkillPressed()) << "a press from before the hiding opens nothing";
  map.Press();
  map.Release();
  // This time the finger has already lifted. The release must outlive the hiding, or code that
  // acts on it would miss the tap.
  map.GetObject().SetActive(false);
  EXPECT_TRUE(PlayerOperation::IsSkillPressedUp());
}

// No control is created here, so the static reads have nothing behind them and must answer 0 or
// false.
TEST_F(TouchControlsTest, WithoutControlsEverythingReadsNeutral) {
  EXPECT_EQ(PlayerOperation::StickX(), 0);
  EXPECT_EQ(PlayerOperation::DragStickY(), 0);
  EXPECT_FALSE(PlayerOperation::IsThrowPressed());
  EXPECT_FALSE(PlayerOperation::IsSkillPressed());
  EXPECT_FALSE(PlayerOperation::IsEquipSkillPressedUp());
}

}  // namespace
}  // namespace borl
