/*
 * Lets a test read and work the social screens through the same widgets that a player sees. Handle
 * maps a command to a method; the readers look a screen up in the hub, refuse with "fail" when it
 * is not open, and flatten its shown cells into one line with "|", ";" and "," as separators. The
 * file-local helpers turn empty references into empty text or -1, so a missing cell does not shift
 * the fields after it. Tap is the one command that waits, through until_; Tap and ClickHead then
 * play a few frames before they answer.
 */
#include "peer/SocialCommands.h"

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/chat/EmojiText.h"
#include "ui/chat/UIChatListItem.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/friend/UIFriendListItem.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/Heads.h"
#include "ui/profile/UIMenuMyPlayerCard.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/rank/UIMenuRank.h"
#include "ui/rank/UIRankItem.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

/// The index of the head that `image` shows; -1 when it shows none of them.
int HeadShown(const engine::ui::Image* image) {
  // Texture and rectangle must both match, so heads cut from one shared texture are still told
  // apart. If two heads are the same picture, the lower index is given.
  if (image == nullptr) return -1;
  for (int i = 0; i < Heads::Count(); ++i) {
    const engine::ui::Sprite* head = Heads::Of(i);
    if (head != nullptr && head->texture == image->sprite.texture && head->rect == image->sprite.rect) return i;
  }
  return -1;
}

std::string TextOf(const engine::Ref<engine::ui::Text>& text) {
  const engine::ui::Text* shown = text.TryGet();
  return shown != nullptr ? shown->text : std::string();
}

/// What a row's place cell shows: the number, or "medal<n>" for the medal of place n.
std::string PlaceShown(const engine::Ref<engine::ui::Text>& rank, const engine::Ref<engine::ui::Image>& medal,
                       const std::vector<engine::ui::Sprite>& medals) {
  const engine::ui::Image* picture = medal.TryGet();
  // An active medal wins over the number. The list counts from 0 and places from 1, so a match
  // with medals[0] gives "medal1"; a picture outside the list gives "medal?", which keeps it
  // distinct from a row without a medal.
  if (picture != nullptr && picture->GetObject().ActiveSelf()) {
    for (size_t i = 0; i < medals.size(); ++i) {
      if (medals[i].texture == picture->sprite.texture && medals[i].rect == picture->sprite.rect)
        return fmt::format("medal{}", i + 1);
    }
    return "medal?";
  }
  // A hidden number is not reported, even though its text may still be set; the place is then
  // empty.
  const engine::ui::Text* number = rank.TryGet();
  return number != nullptr && number->GetObject().ActiveSelf() ? number->text : std::string();
}

/// The shown texts of a party row's member slots, joined by ",".
std::string Slots(const std::vector<engine::Ref<engine::ui::Text>>& texts) {
  std::string joined;
  for (const auto& ref : texts) {
    const engine::ui::Text* text = ref.TryGet();
    // Hidden slots are left out altogether, with no empty field for them: slots "Ann", a hidden
    // one and "Bob" give "Ann,Bob".
    if (text == nullptr || !text->GetObject().ActiveInHierarchy()) continue;
    joined += (joined.empty() ? "" : ",") + text->text;
  }
  return joined;
}

// The menu of that type, or null when there is no hub or the hub holds no such menu. A menu that
// is found may still be closed, so callers test separately whether it shows.
template <class T>
T* Screen(MenuType type) {
  auto hub = UIManager::Instance();
  if (!hub || hub->menus.count(type) == 0) return nullptr;
  return hub->GetMenu<T>(type);
}

}  // namespace

// A command that is not known here gives nullopt, which is different from a known command that
// answers "fail ...".
std::optional<std::string> SocialCommands::Handle(const std::string& command, const std::string& rest) {
  if (command == "tap") return Tap(rest);
  if (command == "type") {
    play_.Type(rest);
    return "ok";
  }
  if (command == "my-head") {
    MenuUI* menu = MenuUI::ins.TryGet();
    if (menu == nullptr) return "fail no menu";
    return fmt::format("ok {}", HeadShown(menu->myHead.TryGet()));
  }
  if (command == "my-name") {
    MenuUI* menu = MenuUI::ins.TryGet();
    if (menu == nullptr) return "fail no menu";
    return "ok " + TextOf(menu->myName);
  }
  if (command == "card-head") {
    auto* card = Screen<UIMenuOtherPlayerCard>(MenuType::OtherPlayerCard);
    if (card == nullptr || !card->GetObject().ActiveInHierarchy()) return "fail no card of another player open";
    return fmt::format("ok {}", HeadShown(card->otherPlayerIcon.TryGet()));
  }
  if (command == "click-head") return ClickHead();
  if (command == "row") return Row(rest);
  if (command == "chat") return Chat();
  if (command == "bubbles") return Bubbles();
  if (command == "rank") return Rank();
  return std::nullopt;
}

