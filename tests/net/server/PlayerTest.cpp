/*
 * Checks a player record by itself, with no lobby or connection: its starting values, how damage
 * and death move the hit points, and which armour slots accept a write.
 */
#include "net/server/Player.h"

#include <gtest/gtest.h>

namespace borl {
namespace {

TEST(Player, ANewRecordIsAliveUnarmouredAndWithoutStatistics) {
  Player p(3, "ann", glm::vec4(1), 42);
  EXPECT_EQ(p.currentHp, 100);
  EXPECT_EQ(p.armor, (std::array<int32_t, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(p.totalArmor, 0);
  ASSERT_EQ(p.stats.size(), 9u);
  for (auto name : Player::allStats) EXPECT_EQ(p.stats.at(std::string(name)), 0) << name;
  EXPECT_EQ(p.color, glm::vec4(0));  // the colour given is not kept
  EXPECT_EQ(p.steamId, 42u);
  EXPECT_FALSE(p.bagList);  // a relay record has no bag before its first saved-game answer
  EXPECT_TRUE(Player(1, "lan", glm::vec4(1)).bagList);
}

TEST(Player, DamageStopsAtZeroAndDeathEmptiesTheHitPoints) {
  Player p(0, "a", glm::vec4(0));
  p.currentHp = 20;
  // 20 - 30 would be -10; the result is held at 0.
  EXPECT_EQ(p.Damage(30), 0);
  p.currentHp = 50;
  p.Died();
  EXPECT_EQ(p.currentHp, 0);
  EXPECT_TRUE(p.dead);
}

TEST(Player, ArmourGoesInItsSlotAndASlotOutsideTheFourChangesNothing) {
  Player p(0, "a", glm::vec4(0));
  p.UpdateArmor(2, 17);
  p.UpdateArmor(4, 9);
  p.UpdateArmor(-1, 9);
  EXPECT_EQ(p.armor, (std::array<int32_t, 4>{-1, -1, 17, -1}));
  // -1 is the value a new record starts with, so writing it empties the slot again.
  p.UpdateArmor(2, -1);
  EXPECT_EQ(p.armor[2], -1);
}

}  // namespace
}  // namespace borl
