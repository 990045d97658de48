/*
 * Checks curves made of keyframes: how they are evaluated between and beyond their keys, how they
 * are built and edited, and how they are stored as JSON. Whichever way the keys come in, they must
 * end up in time order. Expected values come from the cubic Hermite formula, worked out by hand.
 */
#include "engine/math/Curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using engine::Curve;
using engine::Keyframe;

TEST(Curve, EmptyAndSingleKeyCurvesAreConstant) {
  EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
  // A key lists time, value, incoming and outgoing slope. With a single key there is no segment to
  // bend, so the slopes of 1 have no effect.
  Curve one({{2, 7, 1, 1}});
  EXPECT_EQ(one.Evaluate(-10), 7.0f);
  EXPECT_EQ(one.Evaluate(2), 7.0f);
  EXPECT_EQ(one.Evaluate(10), 7.0f);
}

TEST(Curve, HermiteSegmentsHitTheKeysAndFollowTheirTangents) {
  Curve line = Curve::Linear(0, 0, 2, 4);
  for (float t : {0.0f, 0.3f, 1.0f, 1.7f, 2.0f}) EXPECT_NEAR(line.Evaluate(t), 2 * t, 1e-6f) << t;

  Curve ease = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  // With s = 0.25 this is 3 x 0.0625 - 2 x 0.015625 = 0.15625.
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3s^2 - 2s^3
  // Flat at both ends: the slope near each end is small.
  EXPECT_LT(ease.Evaluate(0.01f) / 0.01f, 0.05f);

  // Three keys out of order, with a peak in the middle; the tangents are slopes per unit of time, so a
  // segment twice as long bends the same way at its ends.
  Curve peak({{4, 0, -1, 0}, {0, 0, 0, 1}, {2, 3, 0, 0}});
  ASSERT_EQ(peak.Keys().size(), 3u);
  EXPECT_EQ(peak.Keys()[0].time, 0.0f);
  EXPECT_EQ(peak.Evaluate(2), 3.0f);
  EXPECT_NEAR(peak.Evaluate(1e-3f), 1e-3f, 1e-5f);              // leaves key 0 with slope 1
  EXPECT_NEAR(peak.Evaluate(4 - 1e-3f), 1e-3f, 1e-5f);          // arrives at key 2 with slope -1
  // Half way through the segment from 0 to 2, with a span of 2 and a slope of 1, this makes 1.5 +
  // 0.25 = 1.75.
  EXPECT_NEAR(peak.Evaluate(1), 0.5f * 3 + 0.125f * 2, 1e-6f);  // h01 * 3 + h10 * span * slope
}

TEST(Curve, EndsAreClamped) {
  Curve c({{1, 10, 5, 5}, {3, 20, 5, 5}});
  EXPECT_EQ(c.Evaluate(0), 10.0f);
  EXPECT_EQ(c.Evaluate(-1e9f), 10.0f);
  EXPECT_EQ(c.Evaluate(3.5f), 20.0f);
  EXPECT_EQ(c.Evaluate(std::numeric_limits<float>::infinity()), 20.0f);
  // NaN compares false with any time, so it needs an outcome of its own: the first key's value.
  EXPECT_EQ(c.Evaluate(std::nanf("")), 10.0f);
}

TEST(Curve, AddKeyKeepsTimeOrderAndReplacesAKeyAtTheSameTime) {
  Curve c;
  c.AddKey({1, 1});
  c.AddKey({0, 5});
  c.AddKey({2, 2});
  c.AddKey({1, 9});
  ASSERT_EQ(c.Keys().size(), 3u);
  EXPECT_EQ(c.Keys()[0], (Keyframe{0, 5}));
  EXPECT_EQ(c.Keys()[1], (Keyframe{1, 9}));
  EXPECT_EQ(c.Keys()[2], (Keyframe{2, 2}));
}

TEST(Curve, RejectsKeysThatCannotBeEvaluated) {
  float inf = std::numeric_limits<float>::infinity();
  // The constructor refuses two keys at one time, whereas AddKey replaces the earlier one.
  EXPECT_THROW(Curve({{0, 0}, {0, 1}}), std::invalid_argument);
  EXPECT_THROW(Curve({{0, 0, inf, 0}}), std::invalid_argument);
  Curve c;
  EXPECT_THROW(c.AddKey({std::nanf(""), 0}), std::invalid_argument);
  // A rejected key must leave the curve as it was.
  EXPECT_TRUE(c.Keys().empty());
}

TEST(Curve, JsonFormRoundTripsAndNamesItsErrors) {
  Curve c({{0, 0.1f, 0, 2.5f}, {0.75f, -3, 1e-3f, 1e-3f}, {1, 1e20f, 0, 0}});
  std::string text = c.ToJson();
  EXPECT_NE(text.find("\"time\": 0.75"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"in\": 0,"), std::string::npos) << "zero tangents are left out: " << text;
  // Compares exactly, so the text has to carry enough digits to bring back floats such as 0.1f and
  // 1e20f unchanged.
  EXPECT_EQ(Curve::FromJson(text), c);

  Curve authored = Curve::FromJson(R"({"keys": [{"time": 1, "value": 2}, {"time": 0, "value": 1, "out": 1}]})");
  EXPECT_EQ(authored.Keys()[0], (Keyframe{0, 1, 0, 1}));
  EXPECT_EQ(authored.Keys()[1], (Keyframe{1, 2, 0, 0}));

  struct Case {
    const char* text;
    const char* message;
  };
  // Each message must say which key or field is wrong. 1e40 is a valid JSON number and fits a
  // double, but lies beyond the largest float of about 3.4e38.
  for (const Case& bad : {
           Case{"{\"keys\": [", "not valid JSON"},
           Case{"[]", "\"keys\" array"},
           Case{R"({"keys": [{"value": 1}]})", "key 0 has no \"time\""},
           Case{R"({"keys": [{"time": 0, "value": 1}, {"time": 1, "value": "x"}]})", "key 1: \"value\" is not"},
           Case{R"({"keys": [{"time": 0, "value": 1e40}]})", "not a finite float"},
           Case{R"({"keys": [3]})", "key 0 is not an object"},
       }) {
    // Text that is accepted fails through ADD_FAILURE; an exception of another type is not caught
    // here and fails the test as well.
    try {
      Curve::FromJson(bad.text);
      ADD_FAILURE() << "accepted " << bad.text;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(bad.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