std::string SocialCommands::Row(const std::string& text) const {
  auto* screen = Screen<UIMenuFriend>(MenuType::Friend);
  if (screen == nullptr || !screen->GetObject().ActiveInHierarchy()) return "fail the friend screen is not open";
  for (const auto& ref : screen->itemList) {
    UIFriendListItem* row = ref.TryGet();
    if (row == nullptr || !row->GetObject().ActiveInHierarchy()) continue;
    std::string name = TextOf(row->playerName);
    std::string id = TextOf(row->playerId);
    // The id cell carries the prefix "ID:", so the argument 42 matches a cell "ID:42" as well as a
    // player named 42. The first shown row that fits is the answer, even if a later one fits too.
    if (name != text && id != "ID:" + text) continue;
    UISelectText* state = row->online.TryGet();
    UISelectButton* action = row->btn.TryGet();
    // There are always six fields: a row without a state or action widget leaves that field empty,
    // and an unknown head reads -1.
    return fmt::format("ok {}|{}|{}|{}|{}|{}", name, id, TextOf(row->score),
                       state != nullptr ? TextOf(state->text) : std::string(),
                       action != nullptr ? TextOf(action->text) : std::string(), HeadShown(row->icon.TryGet()));
  }
  return "fail no row shows " + text;
}

std::string SocialCommands::Chat() {
  auto* chat = Screen<UIMenuChat>(MenuType::Chat);
  if (chat == nullptr || !chat->GetObject().ActiveInHierarchy()) return "fail the chat is not open";
  const engine::ui::Text* count = chat->chatCount.TryGet();
  // The badge's own state: the compact bar that carries it is hidden while the full view shows.
  const engine::Object* mark = count != nullptr ? count->GetObject().Parent() : nullptr;
  std::string badge = mark != nullptr && mark->ActiveSelf() ? count->text : "-";
  std::string marks;
  // Each tab gives one digit and a missing mark counts as "0", so the position in the string still
  // tells the tab: "010" is an unread mark on the second tab only.
  for (const auto& mark : chat->redPoints) marks += mark && mark->ActiveSelf() ? "1" : "0";
  const engine::ui::Button* send = chat->ChatButton.TryGet();
  // A send button that is missing is reported like one that cannot be pressed, with the "!" behind
  // the label.
  std::string label = TextOf(chat->ChatButtonText) + (send != nullptr && send->interactable ? "" : "!");
  return fmt::format("ok {}|{}|{}|{}", badge, marks, label, chat->FullViewShown() ? "full" : "bar");
}

std::string SocialCommands::Bubbles() {
  auto* chat = Screen<UIMenuChat>(MenuType::Chat);
  if (chat == nullptr || !chat->FullViewShown() || !chat->parentList) return "fail the chat's full view is not open";
  std::string shown;
  engine::Object& list = chat->parentList->GetObject();
  for (size_t i = 0; i < list.ChildCount(); ++i) {
    engine::Object& row = list.Child(i);
    // Inactive children and children without a UIChatListItem are passed over, so the answer holds
    // bubbles only, in the list's child order.
    auto* bubble = row.ActiveSelf() ? row.Get<UIChatListItem>() : nullptr;
    if (bubble == nullptr) continue;
    std::string pictures;
    const EmojiText* text = bubble->msg.TryGet();
    if (text != nullptr) {
      for (const EmojiText::Placed& picture : text->Pictures())
        pictures += (pictures.empty() ? "" : ",") + picture.info.picture;
    }
    // A bubble from Ann with the message "hi" and no pictures reads "Ann:hi:". The message is the
    // one the text widget keeps, and the pictures are listed apart from it. With no bubble shown
    // the answer is "ok " and nothing more.
    shown += fmt::format("{}{}:{}:{}", shown.empty() ? "" : ";", TextOf(bubble->playerName),
                         text != nullptr ? text->Message() : std::string(), pictures);
  }
  return "ok " + shown;
}

