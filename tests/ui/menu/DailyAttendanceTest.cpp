// The seven-day sign-in calendar as the menu builds it: today's card, make-up cards for missed days, the pets
// that each group of days unlocks with the progress labels, the make-up video, and the finished week.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/screens/signin/SignInScreen.h"
#include "engine/scene/Object.h"
#include "engine/system/KeyValueStore.h"
#include "engine/system/PhoneBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/sdk/SDK.h"
#include "support/EngineTest.h"
#include "ui/menu/DailyAttendance.h"
#include "ui/pets/PetKinds.h"

namespace borl {
namespace {

// A phone that takes every call, so a video waits for the answer the test gives.
class QuietPhone : public engine::PhoneSide {
 public:
  bool HasClass(std::string_view) override { return true; }
  engine::PhoneValue CallStatic(std::string_view, std::string_view, engine::PhoneArgs) override {
    return engine::PhoneActivity{};
  }
  engine::PhoneValue CallActivity(std::string_view, engine::PhoneArgs) override { return {}; }
};

class DailyAttendanceTest : public test::EngineTest {
 protected:
  // The phone is registered before the SDK is asked for, so that a video started by a make-up goes
  // to the quiet phone and waits.
  void SetUp() override {
    EngineTest::SetUp();
    runtime().Service<engine::PhoneBridge>().Register(std::make_shared<QuietPhone>());
    SDK::Instance();
  }
  engine::KeyValueStore& Store() { return runtime().Service<engine::KeyValueStore>(); }

