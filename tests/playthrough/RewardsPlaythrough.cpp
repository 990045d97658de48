// The real game's rewards over a week on a driven calendar: the sign-in calendar that the menu opens each new
// day, a missed day made up with a video, the four pets it grants; the pet screen equipping and feeding the
// last one; that pet following the player in a match and changing the stats, switched on the HUD; and the
// prize wheel, which stops on the prize it grants.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/screens/signin/SignInScreen.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Calendar.h"
#include "engine/scene/Object.h"
#include "engine/system/KeyValueStore.h"
#include "engine/ui/Driver.h"
#include "engine/ui/RectTransform.h"
#include "items/inventory/InventoryCell.h"
#include "items/inventory/InventoryUI.h"
#include "items/powerups/PowerupInventory.h"
#include "items/registry/InventoryItem.h"
#include "player/movement/PlayerMovement.h"
#include "support/MatchHands.h"
#include "support/Playthrough.h"
#include "ui/lottery/UILotteryItem.h"
#include "ui/lottery/UIMenuLottery.h"
#include "ui/menu/DailyAttendance.h"
#include "ui/pets/PetFollow.h"
#include "ui/pets/PetKinds.h"
#include "ui/pets/UIMenuPet.h"

namespace borl {
namespace {

using test::MatchHands;
using test::Playthrough;
using test::PlaythroughOptions;

constexpr int kChina = 8 * 60;
constexpr int64_t kDay = 24LL * 3600 * 1000;
constexpr const char* kSignNow = "立即签到";
constexpr const char* kGotPet = "获得新宠物！";
constexpr const char* kMakeUp = "补签";
constexpr float kFoodSeconds = 600;

int64_t Morning(int day) {
  engine::DateTime t;
  t.year = 2026;
  t.month = 3;
  t.day = day;
  t.hour = 9;
  return engine::Calendar::FromLocal(t);
}

/// The calendar reads a fixed time zone and the mornings the test sets, and goes back to the system's after.
struct DrivenCalendar {
  DrivenCalendar() { engine::Calendar::SetUtcOffset(kChina); }
  ~DrivenCalendar() { engine::Calendar::UseSystem(); }
};

/// The game started on the morning of March `day` on the data folder `data`, up to its menu.
std::unique_ptr<Playthrough> StartOn(int day, const test::TempDir& data) {
  engine::Calendar::Set(Morning(day));
  PlaythroughOptions options;
  options.dataDir = data.path();
  auto play = std::make_unique<Playthrough>(options);
  EXPECT_TRUE(play->PlayUntil([&] { return play->runtime().SceneName() == "Menu"; }, MatchHands::kToTheMenu));
  play->Play(0.5f);
  return play;
}

engine::KeyValueStore& Store(Playthrough& play) {
  return play.runtime().Service<engine::KeyValueStore>();
}

/// Signs today's card and sees the pet it grants, if any, then closes the calendar.
void SignToday(Playthrough& play, bool grantsPet) {
  ASSERT_TRUE(play.Shows(kSignNow));
  play.Click(kSignNow);
  EXPECT_EQ(play.Shows(kGotPet), grantsPet);
  if (grantsPet) play.Click("知道了");
  play.Click(content::kSignInCloseName);
}

int Owned() {
  int owned = 0;
  for (const PetKind& pet : PetKinds::All()) owned += PetKinds::Owned(pet) ? 1 : 0;
  return owned;
}

/// A finger on the control that shows `textOrName`: the HUD's buttons take touches while the mouse looks
/// around.
void TapOn(Playthrough& play, std::string_view textOrName) {
  engine::ui::Driver::Tap(engine::ui::Driver::Find(textOrName));
  play.Play(Playthrough::kFrame * 3);
}

/// The centre of an interface object in canvas units.
glm::vec2 Centre(engine::Object& o) {
  auto corners = engine::ui::RectTransform::Of(o).CanvasCorners();
  return (corners[0] + corners[2]) * 0.5f;
}

/// Everything the bag holds of the item named `name`.
int InBag(const std::string& name) {
  int amount = 0;
  for (auto& cell : InventoryUI::Instance->cells) {
    if (cell && cell->currentItem && cell->currentItem->name == name) amount += cell->currentItem->amount;
  }
  return amount;
}

// A week of sign-in grants the pets, the last one follows in a match, and the wheel pays what it shows.
TEST(Playthrough, Rewards) {
  DrivenCalendar calendar;
  test::TempDir data;
  {  // Day 1: the calendar opens by itself; the first card grants the Wolf.
    auto play = StartOn(1, data);
    SignToday(*play, true);
    EXPECT_TRUE(PetKinds::Owned(*PetKinds::ById(PetKinds::kWolf)));
  }
  {  // Day 3, the second missed: today's card, then the second made up with a video.
    auto play = StartOn(3, data);
    ASSERT_TRUE(play->Shows(kMakeUp));
    play->Click(kSignNow);
    EXPECT_TRUE(play->Shows("宠物\n小恐龙（1/2）"));
    play->Click(kMakeUp);
    ASSERT_TRUE(play->PlayUntil([&] { return play->Shows(MatchHands::kVideoAd); }, 2));
    play->Click(MatchHands::kVideoWatched);
    EXPECT_EQ(Store(*play).GetInt("DailyAttendance_1"), 1);
    EXPECT_EQ(Store(*play).GetInt("DiErTianBuQian"), 2);
    EXPECT_TRUE(play->Shows(kGotPet));  // the Wyvern
    play->Click("知道了");
    play->Click(content::kSignInCloseName);
    EXPECT_EQ(Owned(), 2);
  }
  for (int day = 4; day <= 6; ++day) {
    auto play = StartOn(day, data);
    SignToday(*play, day == 4);  // the fourth completes the Dave
    EXPECT_EQ(Owned(), 3);
  }

  // Day 7 completes the Guardian; its panel leads to the pet screen, which opens on it.
  auto play = StartOn(7, data);
  MatchHands hands(*play);
  ASSERT_TRUE(play->Shows(kSignNow));
  play->Click(kSignNow);
  ASSERT_TRUE(play->Shows(kGotPet));
  EXPECT_EQ(Store(*play).GetInt(DailyAttendance::kCompleteKey), 1);
  play->Click("去看看");
  EXPECT_EQ(Owned(), 4);
  EXPECT_TRUE(play->Shows("守护者      LV.1"));
  play->Click(UIMenuPet::kEquip);
  EXPECT_EQ(PetKinds::Selected(), PetKinds::kGuardian);

  // Ten minutes in the menu bring one pet food, which feeds the Guardian.
  for (float t = 0; t < kFoodSeconds + 5; t += 0.25f) play->game().Frame(0.25f);
  ASSERT_EQ(Store(*play).GetInt(PetKinds::kFoodKey), 1);
  play->Click("喂养");
  EXPECT_EQ(Store(*play).GetInt("GuardianLv"), 2);
  EXPECT_EQ(Store(*play).GetInt(PetKinds::kFoodKey), 0);
  play->Click("Close");

  // In a match the Guardian follows the player and its bonuses are in force.
  ASSERT_TRUE(hands.StartSurvivalFromTheMenu());
  hands.SendHostileMobsAway();
  PetFollow& follow = *MatchHands::Body().GetObject().Get<PetFollow>();
  ASSERT_TRUE(follow.PetInstance);
  EXPECT_NE(follow.PetInstance->Find("Model"), nullptr);
  float guardianCrit = PowerupInventory::Instance->GetCritChance();
  // Left 30 m behind a player who stands still, it runs after the player and stops once close.
  auto gap = [&] {
    return glm::distance(follow.PetInstance->transform().Position(), MatchHands::Body().transform().Position());
  };
  follow.PetInstance->transform().SetPosition(MatchHands::Body().transform().Position() + glm::vec3(30, 0, 0));
  play->Play(0.2f);
  EXPECT_TRUE(follow.anim->GetBool("Run"));
  EXPECT_LT(gap(), 30.0f);
  play->Play(3);
  EXPECT_LT(gap(), PetFollow::kCatchUpDistance);
  EXPECT_FALSE(follow.anim->GetBool("Run"));

  // The HUD's switch steps to the next owned pet: the Wyvern follows, and the Guardian's critical bonus is gone.
  TapOn(*play, "切换");
  EXPECT_EQ(PetKinds::Selected(), PetKinds::kWyvern);
  EXPECT_NEAR(guardianCrit - PowerupInventory::Instance->GetCritChance(), 0.04f, 1e-4f);
  ASSERT_TRUE(follow.PetInstance);

  // The wheel: one video, then the draw; it turns on real time while the match stands still.
  TapOn(*play, "Lottery");
  ASSERT_TRUE(play->Shows("幸运转盘"));
  play->Click("Draw");
  ASSERT_TRUE(play->PlayUntil([&] { return play->Shows(MatchHands::kVideoAd); }, 2));
  play->Click(MatchHands::kVideoWatched);
  ASSERT_TRUE(play->Shows("立即\n抽奖"));
  play->Click("Draw");
  play->Play(UIMenuLottery::kSpinSeconds + 1);

  // The cell under the pointer is the one that paid.
  auto& wheel = *play->runtime().FindFirst<UIMenuLottery>(true);
  ASSERT_FALSE(wheel.isStart);
  glm::vec2 pointer = Centre(*play->runtime().Find("Pointer"));
  UILotteryItem* under = nullptr;
  float nearest = 1e9f;
  for (auto& cell : wheel.items) {
    float d = glm::distance(Centre(cell->GetObject()), pointer);
    if (d < nearest) {
      nearest = d;
      under = cell.TryGet();
    }
  }
  ASSERT_NE(under, nullptr);
  EXPECT_EQ(under, wheel.items[static_cast<size_t>(wheel.curSelect)].TryGet());
  std::string congratulation = "恭喜获得" + under->ShowName() + " x" + std::to_string(under->Num) + "！";
  EXPECT_TRUE(play->Shows(congratulation)) << congratulation;
  if (!under->IsPowerup()) {
    EXPECT_GE(InBag(under->Name), under->Num);
  }
}

}  // namespace
}  // namespace borl
