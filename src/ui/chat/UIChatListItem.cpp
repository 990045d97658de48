/*
 * Fills and sizes the rows of the chat screen and answers taps on them. The screen calls Init each
 * time it hands out a row, new or reused, so Init has to undo whatever the last use left behind
 * before RefreshItem writes the texts, the head and, for a bubble, its size. Taps go outward: a
 * head opens the sender's card, the join button asks the login helper to join a party, and a
 * friend row reports itself to the screen, which decides on the selection.
 */
#include "ui/chat/UIChatListItem.h"

#include <algorithm>
#include <cmath>

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/login/LoginHelper.h"
#include "platform/analytics/Reporter.h"
#include "ui/chat/EmojiText.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/friend/UIFriendListItem.h"
#include "ui/hub/UIManager.h"
#include "ui/menu/MenuUI.h"
#include "ui/profile/Heads.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/room/UIMenuRoom.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

/// The head picture of `avatarId`; an index the hub has no picture for shows head 0.
void ShowHead(engine::Ref<engine::ui::Image>& image, int32_t avatarId) {
  auto* picture = image.TryGet();
  const engine::ui::Sprite* head = Heads::Of(avatarId);
  if (picture != nullptr && head != nullptr) picture->sprite = *head;
}

/// Binds `method` to the button on `object` once, however often the row is reused.
template <class Row>
void BindOnce(engine::Object* object, Row& row, void (Row::*method)()) {
  auto* button = object != nullptr ? object->Get<engine::ui::Button>() : nullptr;
  if (button == nullptr) return;
  // Init runs again on a reused row. Without the removal each refill would add one more listener,
  // and a single tap would run the method several times.
  button->onClick.RemoveListener(row, method);
  button->onClick.AddListener(row, method);
}

}  // namespace

// --- a bubble ---

engine::Vec2 UIChatListItem::BubbleSize(float textWidth, bool joinButton, float listWidth, float screenWidth) {
  float width = textWidth + kTextMargin + (joinButton ? kJoinWidth : 0);
  // The outer maximum keeps the room from going below 0 in a narrow list. With a list of 1000 on a
  // screen of 900 the room is 700: a text of 300 with the join button needs 450 and stays on one
  // line, while a text of 680 without it needs 730 and wraps at 700.
  float room = std::max(kListMargin, std::min(listWidth, screenWidth)) - kListMargin;
  if (width > room) return {room, kWrappedHeight};
  return {std::min(std::max(width, kMinWidth), room), kLineHeight};
}

void UIChatListItem::Init(UIMenuChat& screen, int channel, const ChatData& data) {
  chat = screen;
  typeId = channel;
  chatData = data;
  BindOnce(icon ? &icon->GetObject() : nullptr, *this, &UIChatListItem::OnClickItem);
  BindOnce(btn ? &btn->GetObject() : nullptr, *this, &UIChatListItem::OnClickSelect);
  // RefreshItem only ever turns the button on, so it has to be hidden first, or a reused row would
  // keep it for an ordinary message.
  if (btn) btn->GetObject().SetActive(false);
  RefreshItem();
}

void UIChatListItem::RefreshItem() {
  const auto& sender = chatData.friendData;
  if (auto* name = playerName.TryGet()) name->text = UIPlayerInfoItem::ShownName(sender.accountid(), sender.name());
  if (auto* title = rankLevel.TryGet()) title->text = UIFriendListItem::ReputationTitle(sender.likecount());
  ShowHead(icon, sender.avatarid());
  EmojiText* text = msg.TryGet();
  if (text == nullptr) return;
  text->SetMessage(chatData.msg);
  // On the world channel a nonzero `param` is the id of a recruitment, the one that OnClickSelect
  // looks up.
  bool invite = typeId == ChatData::kWorld && chatData.param != 0;
  if (invite && btn) btn->GetObject().SetActive(true);
  UIMenuChat* screen = chat.TryGet();
  float listWidth = screen != nullptr ? screen->ListWidth() : 0;
  float screenWidth = screen != nullptr ? engine::ui::RectTransform::Of(screen->GetObject()).Size().x : 0;
  engine::Vec2 size = BubbleSize(text->PreferredWidth(), invite, listWidth, screenWidth);
  // Only the wrapped size reaches this height. The text is measured at the width left beside the
  // margin and the button; with a padding of 30, a text 130 high gives a bubble of 160, and one 60
  // high leaves it at 100.
  if (size.y >= kWrappedHeight) {
    float lines = text->PreferredHeight(size.x - kTextMargin - (invite ? kJoinWidth : 0));
    size.y = std::max(size.y, std::ceil(lines + textPadding));
  }
  if (engine::Object* bubble = text->GetObject().Parent()) engine::ui::RectTransform::Of(*bubble).SetSize(size);
  // Tells the list's layout how tall the row is, the name above the bubble included.
  if (auto* element = GetObject().Get<engine::ui::LayoutElement>()) element->preferredHeight = size.y + nameHeight;
}

