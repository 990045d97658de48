/*
 * Checks the surface-crossing rule by itself, then on live objects whose splash effect is replaced
 * by a counter. The fixture builds a World whose water object sits at the sea height, and the
 * objects are moved by hand while time advances.
 */
#include "presentation/audio/WaterSplash.h"

#include <gtest/gtest.h>

#include "engine/scene/Object.h"
#include "support/EngineTest.h"
#include "world/terrain/World.h"

namespace borl {
namespace {

constexpr float kSea = 6;

class WaterSplashTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    engine::Object& world = engine::Object::Create("World");
    engine::Object& water = engine::Object::Create("Water");
    water.transform().SetPosition(glm::vec3(0, kSea, 0));
    world.Add<World>().water = water;
  }
  /// An object at `at` that counts its splashes.
  WaterSplash& Thing(glm::vec3 at) {
    engine::Object& o = engine::Object::Create("Thing");
    o.transform().SetPosition(at);
    auto& splash = o.Add<WaterSplash>();
    splash.splashFx = [this](engine::Object& fx) {
      ++splashes;
      fx.SetName("Splash");
    };
    return splash;
  }
  int splashes = 0;
};

TEST_F(WaterSplashTest, CrossingTheSurfaceEitherWaySplashes) {
  struct Case {
    float from, to;
    bool crossed;
  };
  // A start exactly on the surface counts as above it: from 6 down to 2 crosses, from 6 up to 9
  // does not.
  for (const Case& c : {Case{10, 2, true}, Case{2, 10, true}, Case{kSea, 2, true}, Case{10, 7, false},
                        Case{2, 3, false}, Case{kSea, 9, false}}) {
    EXPECT_EQ(WaterSplash::Crossed(kSea, glm::vec3(0, c.from, 0), glm::vec3(0, c.to, 0)), c.crossed)
        << c.from << " to " << c.to;
  }
}

TEST_F(WaterSplashTest, OnlyAnObjectThatFallsInSplashesAndOnlyOnce) {
  // On dry land high above the sea: the first look compares with where it started, not with the origin.
  Thing(glm::vec3(40, 30, 40));
  // It starts 2 above the sea at 6, so the first half second must count nothing; the later move to
  // 3 is the one crossing.
  WaterSplash& dropped = Thing(glm::vec3(0, 8, 0));
  Advance(0.5f);
  EXPECT_EQ(splashes, 0);
  dropped.transform().SetPosition(glm::vec3(0, 3, 0));
  Advance(0.2f);
  EXPECT_EQ(splashes, 1) << "within a look of crossing";
  Advance(1);
  EXPECT_EQ(splashes, 1) << "staying under water does not splash again";
}

}  // namespace
}  // namespace borl
