// The achievement page opened from the main menu's shortcut, as a player opens it: with the desktop client's
// statistics it lists the achievements a page at a time, and without the client it is empty and says so.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include <glm/vec3.hpp>

#include "content/MenuSceneFixture.h"
#include "content/achievements/StandInUserStats.h"
#include "core/achievements/AchievementManager.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "ui/achievements/AchievementDisplay.h"
#include "ui/achievements/AchievementPrefab.h"

namespace borl::test {
namespace {

using content::StandInUserStats;

class AchievementPageTest : public MenuSceneTest {
 protected:
  void TearDown() override {
    // The statistics are static and the base fixture's reset does not cover them. Left in place,
    // they would reach the next test, and the one without the client relies on finding none.
    AchievementManager::stats.reset();
    MenuSceneTest::TearDown();
  }
  /// The entries on the page now, as their titles.
  std::vector<std::string> Entries() const {
    std::vector<std::string> titles;
    for (auto* entry : engine::Runtime::Current().FindAll<AchievementPrefab>()) {
      // The search can also return entries that are inactive or waiting to be destroyed; counting
      // those would mix the page just left with the one on show.
      if (entry->GetObject().ActiveInHierarchy() && !entry->GetObject().IsDestroying())
        titles.push_back(entry->title->text);
    }
    return titles;
  }
};

TEST_F(AchievementPageTest, WithTheClientThePagesListItsAchievements) {
  auto stats = std::make_shared<StandInUserStats>();
  stats->SetStat("Kills", 1);
  // Set before the menu loads, so the statistics are already there when its objects start.
  AchievementManager::stats = stats;
  LoadMenu();
  Press("成就");
  Step(20);
  const auto& all = StandInUserStats::Definitions();
  ASSERT_GT(all.size(), 8u);
  std::vector<std::string> first, second;
  // A page holds eight entries: indices 0 to 7 belong to the first and the rest to the second. The
  // label "1 / 2" therefore holds only for 9 to 16 definitions; with 9, the second page would show
  // index 8 alone.
  for (size_t i = 0; i < all.size(); ++i) (i < 8 ? first : second).push_back(all[i].name);
  EXPECT_EQ(Entries(), first);
  EXPECT_TRUE(Shows(all[0].description));
  EXPECT_TRUE(Shows("1 / 2"));
  EXPECT_FALSE(Shows("暂无成就"));
  auto* display = engine::Runtime::Current().FindFirst<AchievementDisplay>();
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->previousButton->interactable) << "nothing before the first page";
  EXPECT_TRUE(display->nextButton->interactable);

  // The first achievement is unlocked: its icon is in colour, a locked one is grey.
  EXPECT_TRUE(display->achievements[0].achieved);
  EXPECT_FALSE(display->achievements[1].achieved);
  auto entries = engine::Runtime::Current().FindAll<AchievementPrefab>();
  ASSERT_GE(entries.size(), 2u);
  auto pixel = [](AchievementPrefab& entry) {
    const auto& texture = entry.img->sprite.texture;
    EXPECT_EQ(texture->Width(), StandInUserStats::kIconSize) << "the client's own icon";
    // Byte offset of the pixel at row 48, column 32, with four bytes to a pixel; the three bytes
    // read from there are red, green and blue. The icon must be more than 32 pixels wide and 48
    // high for the offset to stay inside it.
    size_t at = (static_cast<size_t>(48) * StandInUserStats::kIconSize + 32) * 4;
    return glm::ivec3(texture->Pixels()[at], texture->Pixels()[at + 1], texture->Pixels()[at + 2]);
  };
  glm::ivec3 unlocked = pixel(*entries[0]);
  glm::ivec3 locked = pixel(*entries[1]);
  EXPECT_GT(unlocked.r - unlocked.g, 60) << "the first medal is red";
  // Grey has nearly equal channels, so red and blue may differ by less than 30, while the coloured
  // medal needs red more than 60 above green.
  EXPECT_LT(std::abs(locked.r - locked.b), 30) << "a locked medal is grey";

  Press("下一页");
  Step();
  EXPECT_EQ(Entries(), second);
  EXPECT_TRUE(Shows("2 / 2"));
  EXPECT_FALSE(display->nextButton->interactable) << "nothing past the last page";
  EXPECT_TRUE(display->previousButton->interactable);
  // The button is no longer interactable but is still found by its text, so this click has to
  // leave the page as it is.
  Press("下一页");
  Step();
  EXPECT_EQ(Entries(), second) << "the last page stays";
  Press("上一页");
  Step();
  EXPECT_EQ(Entries(), first);
  Press("上一页");
  Step();
  // The page index counts from 0 although the label counts from 1; going back from the first page
  // must not take it to -1.
  EXPECT_EQ(display->currentPage, 0);
  EXPECT_EQ(Entries(), first);
}

TEST_F(AchievementPageTest, WithoutTheClientThePageIsEmpty) {
  LoadMenu();
  Press("成就");
  Step(20);
  EXPECT_TRUE(Entries().empty());
  EXPECT_TRUE(Shows("暂无成就"));
  auto* display = engine::Runtime::Current().FindFirst<AchievementDisplay>();
  ASSERT_NE(display, nullptr);
  EXPECT_FALSE(display->previousButton->interactable);
  EXPECT_FALSE(display->nextButton->interactable);
  // With no entries there is no page to move to, so even a click on the disabled button must leave
  // the list empty.
  Press("下一页");
  Step();
  EXPECT_TRUE(Entries().empty());
}

}  // namespace
}  // namespace borl::test