void UIChatListItem::OnClickItem() {
  engine::log::Info("chat card {}", chatData.friendData.accountid());
  auto hub = UIManager::Instance();
  // The card is optional: without a hub, or with no such menu in it, the tap does nothing.
  if (!hub || hub->menus.count(UIMenuBase::MenuType::OtherPlayerCard) == 0) return;
  auto* card = hub->GetMenu<UIMenuOtherPlayerCard>(UIMenuBase::MenuType::OtherPlayerCard);
  if (card == nullptr) return;
  hub->AddOverlayMenu(card);
  card->SetData(chatData.friendData);
}

void UIChatListItem::OnClickSelect() {
  if (typeId != ChatData::kWorld || chatData.param == 0) return;
  auto* data = PlayerDataManager::ins.TryGet();
  if (data == nullptr) return;
  // Looked up at the tap and not kept in the row, so an invitation that has gone since the bubble
  // was filled ends here.
  const WorldInviteData* invite = data->GetWorldInviteData(chatData.param);
  if (invite == nullptr) return;
  if (chatData.friendData.accountid() == data->roleData.AccountID) return;
  engine::log::Info("join the world recruitment {}", chatData.param);
  Reporter::Event("World_Be_Invited", "0");
  LoginHelper::ins().JoinTeam(invite->GateTeamActorID, invite->Key);
}

// --- a friend ---

void UIChatFriendListItem::Init(UIMenuChat& screen, const proto::C_FriendData& data) {
  chat = screen;
  friendData = data;
  BindOnce(bg ? &bg->GetObject() : nullptr, *this, &UIChatFriendListItem::OnClickItem);
  RefreshItem();
  // A reused row may still carry the mark and the colour of another player. RebuildFriendList sets
  // both again once its rows are filled.
  SetRedPoint(false);
  SetSelect(false);
}

void UIChatFriendListItem::RefreshItem() {
  if (auto* name = playerName.TryGet())
    name->text = UIPlayerInfoItem::ShownName(friendData.accountid(), friendData.name());
  if (auto* title = rankLevel.TryGet()) title->text = UIFriendListItem::ReputationTitle(friendData.likecount());
  ShowHead(icon, friendData.avatarid());
  if (auto* line = online.TryGet()) {
    // Worked out against the clock at this moment; the line stays as it is until the row is
    // refreshed.
    auto [text, state] = UIFriendListItem::OnlineText(friendData, MenuUI::GetTimestampSeconds());
    line->SetColorState(text, state);
  }
}

void UIChatFriendListItem::SetRedPoint(bool isVisible) {
  if (auto* mark = redPoint.TryGet()) mark->SetActive(isVisible);
}

void UIChatFriendListItem::SetSelect(bool isSelect) {
  if (auto* back = bg.TryGet()) back->color = isSelect ? selectedColor : normalColor;
}

void UIChatFriendListItem::OnClickItem() {
  engine::log::Info("chat friend {}", friendData.accountid());
  // The row does not colour itself: the screen has to unselect the row chosen before and show the
  // other conversation as well.
  if (auto* screen = chat.TryGet()) screen->SetFriendSelect(*this);
}

}  // namespace borl
