// Camera shakes: they move the view and not the object, scale, overlap and end.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Shaker.h"
#include "support/EngineTest.h"

namespace borl::test {
namespace {

using engine::ShakePreset;
using engine::Shaker;

// Gives each test an object that carries a camera and a shaker, plays preset shakes on it and
// compares what reaches the view after some frames. Offsets change only as frames are stepped, so
// the tests start or rescale a shake, step, and then read either the shaker's offset or the
// camera's shake position. Tests that compare strengths or sums use two shakers side by side.
class ShakerTest : public EngineTest {
 protected:
  Shaker& MakeShaker(const char* name) {
    auto& object = engine::Object::Create(name);
    object.Add<engine::Camera>();
    return object.Add<Shaker>();
  }
};

TEST_F(ShakerTest, AShakeMovesTheViewNotTheObjectAndEnds) {
  Shaker& shaker = MakeShaker("Camera");
  auto& camera = *shaker.GetObject().Get<engine::Camera>();
  shaker.GetObject().transform().SetPosition({1, 2, 3});
  ShakePreset preset = ShakePreset::Hit();
  auto handle = shaker.Shake(preset);
  Step(3);
  EXPECT_GT(glm::length(camera.shakePosition), 0.0f);
  EXPECT_EQ(shaker.GetObject().transform().Position(), engine::Vec3(1, 2, 3));
  EXPECT_NE(camera.ViewPosition(), engine::Vec3(1, 2, 3));
  // The preset's three parts make up its whole life; the steps already taken and the extra 0.1 s
  // leave room for rounding.
  Advance(preset.fadeIn + preset.sustain + preset.fadeOut + 0.1f);
  EXPECT_FALSE(handle.IsPlaying());
  EXPECT_EQ(shaker.ActiveCount(), 0u);
  EXPECT_EQ(camera.shakePosition, engine::Vec3(0));
}

TEST_F(ShakerTest, StrengthScalesTheOffsetAndZeroStillsIt) {
  // Two shakers draw the same noise for their first shake, so their offsets compare exactly.
  Shaker& one = MakeShaker("A");
  Shaker& two = MakeShaker("B");
  one.Shake(ShakePreset::Explosion(), 1.0f);
  auto doubled = two.Shake(ShakePreset::Explosion(), 2.0f);
  Step(5);
  // Without this check, two offsets of zero would pass the doubled comparison below.
  EXPECT_GT(glm::length(one.OffsetPosition()), 1e-4f);
  EXPECT_NEAR(glm::length(two.OffsetPosition()), 2.0f * glm::length(one.OffsetPosition()), 1e-4f);
  // The handle's scale multiplies the strength given at the start: 2.0 * 0.5 = 1.0, the same as
  // the other shaker.
  doubled.SetStrengthScale(0.5f);
  two.strengthScale = 1.0f;
  Step();
  EXPECT_NEAR(glm::length(two.OffsetPosition()), glm::length(one.OffsetPosition()), 1e-4f);
  one.strengthScale = 0;
  Step();
  EXPECT_EQ(one.OffsetPosition(), engine::Vec3(0));
  EXPECT_EQ(one.ActiveCount(), 1u) << "a silenced shake still runs its course";
}

TEST_F(ShakerTest, OverlappingShakesAddUpAndAnEndlessOneLastsUntilStopped) {
  Shaker& both = MakeShaker("A");
  Shaker& first = MakeShaker("B");
  both.Shake(ShakePreset::Explosion());
  auto endless = both.Shake(ShakePreset::Handheld());
  first.Shake(ShakePreset::Explosion());
  Step(10);
  EXPECT_GT(glm::distance(both.OffsetPosition(), first.OffsetPosition()), 1e-5f) << "the second shake adds";
  // Long enough for the explosion to run out, so the one shake still counted is the endless one.
  Advance(3.0f);
  EXPECT_TRUE(endless.IsPlaying());
  EXPECT_EQ(both.ActiveCount(), 1u);
  endless.Stop();
  Advance(ShakePreset::Handheld().fadeOut + 0.1f);
  EXPECT_FALSE(endless.IsPlaying());
  EXPECT_EQ(both.OffsetPosition(), engine::Vec3(0));
}

TEST_F(ShakerTest, DisablingTheShakerClearsTheView) {
  Shaker& shaker = MakeShaker("Camera");
  shaker.Shake(ShakePreset::Handheld());
  Advance(1.0f);
  // No frame is stepped after this, so the view has to be cleared inside the call itself.
  shaker.SetEnabled(false);
  EXPECT_EQ(shaker.GetObject().Get<engine::Camera>()->shakePosition, engine::Vec3(0));
  EXPECT_EQ(shaker.ActiveCount(), 0u);
}

}  // namespace
}  // namespace borl::test
