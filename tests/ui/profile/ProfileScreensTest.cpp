// The profile screens in the real menu: the cuts of a name on the own card and on the profile panel, the first
// name of a nameless account, the head picker and the own card that follows its choice.
#include <gtest/gtest.h>

#include <algorithm>

#include <utf8.h>

#include "content/MenuSceneFixture.h"
#include "core/save/PlayerDataManager.h"
#include "engine/scene/Runtime.h"
#include "engine/system/KeyValueStore.h"
#include "online/names/RandomNames.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/UIMenuMyPlayerCard.h"
#include "ui/profile/UIMenuPlayerIconSetting.h"
#include "ui/profile/UIMenuPlayerInfo.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

// The limit counts UTF-16 units, so a Chinese character costs one and an emoji two. In the fourth
// case eight letters and the emoji make exactly ten, so only the z is dropped; in the fifth, five
// of the six emoji fill the ten units.
TEST(ProfileNameCut, TheOwnCardKeepsTenUtf16UnitsAndNeverHalfAPair) {
  const std::pair<const char*, const char*> cases[] = {
      {"abcdefghijkl", "abcdefghij"},
      {"一二三四五六七八九十百", "一二三四五六七八九十"},
      {"abcdefghi\U0001F600", "abcdefghi"},  // the emoji's two units would make eleven: it goes whole
      {"abcdefgh\U0001F600z", "abcdefgh\U0001F600"},
      {"\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600",
       "\U0001F600\U0001F600\U0001F600\U0001F600\U0001F600"},
      {"short", "short"},
  };
  for (auto [name, cut] : cases) {
    std::string result = UIMenuMyPlayerCard::CutUnits(name, UIMenuMyPlayerCard::kNameUnits);
    EXPECT_EQ(result, cut) << name;
    // A cut inside a multi-byte character would leave broken UTF-8, which this check reports apart
    // from a merely wrong length.
    EXPECT_TRUE(utf8::is_valid(result.begin(), result.end())) << name;
  }
}

class ProfileScreensTest : public MenuSceneTest {
 protected:
  // The account is filled in after the menu is loaded, so a test sees these values only on what is
  // opened or refreshed later.
  void SetUp() override {
    MenuSceneTest::SetUp();
    LoadMenu();
    auto& data = *PlayerDataManager::ins;
    data.roleData.AccountID = 10042;
    data.roleData.Name = "岛主";
    data.roleData.likesCount = 128;
    // Only the sizes of the two lists matter here, and they differ so that swapped fan and follow
    // counters would fail the test.
    data.friendFansData.resize(3);
    data.friendIdolsData.resize(2);
  }
  UIManager& hub() { return *UIManager::Instance(); }
  template <class T>
  T& Menu(MenuType type) {
    // The pointer is dereferenced unchecked: the type must name a screen the loaded menu holds,
    // and T must be that screen's class.
    return *hub().GetMenu<T>(type);
  }
  // A reference to the live account name, so a test can clear it and then read what a screen wrote
  // back.
  std::string& Name() { return PlayerDataManager::ins->roleData.Name; }
};

// The name field is locked until EditPlayerName, and OnNameInPutOver is what masks, cuts and
// stores the typed text. The result must land in both the account and the field.
TEST_F(ProfileScreensTest, TheOwnCardShowsTheProfileAndSavesAMaskedCutName) {
  MenuUI::ins->OnClickMyCard();
  Step();
  auto& card = Menu<UIMenuMyPlayerCard>(MenuType::MyPlayerCard);
  ASSERT_TRUE(hub().IsOverlayMenu(&card));
  EXPECT_EQ(card.myPlayerName->Value(), "岛主");
  EXPECT_EQ(card.myPlayerID->text, "用户ID：10042");
  EXPECT_EQ(card.myPlayerGetPraiseCount->text, "128");
  EXPECT_EQ(card.myPlayerFansCount->text, "3");
  EXPECT_EQ(card.myPlayerFollowCount->text, "2");
  EXPECT_TRUE(card.myPlayerName->readOnly);

  card.EditPlayerName();
  EXPECT_FALSE(card.myPlayerName->readOnly);
  // The two five-letter words turn into ten asterisks, which use up the whole limit, so xyz falls
  // away.
  const std::pair<const char*, const char*> names[] = {
      {"abcdefghijkl", "abcdefghij"}, {"idiotidiotxyz", "**********"},  // masked first: the cut counts the masks
  };
  for (auto [typed, kept] : names) {
    // The text is put in without raising the field's change event, which leaves the whole result
    // to the OnNameInPutOver call below.
    card.myPlayerName->SetTextWithoutNotify(typed);
    card.OnNameInPutOver();
    EXPECT_EQ(Name(), kept);
    EXPECT_EQ(card.myPlayerName->Value(), kept);
  }
  card.UIResponse_Quit();
  // Closing takes some time, so half a second passes before the hub is asked. The field must be
  // locked again by then, or the next opening would start in editing.
  Advance(0.5f);
  EXPECT_FALSE(hub().IsOverlayMenu(&card));
  EXPECT_TRUE(card.myPlayerName->readOnly);
}