std::string SocialCommands::Rank() {
  auto* board = Screen<UIMenuRank>(MenuType::Rank);
  if (board == nullptr || !board->GetObject().ActiveInHierarchy()) return "fail the leaderboard is not open";
  std::string shown;
  auto add = [&shown](const std::string& row) { shown += (shown.empty() ? "" : ";") + row; };
  // The two tabs have separate item lists and row types: a solo row has one text per cell, while a
  // party row has a list of member texts that Slots joins.
  if (board->curSelectIndex == UIMenuRank::kSoloTab) {
    for (const auto& ref : board->itemList) {
      const UIRankItem* row = ref.TryGet();
      if (row == nullptr || !row->GetObject().ActiveSelf()) continue;
      add(fmt::format("{}|{}|{}|{}", PlaceShown(row->rank, row->imgRank, row->rankIcon), TextOf(row->Name),
                      TextOf(row->curTime), TextOf(row->deaths)));
    }
  } else {
    for (const auto& ref : board->itemList1) {
      const UIRankItem1* row = ref.TryGet();
      if (row == nullptr || !row->GetObject().ActiveSelf()) continue;
      add(fmt::format("{}|{}|{}|{}", PlaceShown(row->rank, row->imgRank, row->rankIcon), Slots(row->Name),
                      Slots(row->curTime), Slots(row->deaths)));
    }
  }
  // The own place comes from its own widget, whichever tab is shown, and is added last under "me".
  // Without it the whole command fails, even when other rows were read.
  const UIRankItem* me = board->myRank.TryGet();
  if (me == nullptr) return "fail the leaderboard has no own place";
  add(fmt::format("me {}|{}|{}|{}", PlaceShown(me->rank, me->imgRank, me->rankIcon), TextOf(me->Name),
                  TextOf(me->curTime), TextOf(me->deaths)));
  return "ok " + shown;
}

std::string SocialCommands::Tap(const std::string& rest) {
  size_t blank = rest.find(' ');
  if (blank == std::string::npos) return "fail tap needs seconds and a text";
  float seconds = std::stof(rest.substr(0, blank));
  std::string text = rest.substr(blank + 1);
  // "#name" is the control of that name, whatever it shows.
  bool byName = text.starts_with('#');
  if (byName) text.erase(0, 1);
  engine::Object* control = nullptr;
  // The control is looked up anew at each check, since it may appear or be replaced while frames
  // play. The last lookup stays in control after the wait, for the click on success and for the
  // failure text otherwise.
  bool free = until_(
      [&] {
        control = byName ? nullptr : engine::ui::Driver::FindByText(text);
        // A plain text that nothing shows is also tried as an object name; with "#" the search by
        // text is skipped, so a label of the same wording cannot be picked instead.
        if (control == nullptr) control = engine::ui::Driver::FindByName(text);
        return control != nullptr && engine::ui::Driver::IsPressable(*control);
      },
      seconds);
  if (!free) {
    // No control at the last check means that nothing was found by text or name. Otherwise the
    // control exists but could not be pressed, and the answer says what lies at its centre.
    if (control == nullptr) return "fail nothing shows " + text;
    // What a player would find over the control.
    engine::Object* under =
        engine::ui::EventSystem::Get().ObjectUnder(engine::ui::RectTransform::Of(*control).ScreenCenter());
    std::string cover = under != nullptr ? under->Name() : std::string("nothing");
    // Parents are put in front one by one up to the root, which gives a path such as
    // "Canvas/Panel/Mask" that tells objects of the same name apart.
    for (engine::Object* up = under != nullptr ? under->Parent() : nullptr; up != nullptr; up = up->Parent())
      cover = up->Name() + "/" + cover;
    return "fail " + text + " could not be pressed: " + cover + " covers it";
  }
  engine::ui::Driver::Click(*control);
  // The click gets three frames to take effect before the answer, so the next command does not
  // read the screen as it was before.
  play_.Play(Playthrough::kFrame * 3);
  return "ok";
}

// Unlike Tap this does not wait: the own card must already be open, and the click goes straight to
// the head's object without asking whether something covers it.
std::string SocialCommands::ClickHead() {
  auto* card = Screen<UIMenuMyPlayerCard>(MenuType::MyPlayerCard);
  if (card == nullptr || !card->GetObject().ActiveInHierarchy()) return "fail the own card is not open";
  engine::ui::Button* head = card->myPlayerIcon.TryGet();
  if (head == nullptr) return "fail the card has no head";
  engine::ui::Driver::Click(head->GetObject());
  play_.Play(Playthrough::kFrame * 3);
  return "ok";
}

}  // namespace borl::test