  /// The calendar opened on day `today` (0 the first start's day).
  DailyAttendance& Open(int today) {
    // The day is stored before the screen is built and activated, since the cards are laid out
    // from it.
    Store().SetInt(DailyAttendance::kTodayKey, today);
    engine::Object& ui = engine::Object::Create("UI");
    ui.Add<engine::ui::Canvas>();
    DailyAttendance& menu = content::BuildSignInScreen(ui);
    menu.GetObject().SetActive(true);
    Step();
    return menu;
  }
  static bool MakeUp(DailyAttendance& m, int d) { return m.BuQian[static_cast<size_t>(d)]->ActiveSelf(); }
  static std::string CardText(DailyAttendance& m, int d) {
    auto& text = *m.QianDaoText[static_cast<size_t>(d)];
    // A hidden label counts as empty, so text left over in it cannot pass for a visible state.
    return text.GetObject().ActiveSelf() ? text.text : "";
  }
  static bool Enabled(DailyAttendance& m, int d) { return m.QiandaoButton[static_cast<size_t>(d)]->interactable; }
  // The id must belong to a real pet, as the lookup's result is dereferenced unchecked.
  bool Owns(int32_t id) { return PetKinds::Owned(*PetKinds::ById(id)); }
  static std::string Progress(DailyAttendance& m, int d) { return m.QianDaoJinDu[static_cast<size_t>(d)]->text; }
  static bool PetShown(DailyAttendance& m, int kind) {
    // The popup and the picture inside it are switched separately, and the pet is visible only
    // with both on.
    return m.GetPet->ActiveSelf() && m.GetPetKind[static_cast<size_t>(kind)]->ActiveSelf();
  }
};

TEST_F(DailyAttendanceTest, TheFirstDaySignsTheWolf) {
  DailyAttendance& m = Open(0);
  EXPECT_EQ(CardText(m, 0), DailyAttendance::kSignNow);
  EXPECT_TRUE(Enabled(m, 0));
  for (int d = 1; d < DailyAttendance::kDays; ++d) {
    EXPECT_FALSE(Enabled(m, d)) << d;  // days to come
    EXPECT_FALSE(MakeUp(m, d)) << d;
  }
  // The looks come in two runs of seven: entry d for a plain day and d + 7 for today. On day 0
  // that means entry 7 is on and entry 0 off.
  EXPECT_TRUE(m.DiJiTianTextColor[7]->ActiveSelf());  // today's look
  EXPECT_FALSE(m.DiJiTianTextColor[0]->ActiveSelf());

  m.OnBtnGetRewordClick(0);
  EXPECT_EQ(Store().GetInt("DiYiTian"), 1);
  EXPECT_EQ(Store().GetInt("is_unlock_pet4"), 1);
  // The request carries the number from the unlock key, here 4, and leaves the equipping to
  // whoever takes the request over.
  EXPECT_EQ(Store().GetInt(PetKinds::kRequestKey), 4);
  EXPECT_EQ(Store().GetInt("WolfLv"), 1);
  EXPECT_TRUE(PetShown(m, DailyAttendance::kEveryPetKind));
  EXPECT_TRUE(PetShown(m, 4));
  EXPECT_EQ(CardText(m, 0), DailyAttendance::kSigned);
  EXPECT_FALSE(Enabled(m, 0));
  EXPECT_TRUE(m.Complete[0]->ActiveSelf());
  Step();
  EXPECT_EQ(Progress(m, 0), "宠物\n狼（1/1）");
  m.GetPetClose();
  EXPECT_FALSE(m.GetPet->ActiveSelf());
  // The picture is switched off along with the popup, otherwise the next pet granted would appear
  // together with this one.
  EXPECT_FALSE(m.GetPetKind[4]->ActiveSelf());
}

TEST_F(DailyAttendanceTest, AMissedDayIsMadeUpAtOnceAndItsVideoOnlyCounts) {
  // Day 0 was signed on time and today is day 2, which leaves day 1 as the only missed day.
  Store().SetInt("DiYiTian", 1);
  DailyAttendance& m = Open(2);
  EXPECT_TRUE(MakeUp(m, 1));
  EXPECT_FALSE(MakeUp(m, 0));  // signed
  EXPECT_EQ(CardText(m, 2), DailyAttendance::kSignNow);
  Step();
  // The stored value is the day's index plus one, so day 1 gives 2 and an absent key, read as 0,
  // cannot be mistaken for day 0.
  EXPECT_EQ(Store().GetInt("BuQian[1]"), 2);  // still offered in later runs

  m.OnBtnGetRewordClick(1);
  EXPECT_EQ(Store().GetInt("DiErTianBuQian"), 2);
  // A make-up is recorded under its own key and the on-time key stays 0. IsSigned accepts either,
  // as the last check shows.
  EXPECT_EQ(Store().GetInt("DiErTian"), 0);
  EXPECT_TRUE(Owns(PetKinds::kWyvern));
  EXPECT_FALSE(MakeUp(m, 1));
  // The pet is already owned, but the video has not answered yet. Only a watched video moves this
  // counter.
  EXPECT_EQ(Store().GetInt("DailyAttendance_1"), 0);
  SDK::Instance().ADCallBackCS("1");  // the video watched to its end
  EXPECT_EQ(Store().GetInt("DailyAttendance_1"), 1);
  EXPECT_TRUE(DailyAttendance::IsSigned(1));
}

TEST_F(DailyAttendanceTest, AnUnwatchedMakeUpVideoStillSigns) {
  DailyAttendance& m = Open(3);
  m.OnBtnGetRewordClick(0);
  // The skipped video leaves the counter at 0 but does not take back the signature, which was
  // stored at the press.
  SDK::Instance().ADCallBackCS("0");
  EXPECT_TRUE(DailyAttendance::IsSigned(0));
  EXPECT_EQ(Store().GetInt("DailyAttendance_1"), 0);
}

TEST_F(DailyAttendanceTest, GroupsOfDaysUnlockTheirPetWhenWhole) {
  struct Sign {
    int cell;
    const char* progress;  // on every card of the group
    bool unlocked;
  };
  struct Case {
    int32_t pet;
    std::vector<int> cells;
    std::vector<Sign> steps;
  };
  // The cards are pressed out of order on purpose: a group unlocks by how many of its days are
  // signed, not by which came last. For Dave, day 3 gives 1/2 and day 2 then completes it.
  const Case cases[] = {
      {PetKinds::kDave, {2, 3}, {{3, "宠物\n小恐龙（1/2）", false}, {2, "宠物\n小恐龙（2/2）", true}}},
      {PetKinds::kGuardian,
       {4, 5, 6},
       {{6, "宠物\n守护者（1/3）", false}, {4, "宠物\n守护者（2/3）", false}, {5, "宠物\n守护者（3/3）", true}}},
  };
  for (const Case& c : cases) {
    Store().DeleteAll();
    // Opening on day 7 puts the whole week in the past, so every card is a make-up and can be
    // pressed in any order.
    DailyAttendance& m = Open(DailyAttendance::kDays);
    for (const Sign& s : c.steps) {
      m.OnBtnGetRewordClick(s.cell);
      EXPECT_EQ(Owns(c.pet), s.unlocked) << s.cell;
      EXPECT_EQ(m.GetPet->ActiveSelf(), s.unlocked) << s.cell;
      for (int cell : c.cells) {
        EXPECT_EQ(Progress(m, cell), s.progress) << cell;
        // Each card has a second progress label seven entries further on, so card 2 also owns
        // label 9. Both must show the same count.
        EXPECT_EQ(Progress(m, cell + DailyAttendance::kDays), s.progress) << cell;
      }
    }
    // The whole canvas goes, so that the next case starts without this calendar's objects beside
    // its own.
    m.GetObject().Root().DestroyImmediate();
  }
}

TEST_F(DailyAttendanceTest, AWeekOnEveryDayIsOfferedAndSigningItAllCompletes) {
  DailyAttendance& m = Open(DailyAttendance::kDays);
  for (int d = 0; d < DailyAttendance::kDays; ++d) {
    EXPECT_TRUE(MakeUp(m, d)) << d;
    EXPECT_TRUE(Enabled(m, d)) << d;
    // Today lies beyond the week, so no card may carry the text for signing today.
    EXPECT_NE(CardText(m, d), DailyAttendance::kSignNow) << d;
  }
  for (int d = DailyAttendance::kDays - 1; d >= 0; --d) {
    // Checked before each press: the flag must still be 0 with six days signed and turn 1 only
    // with the seventh.
    EXPECT_EQ(Store().GetInt(DailyAttendance::kCompleteKey), 0);
    m.OnBtnGetRewordClick(d);
  }
  EXPECT_EQ(Store().GetInt(DailyAttendance::kCompleteKey), 1);
  for (const PetKind& pet : PetKinds::All()) EXPECT_TRUE(PetKinds::Owned(pet)) << pet.name;
}

TEST_F(DailyAttendanceTest, SignedAndOfferedCardsKeepTheirStateInTheNextRun) {
  Store().SetInt("DiYiTianBuQian", 1);
  Store().SetInt("BuQian[3]", 4);  // offered in an earlier run
  // Today is day 1, so day 3 has not come yet. It is offered all the same, because the offer
  // stored by an earlier run outranks the day count.
  DailyAttendance& m = Open(1);
  EXPECT_EQ(CardText(m, 0), DailyAttendance::kSigned);
  EXPECT_FALSE(Enabled(m, 0));
  EXPECT_TRUE(MakeUp(m, 3));
  EXPECT_TRUE(Enabled(m, 3));
  m.OnBtnGetRewordClick(0);  // already signed: nothing more
  EXPECT_FALSE(m.GetPet->ActiveSelf());
}

}  // namespace
}  // namespace borl
