// The HUD's timed status boosts: charges kept in the store, one spent per use, a boost that runs on game time
// and stands still while the match is paused, and the label and gauge that show it.
#include <gtest/gtest.h>

#include "engine/scene/Runtime.h"
#include "engine/scene/Time.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "player/PlayerFixture.h"
#include "player/panel/UIStatusItem.h"

namespace borl {
namespace {

// Runs single boost buttons against the key-value store and game time, without the rest of the
// HUD. A button is built with its index, name, label and gauge, Init then reads its charges from
// the store, and Use spends one and starts the countdown that drains the gauge. Tests that touch
// hunger or invincibility spawn a player first.
class StatusItemTest : public test::PlayerFixture {
 protected:
  // The index picks the store key, so index 3 reads "statusItems3". Everything is filled in before
  // the caller runs Init, which already writes the label.
  UIStatusItem& Item(int index, const char* name) {
    auto& o = engine::Object::Create(name);
    auto& item = o.Add<UIStatusItem>();
    item.Index = index;
    item.Name = name;
    item.text = o.AddChild("Label").Add<engine::ui::Text>();
    item.fillImage = o.AddChild("Gauge").Add<engine::ui::Image>();
    return item;
  }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }
};

TEST_F(StatusItemTest, AUseSpendsOneChargeAndABoostThatRunsSpendsNone) {
  // Must come before Init, which takes the count from the store.
  Store().SetInt("statusItems3", 2);
  UIStatusItem& speed = Item(3, "速度");
  speed.Init();
  EXPECT_EQ(speed.text->text, "速度\nx2");
  EXPECT_TRUE(speed.Use());
  EXPECT_TRUE(speed.GetStatus());
  EXPECT_FLOAT_EQ(speed.fillImage->fillAmount, 1);
  Advance(30);
  EXPECT_TRUE(speed.Use()) << "still running";
  EXPECT_EQ(speed.Num, 1);
  EXPECT_EQ(Store().GetInt("statusItems3"), 1);
  // Thirty seconds have emptied half the gauge, so the boost lasts about sixty. The second Use
  // neither spent a charge nor refilled it.
  EXPECT_NEAR(speed.fillImage->fillAmount, 0.5f, 0.02f);
  EXPECT_EQ(speed.text->text, "速度\nx1");

  engine::Time::SetScale(0);
  // Sixty seconds would outlast the thirty that remain, so the boost survives only because its
  // clock follows the time scale.
  Advance(60);
  EXPECT_TRUE(speed.GetStatus()) << "a paused match holds the boost";
  engine::Time::SetScale(1);
  Advance(31);
  EXPECT_FALSE(speed.GetStatus());
  EXPECT_FLOAT_EQ(speed.curTime, 0);
  EXPECT_FLOAT_EQ(speed.fillImage->fillAmount, 0);
}

TEST_F(StatusItemTest, WithoutChargesOrWhileStarvingNothingIsSpent) {
  Spawn();
  UIStatusItem& jump = Item(1, "跳跃");
  jump.Init();
  EXPECT_FALSE(jump.Use()) << "no charge: the HUD offers a video";
  // The argument is not the number of charges: passing 0 takes Num from 0 to 3.
  jump.AddNum(0);
  EXPECT_EQ(jump.Num, 3);
  status->hunger = 0;
  // True here does not mean that a boost began. While starving, the press is accepted but no
  // charge goes and nothing runs, so only GetStatus tells.
  EXPECT_TRUE(jump.Use());
  EXPECT_EQ(jump.Num, 3);
  EXPECT_FALSE(jump.GetStatus());
}

TEST_F(StatusItemTest, TheInvincibilityBoostMakesThePlayerInvincibleForItsTime) {
  Spawn();
  UIStatusItem& shield = Item(0, "无敌");
  shield.Init();
  shield.AddNum(1);
  ASSERT_TRUE(shield.Use());
  EXPECT_TRUE(status->invincible);
  Advance(shield.CountTime + 0.5f);
  EXPECT_FALSE(status->invincible);
}

}  // namespace
}  // namespace borl
