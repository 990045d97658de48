// The frame-rate text: its refresh interval, its average, its colour thresholds and a paused game.
#include "ui/debug/Fps.h"

#include <cmath>
#include <string>

#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace borl {
namespace {

// Builds one object that holds a text and the frame-rate piece, and wires the text in before the
// first frame runs, because a piece that reaches its first step without a text turns itself off.
// The tests then drive time with Step and Advance and read the outcome from the text. The time
// scale and the sample list are shared by the whole process, so whatever changes them has to put
// them back.
class FpsTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    auto& object = engine::Object::Create("Fps");
    text = &object.Add<engine::ui::Text>();
    fps = &object.Add<Fps>();
    fps->fpsText = text;
  }
  void TearDown() override {
    engine::Time::SetScale(1);
    EngineTest::TearDown();
  }

  engine::ui::Text* text = nullptr;
  Fps* fps = nullptr;
};

TEST_F(FpsTest, ShowsTheIntervalsAverageColouredByItsThresholds) {
  struct Case {
    float rate;
    const char* shown;
    engine::ui::Color colour;
  };
  const Case cases[] = {
      {45, "45.00", fps->Okay}, {29.9f, "29.90", fps->Bad}, {60, "60.00", fps->Good}, {30, "30.00", fps->Okay}};
  for (const auto& c : cases) {
    // With a refresh every half second, the first half lets an interval begun at the previous rate
    // run out, and the second gives an interval made of this rate alone.
    Advance(0.5f + 0.5f, 1.0f / c.rate);  // one whole interval of this rate
    EXPECT_EQ(text->text, c.shown) << c.rate;
    EXPECT_EQ(text->color, c.colour) << c.rate;
  }
}

TEST_F(FpsTest, RefreshesTwiceASecondWithTheDefaultInterval) {
  int changes = 0;
  std::string last = text->text;
  for (int i = 0; i < 120; ++i) {
    Step(1, 1.0f / (40.0f + static_cast<float>(i % 7)));  // an uneven rate, so every refresh reads differently
    if (text->text != last) ++changes;
    last = text->text;
  }
  // 120 frames of about 43 fps is a little under 3 s.
  EXPECT_GE(changes, 5);
  // About 2.8 s holds five whole half-second intervals; the sixth change leaves room for one early
  // refresh.
  EXPECT_LE(changes, 6);
}

// At scale 0 a frame's scaled time is 0, and a rate divided by it would put an infinity into the
// sum that no later frame could take out again.
TEST_F(FpsTest, APausedGameAddsNoFrames) {
  Step(1, 1.0f / 50);
  const int32_t counted = fps->frames;
  engine::Time::SetScale(0);
  Step(20, 1.0f / 50);
  EXPECT_EQ(fps->frames, counted);
  EXPECT_TRUE(std::isfinite(fps->accum));
  engine::Time::SetScale(1);
  Advance(1, 1.0f / 50);
  EXPECT_EQ(text->text, "50.00");
}

TEST_F(FpsTest, WithoutATextItLogsAndTurnsItselfOff) {
  auto& bare = engine::Object::Create("Bare").Add<Fps>();
  Step();
  EXPECT_TRUE(Logged("FramesPerSecond needs a GUIText component!"));
  EXPECT_FALSE(bare.Enabled());
}

// The average is a whole number: 30 + 31 + 33 = 94, and 94 / 3 is cut to 31. The list is static,
// so it is emptied at the end for the next test.
TEST_F(FpsTest, TheAverageOfAnEmptySampleListIsZero) {
  Fps::FpsList.clear();
  EXPECT_EQ(Fps::GetFpsAVG(), 0);
  Fps::FpsList = {30, 31, 33};
  EXPECT_EQ(Fps::GetFpsAVG(), 31);
  Fps::FpsList.clear();
}

}  // namespace
}  // namespace borl
