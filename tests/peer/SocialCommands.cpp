#include "peer/SocialCommands.h"

#include <fmt/format.h>

#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Driver.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/friend/UIFriendListItem.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/Heads.h"
#include "ui/profile/UIMenuMyPlayerCard.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::test {
namespace {

using MenuType = UIMenuBase::MenuType;

/// The index of the head that `image` shows; -1 when it shows none of them.
int HeadShown(const engine::ui::Image* image) {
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

template <class T>
T* Screen(MenuType type) {
  auto hub = UIManager::Instance();
  if (!hub || hub->menus.count(type) == 0) return nullptr;
  return hub->GetMenu<T>(type);
}

}  // namespace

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
    if (name != text && id != "ID:" + text) continue;
    UISelectText* state = row->online.TryGet();
    UISelectButton* action = row->btn.TryGet();
    return fmt::format("ok {}|{}|{}|{}|{}|{}", name, id, TextOf(row->score),
                       state != nullptr ? TextOf(state->text) : std::string(),
                       action != nullptr ? TextOf(action->text) : std::string(), HeadShown(row->icon.TryGet()));
  }
  return "fail no row shows " + text;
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
  bool free = until_(
      [&] {
        control = byName ? nullptr : engine::ui::Driver::FindByText(text);
        if (control == nullptr) control = engine::ui::Driver::FindByName(text);
        return control != nullptr && engine::ui::Driver::IsPressable(*control);
      },
      seconds);
  if (!free) return "fail nothing that shows " + text + " could be pressed";
  engine::ui::Driver::Click(*control);
  play_.Play(Playthrough::kFrame * 3);
  return "ok";
}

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
