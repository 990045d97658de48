/*
 * Drives easing curves and tweens, and checks the values they leave on objects, images and
 * callbacks. The curve test calls Evaluate directly; the others start tweens through static Tween
 * calls or CrossFadeAlpha, move time on with Step or Advance, then read the target. Advances are
 * sized to land clearly before or after a tween's end, because a target is matched exactly only
 * once its tween has finished.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Tween.h"

namespace {

using borl::test::UiTest;
using engine::Object;
using engine::Vec2;
using engine::Vec3;
using namespace engine::ui;

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (Ease e :
       {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InSine, Ease::OutSine, Ease::InOutSine,
        Ease::InBack, Ease::OutBack, Ease::InOutBack, Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}) {
    EXPECT_EQ(Evaluate(e, 0), 0.0f);
    EXPECT_EQ(Evaluate(e, 1), 1.0f);
    EXPECT_EQ(Evaluate(e, 2), 1.0f);  // progress is clamped
  }
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutSine, 0.5f), 0.5f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);   // pulls back before going
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f);  // overshoots before settling
  float most = 0;
  for (int i = 1; i < 100; ++i) most = std::max(most, Evaluate(Ease::OutElastic, static_cast<float>(i) / 100));
  EXPECT_GT(most, 1.2f);
}

class TweenTest : public UiTest {};

// The tweens share a length of 0.5 s: 0.25 s lands midway, and the further 0.3 s makes 0.55 s,
// past the end. Exact equality then requires the target itself, not a last eased sample near it.
TEST_F(TweenTest, EachKindReachesItsTargetExactly) {
  Object& canvas = MakeCanvas().GetObject();
  Object& panel = Box(canvas, "Panel", Vec2(0.5f), Vec2(10, 20), Vec2(100));
  Object& world = Object::Create("World");
  auto& group = panel.Add<CanvasGroup>();
  auto& image = *panel.Get<Image>();
  float value = 0;
  int done = 0;
  Tween::Scale(panel, Vec3(2), 0.5f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
  // On an element with a RectTransform the position tween moves anchoredPosition, here from (10,
  // 20) to (110, -30); on the plain object below it moves the local position.
  Tween::Position(panel, Vec3(110, -30, 0), 0.5f).SetEase(Ease::InOutQuad);
  Tween::Position(world, Vec3(1, 2, 3), 0.5f);
  Tween::Rotation(world, Vec3(0, 0, 720), 0.5f).SetEase(Ease::OutElastic);
  Tween::Alpha(group, 0.25f, 0.5f);
  Tween::ColorTo(image, Color(0, 1, 0, 1), 0.5f).SetEase(Ease::InQuad);
  // Runs beside ColorTo on the same image without conflict: the colour ends with alpha 1 while
  // FadeAlpha ends at 0.
  Tween::Fade(image, 0, 0.5f);
  Tween::Value(image, 3, 9, 0.5f, [&](float v) { value = v; });
  Advance(0.25f);
  EXPECT_GT(value, 3);
  EXPECT_LT(value, 9);
  EXPECT_EQ(done, 0);
  Advance(0.3f);
  EXPECT_EQ(panel.transform().LocalScale(), Vec3(2));
  EXPECT_EQ(RectTransform::Of(panel).anchoredPosition, Vec2(110, -30));
  EXPECT_EQ(world.transform().LocalPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(world.transform().LocalEulerAngles().z, 0, 1e-3f);
  EXPECT_EQ(group.alpha, 0.25f);
  EXPECT_EQ(image.color, Color(0, 1, 0, 1));
  EXPECT_EQ(image.FadeAlpha(), 0);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tween::RunningCount(), 0);
}

// Blending orientations would leave the object still, since 720 degrees is the same orientation as
// 0. The expected angles also need progress in step with time, as no ease is set.
TEST_F(TweenTest, RotationPastAFullTurnSpins) {
  Object& o = Object::Create("Spinner");
  Tween::Rotation(o, Vec3(0, 0, 720), 1.0f);
  Advance(0.125f, 0.125f);  // an eighth of the way: 90 degrees
  EXPECT_NEAR(o.transform().LocalEulerAngles().z, 90, 0.01f);
  Advance(0.5f, 0.125f);  // five eighths: 450 degrees, read back as 90
  EXPECT_NEAR(o.transform().LocalEulerAngles().z, 90, 0.01f);
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillStopsWithoutTheCallback) {
  Object& a = Object::Create("a");
  Object& b = Object::Create("b");
  int aDone = 0, bDone = 0;
  a.transform().SetLocalScale(Vec3(0));
  Tween::Scale(a, Vec3(1), 5).OnComplete([&] { ++aDone; });
  Tween::Scale(b, Vec3(3), 5).OnComplete([&] { ++bDone; });
  Step();
  Tween::Complete(a);
  EXPECT_EQ(a.transform().LocalScale(), Vec3(1));
  EXPECT_EQ(aDone, 1);
  Tween::Complete(a);  // nothing left to complete
  EXPECT_EQ(aDone, 1);
  EXPECT_TRUE(Tween::IsTweening(b));
  Tween::Kill(b);
  // Outlasts the 5 s tween, so one that survived Kill would have called back by now.
  Advance(6);
  EXPECT_EQ(bDone, 0);
  EXPECT_FALSE(Tween::IsTweening(b));
}

TEST_F(TweenTest, ScaledTweensStopWhileThePauseRealTimeOnesGoOn) {
  Object& paused = Object::Create("paused");
  Object& live = Object::Create("live");
  Tween::Position(paused, Vec3(10, 0, 0), 1);
  Tween::Position(live, Vec3(10, 0, 0), 1).SetRealTime();
  runtime().SetTimeScale(0);
  Advance(1.2f);
  EXPECT_EQ(paused.transform().LocalPosition().x, 0);
  EXPECT_EQ(live.transform().LocalPosition().x, 10);
  runtime().SetTimeScale(1);
  Advance(1.2f);
  EXPECT_EQ(paused.transform().LocalPosition().x, 10);
}

TEST_F(TweenTest, ATweenEndsQuietlyWithItsTarget) {
  Object& o = Object::Create("o");
  int done = 0;
  Tween t = Tween::Scale(o, Vec3(2), 1).OnComplete([&] { ++done; });
  // The target goes before any time passes, yet the handle t must still answer Running.
  o.DestroyImmediate();
  Advance(1.5f);
  EXPECT_FALSE(t.Running());
  EXPECT_EQ(done, 0);
}

TEST_F(TweenTest, CrossFadeReplacesARunningFade) {
  Object& canvas = MakeCanvas().GetObject();
  Image& image = *Box(canvas, "Image", Vec2(0.5f), Vec2(0), Vec2(10)).Get<Image>();
  image.CrossFadeAlpha(0, 1, false);
  Advance(0.5f);
  EXPECT_NEAR(image.FadeAlpha(), 0.5f, 0.02f);
  // The last argument makes this fade follow real time, so it finishes within 0.6 s at time scale
  // 0; a scaled one would stay near 0.5.
  image.CrossFadeAlpha(1, 0.5f, true);
  runtime().SetTimeScale(0);
  Advance(0.6f);
  EXPECT_EQ(image.FadeAlpha(), 1);
  EXPECT_EQ(image.color.a, 1);  // the fade is its own multiplier; the colour is untouched
}

}  // namespace