// This panel measures width where the own card counts units: a Chinese character is two wide, a
// letter one, and the cut falls once the width reaches 12. Eleven letters and 中 come to 13 and are
// kept whole. In the last case the two masked characters shrink to two asterisks, leaving room for
// ten letters; cutting before masking would have left eight.
TEST_F(ProfileScreensTest, TheProfilePanelCutsByWidthAndMasksFirst) {
  auto& info = Menu<UIMenuPlayerInfo>(MenuType::PlayerInfo);
  hub().AddOverlayMenu(&info);
  Step();
  EXPECT_EQ(info.nameInput->Value(), "岛主");
  EXPECT_EQ(info.text_ID->text, "10042");
  const std::pair<const char*, const char*> names[] = {
      {"abcdefghijklm", "abcdefghijkl"},
      {"一二三四五六七八", "一二三四五六"},
      {"abcdefghijk中文", "abcdefghijk中"},  // the wide character that reaches 12 stays
      {"傻逼abcdefghijk", "**abcdefghij"},
  };
  for (auto [typed, kept] : names) {
    info.nameInput->SetText(typed);
    info.OnNameInPutOver(typed);
    EXPECT_EQ(Name(), kept);
    EXPECT_EQ(info.nameInput->Value(), kept);
  }
  // Read-only use, as for looking at a profile that must not be changed, locks the field and also
  // hides the name button; switching back must unlock the field on the same panel.
  info.SetTypeId(UIMenuPlayerInfo::kReadOnly);
  EXPECT_TRUE(info.nameInput->readOnly);
  EXPECT_FALSE(info.btnName->GetObject().ActiveSelf());
  info.SetTypeId(UIMenuPlayerInfo::kEditable);
  EXPECT_FALSE(info.nameInput->readOnly);
  info.OnClickRandName();
  const auto& table = RandomNames::RandomNameArray();
  // The drawn name is random, so the test can only ask that it comes from the table.
  EXPECT_NE(std::find(table.begin(), table.end(), Name()), table.end()) << Name();
}

// RoleInit decides whether to ask, so the name has to be cleared before each call that should
// bring up the panel. The name is already in the account while the panel is open, so closing it
// without typing still leaves a named account.
TEST_F(ProfileScreensTest, ANamelessAccountIsAskedForANameWhenItsDataArrives) {
  Name().clear();
  MenuUI::ins->RoleInit();
  Step();
  auto& info = Menu<UIMenuPlayerInfo>(MenuType::PlayerInfo);
  ASSERT_TRUE(hub().IsOverlayMenu(&info));
  const auto& table = RandomNames::RandomNameArray();
  EXPECT_NE(std::find(table.begin(), table.end(), Name()), table.end()) << "a nickname is kept at once: " << Name();
  EXPECT_EQ(info.nameInput->Value(), Name());
  info.UIResponse_Close();
  Step();

  // A stored name for a new account comes before a drawn one; a named account is not asked.
  engine::Runtime::Current().Service<engine::KeyValueStore>().SetString(UIMenuPlayerInfo::kNewPlayerNameKey, "老船长");
  // The first pass left a drawn name in the account; without clearing it RoleInit would not ask
  // again.
  Name().clear();
  MenuUI::ins->RoleInit();
  Step();
  EXPECT_EQ(Name(), "老船长");
  info.UIResponse_Close();
  Step();
  // The account now has a name and the panel was closed before, so an open panel here could only
  // come from this call.
  MenuUI::ins->RoleInit();
  Step();
  EXPECT_FALSE(hub().IsOverlayMenu(&info));
}

