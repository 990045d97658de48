#include "engine/animation/AnimationClip.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using engine::AnimationClip;
using engine::Quat;
using engine::Vec3;

AnimationClip Slide(bool loop, AnimationClip::Interpolation how) {
  AnimationClip clip;
  clip.name = "Slide";
  clip.length = 2;
  clip.loop = loop;
  clip.interpolation = how;
  return clip;
}

struct SampleCase {
  bool loop;
  AnimationClip::Interpolation how;
  float time;
  float x;
};

class ClipSampling : public ::testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampling, PositionBetweenKeys) {
  const auto& c = GetParam();
  AnimationClip clip = Slide(c.loop, c.how);
  // Keys at 0.5 and 1.5 of a 2 s clip: before the first and after the last, a loop runs back to the first key.
  std::vector<AnimationClip::Key<Vec3>> keys{{0.5f, Vec3(0)}, {1.5f, Vec3(4, 0, 0)}};
  EXPECT_FLOAT_EQ(clip.Sample(keys, c.time).x, c.x);
}

using How = AnimationClip::Interpolation;
INSTANTIATE_TEST_SUITE_P(Cases, ClipSampling,
                         ::testing::Values(SampleCase{false, How::Linear, 0.75f, 1},       // a quarter of the way
                                           SampleCase{false, How::Smooth, 0.75f, 0.625f},  // eased: 4 * 0.15625
                                           SampleCase{false, How::Smooth, 1.0f, 2},
                                           SampleCase{false, How::Linear, 0.1f, 0},    // before the first key
                                           SampleCase{false, How::Linear, 1.9f, 4},    // holds the last
                                           SampleCase{true, How::Linear, 1.75f, 3},    // on its way back to the first
                                           SampleCase{true, How::Linear, 0.25f, 1}));  // ...which it reaches at 0.5

TEST(AnimationClipTest, RotationsTakeTheShortWayRound) {
  AnimationClip clip = Slide(false, How::Linear);
  std::vector<AnimationClip::Key<Quat>> keys{{0, engine::Euler(0, 0, 0)}, {1, engine::Euler(0, 270, 0)}};
  // From 0 to 270 degrees of yaw the short way is -90: halfway is 315, not 135.
  EXPECT_NEAR(engine::EulerAngles(clip.Sample(keys, 0.5f)).y, 315, 0.01f);
}

TEST(AnimationClipTest, LocalTimeWrapsALoopAndHoldsTheEndOfAClipThatStops) {
  AnimationClip clip = Slide(true, How::Linear);
  EXPECT_FLOAT_EQ(clip.LocalTime(5.5), 1.5f);
  clip.loop = false;
  EXPECT_FLOAT_EQ(clip.LocalTime(5.5), 2);
}

TEST(AnimationClipTest, SwitchesHoldEachKeyUntilTheNext) {
  AnimationClip clip = Slide(true, How::Linear);
  std::vector<AnimationClip::Key<bool>> keys{{0.5f, false}, {1.0f, true}};
  EXPECT_TRUE(clip.Sample(keys, 0.25f));  // a loop starts with where its last key left it
  EXPECT_FALSE(clip.Sample(keys, 0.5f));
  EXPECT_FALSE(clip.Sample(keys, 0.99f));
  EXPECT_TRUE(clip.Sample(keys, 1.5f));
}

TEST(AnimationClipTest, ValidateNamesTheFault) {
  AnimationClip clip = Slide(false, How::Linear);
  clip.bones.push_back({"Arm", {{1, Vec3(0)}, {0.5f, Vec3(1)}}, {}, {}});
  EXPECT_THROW(clip.Validate(), std::invalid_argument);
  clip.bones.clear();
  clip.events = {{3, "Late", 0}};
  EXPECT_THROW(clip.Validate(), std::invalid_argument);
  clip.events = {{1, "Hit", 0}};
  EXPECT_NO_THROW(clip.Validate());
}

}  // namespace