// Picker entries are shifted by one against the hub's heads: entry i shows heads[i + 1], so
// choosing entry 0 stores headIndex 1.
TEST_F(ProfileScreensTest, ThePickerOffersEveryHeadButTheFirstAndTheCardFollowsTheChoice) {
  MenuUI::ins->OnClickMyCard();
  Step();
  auto& card = Menu<UIMenuMyPlayerCard>(MenuType::MyPlayerCard);
  card.OnClickToShowPlayerIconSetting();
  Step();
  auto& picker = Menu<UIMenuPlayerIconSetting>(MenuType::PlayerIconSetting);
  ASSERT_TRUE(hub().IsOverlayMenu(&picker));
  const auto& heads = hub().heads;
  ASSERT_EQ(picker.playerIcons.size(), heads.size() - 1);
  for (size_t i = 0; i < picker.playerIcons.size(); ++i) {
    EXPECT_EQ(picker.playerIcons[i]->GetObject().Name(), "Head" + std::to_string(i));
    EXPECT_EQ(picker.playerIcons[i]->playerIcon->sprite.texture, heads[i + 1].texture) << i;
  }

  // The lock is set by hand, so the test does not depend on how a head gets locked. No selection
  // precedes it, so the OK button must stay hidden.
  picker.playerIcons[2]->isLocked = true;
  picker.OnClickToSelect(picker.playerIcons[2]->GetObject());
  EXPECT_FALSE(picker.okBtn->ActiveSelf()) << "a locked head cannot be chosen";
  picker.OnClickToSelect(picker.playerIcons[0]->GetObject());
  EXPECT_TRUE(picker.okBtn->ActiveSelf());
  EXPECT_TRUE(picker.playerIcons[0]->selectCircle->ActiveSelf());
  EXPECT_FALSE(picker.playerIcons[1]->selectCircle->ActiveSelf());
  picker.OnClickToChoisePlayerIcon();
  EXPECT_EQ(PlayerDataManager::ins->roleData.headIndex, 1);
  // The image is looked up once and read again after later changes, as the card swaps the sprite
  // on the same component.
  auto* headImage = card.myPlayerIcon->GetObject().Get<engine::ui::Image>();
  EXPECT_EQ(headImage->sprite.texture, heads[1].texture) << "the open card shows the new head";
  Advance(0.5f);
  EXPECT_FALSE(hub().IsOverlayMenu(&picker));
  EXPECT_TRUE(hub().IsOverlayMenu(&card));

  // An index that no head has, as a server may hold it, shows head 0.
  PlayerDataManager::ins->roleData.headIndex = 40;
  // The index was changed behind the card's back, so Init is called to make it read the account
  // again.
  card.Init();
  EXPECT_EQ(headImage->sprite.texture, heads[0].texture);
}

// Opening and closing the card go through the menu's buttons by name here, which also proves that
// they are wired to the handlers other tests call directly.
TEST_F(ProfileScreensTest, WithoutAServerTheMenusHeadOpensTheCardAndEveryProfileScreenCloses) {
  Step();
  EXPECT_TRUE(Shows("岛主")) << "the head button carries the name";
  Press("MyCard");
  auto& card = Menu<UIMenuMyPlayerCard>(MenuType::MyPlayerCard);
  ASSERT_TRUE(hub().IsOverlayMenu(&card));
  card.OnClickToShowPlayerIconSetting();
  Step();
  auto& picker = Menu<UIMenuPlayerIconSetting>(MenuType::PlayerIconSetting);
  // The back key must take away the picker alone; the card under it stays and needs its own Close.
  picker.OnBackKey();
  Advance(0.5f);
  EXPECT_FALSE(hub().IsOverlayMenu(&picker));
  Press("Close");
  Advance(0.5f);
  EXPECT_FALSE(hub().IsOverlayMenu(&card));
  EXPECT_EQ(hub().GetCurrentMenu(), nullptr);
}

}  // namespace
}  // namespace borl::test
