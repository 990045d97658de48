/*
 * Runs the chat screen in its two forms, a compact bar that steps through one channel's messages
 * and a full view with tabs, message list and input. The bar's channel is chatTypeId and the open
 * tab is curSelectIndex; they can differ until Init or SetChatType brings them together. Messages
 * live in PlayerDataManager: setSelect fills the list from there, and SyncChat adds the newest one
 * when a push fits the open conversation. Rows are pooled and not destroyed, so ClearList has to
 * run before a refill. OnUpdate drives the ticker, the flood lock and the recruit label.
 */
#include "ui/chat/UIMenuChat.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Tween.h"
#include "online/bus/MsgListener.h"
#include "online/login/LoginHelper.h"
#include "online/room/ServerGameConfig.h"
#include "platform/analytics/Reporter.h"
#include "platform/safety/SensitiveWords.h"
#include "ui/chat/ChatText.h"
#include "ui/chat/EmojiText.h"
#include "ui/chat/UIChatListItem.h"
#include "ui/hub/UIManager.h"
#include "ui/room/UIMenuRoom.h"
#include "ui/widgets/UISelectButton.h"

namespace borl {
namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kNoticeSeconds = 3;
constexpr const char* kRoomPlayers = "当前房间玩家：";
constexpr const char* kNameSeparator = "、";
// The bar's anchors for each offset type: bottom left, bottom centre, bottom right.
constexpr Vec2 kBarAnchors[] = {Vec2(0, 0), Vec2(0.5f, 0), Vec2(1, 0)};
// Seconds the message list is held at its newest message after a bubble comes.
constexpr float kHoldBottomSeconds = 0.1f;

// Null while there is no player data; the callers here test for it.
PlayerDataManager* Data() {
  return PlayerDataManager::ins.TryGet();
}

void SetShown(engine::Object* object, bool shown) {
  if (object != nullptr) object->SetActive(shown);
}

engine::Object* ParentOf(const engine::Ref<engine::Object>& object) {
  return object ? object->Parent() : nullptr;
}

void SetLeftInset(engine::Object& object, float inset) {
  auto& rect = engine::ui::RectTransform::Of(object);
  rect.SetOffsets(Vec2(inset, rect.OffsetMin().y), rect.OffsetMax());
}

/// Puts a row at the end of `list`, at rest.
void AppendTo(engine::Object& row, engine::Object& list) {
  row.SetParent(&list, false);
  // A friend row reused from the last fill is still a child of the list and could keep its old
  // place, which would break the sorted order.
  row.SetSiblingIndex(list.ChildCount());
  row.SetActive(true);
  row.transform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
  row.transform().SetLocalScale(Vec3(1));
  auto& rect = engine::ui::RectTransform::Of(row);
  rect.anchoredPosition = Vec2(0);
}

/// The friend tab's players: everyone followed, then followers who are not, ordered like the friend lists.
std::vector<proto::C_FriendData> FriendTabPlayers(const PlayerDataManager& data) {
  std::vector<proto::C_FriendData> players = data.friendIdolsData;
  for (const auto& fan : data.friendFansData) {
    // Someone who follows the player and is followed back is already in the copied list, so
    // skipping them here keeps each such player to one row.
    if (!data.checkInIdols(fan.accountid())) players.push_back(fan);
  }
  std::stable_sort(players.begin(), players.end(), [](const proto::C_FriendData& a, const proto::C_FriendData& b) {
    // Higher states come first. Equal negative states go by the latest login, other equal states
    // by account id: states 2, 0, -1 (login 900) and -1 (login 500) stand in that order.
    if (a.playerstate() != b.playerstate()) return a.playerstate() > b.playerstate();
    if (a.playerstate() < 0) return a.lastlogintime() > b.lastlogintime();
    return a.accountid() < b.accountid();
  });
  return players;
}

void ClearUnread(PlayerDataManager& data, int64_t key) {
  // Looks the key up without creating it, so clearing a player who has no count adds no entry.
  auto found = data.chatFriendsNum.find(key);
  if (found != data.chatFriendsNum.end()) found->second = 0;
}

}  // namespace

// --- texts ---

std::string UIMenuChat::BadgeText(int total) {
  // The empty text is what makes SetFriendChatNum hide the badge. A total of exactly kBadgeMax is
  // still written as a number.
  if (total <= 0) return {};
  return total > kBadgeMax ? kBadgeFull : std::to_string(total);
}

int UIMenuChat::NextTickerPosition(int position, int count) {
  // Moves one message per step and rests on the last. With 3 messages, 0 goes to 1, then 2, and
  // stays there; a position of 5 falls back to 2. With none it becomes -1, which TickerStep reads
  // as an empty channel, and the first message to come then takes it to 0.
  if (position < count - 1) return position + 1;
  if (position > count - 1) return count - 1;
  return position;
}

std::string UIMenuChat::LockText(float secondsLeft) {
  // The cast drops the fraction, so 4.9 seconds reads as 4 and the last second as 0.
  return std::to_string(static_cast<int>(secondsLeft)) + "秒";
}

std::string UIMenuChat::RecruitText(float secondsLeft) {
  // The label returns only when the time is used up; at half a second left the button still reads
  // "0s".
  if (secondsLeft <= 0) return kRecruitLabel;
  return std::to_string(static_cast<int>(std::floor(secondsLeft))) + "s";
}

// --- the hub ---

void UIMenuChat::OnEnable() {
  Subscribe(true);
}

void UIMenuChat::OnDisable() {
  Subscribe(false);
}

void UIMenuChat::Subscribe(bool on) {
  // Keeps repeated calls from adding the listener twice, which would show each pushed message
  // twice.
  if (on == subscribed_) return;
  subscribed_ = on;
  // Built anew for adding and for removing, from the same object and method; it is not kept
  // between the two.
  EventCallBack<BusArg> handler(*this, &UIMenuChat::SyncChat);
  if (on) {
    MsgListener::AddListener(ListenerType::D2C_TalkGet, handler);
  } else {
    MsgListener::RemoveListener(ListenerType::D2C_TalkGet, handler);
  }
}

void UIMenuChat::Setup() {
  UIMenuBase::Setup();
  canvasGroup = GetObject().Get<engine::ui::CanvasGroup>();
  if (auto* field = inputField.TryGet()) {
    field->onEndEdit.AddListener(*this, &UIMenuChat::OnNameInPutOver);
    field->onSubmit.AddListener(*this, &UIMenuChat::OnInputSubmit);
  }
}

void UIMenuChat::Init() {
  if (auto* group = canvasGroup.TryGet()) {
    // A fade still running from an earlier opening is finished first, or it would go on writing
    // the alpha that is set next.
    engine::ui::Tween::Complete(*group);
    group->alpha = 0;
    engine::ui::Tween::Alpha(*group, 1, kFadeSeconds).SetRealTime();
  }
  curTime = 0;
  // The full view opens on the channel that the bar shows, whichever tab was open last.
  curSelectIndex = chatTypeId;
  SetShown(emojiObj.TryGet(), false);
  for (auto& mark : redPoints) SetShown(mark.TryGet(), false);
  StartRoutine(ShowCompactView());
}

bool UIMenuChat::OnBackKey() {
  // The key is used up only when there is a full view to close; otherwise the caller may act on
  // it.
  if (!FullViewShown()) return false;
  OnCloseChatAll();
  return true;
}

void UIMenuChat::SetChatType(int channel) {
  // Checked before anything is stored, because the channel also serves as the index into
  // kChannelNames and curMsgCount.
  if (channel < 0 || channel >= kChannelCount)
    throw std::invalid_argument("no chat channel " + std::to_string(channel));
  chatTypeId = curSelectIndex = channel;
  if (auto* name = chatTypeName.TryGet()) name->text = kChannelNames[static_cast<size_t>(channel)];
  // Shows the new channel at once without waiting for the next tick; it also moves that channel's
  // position on by one.
  TickerStep();
}

void UIMenuChat::SetChatMsgPosition(int offsetType, float posX, float posY, int placement) {
  if (engine::Object* bar = chatObj.TryGet()) {
    auto& rect = engine::ui::RectTransform::Of(*bar);
    // An offset type outside the table leaves the anchors as they are; the position and the zoom
    // still apply.
    if (offsetType >= 0 && offsetType < static_cast<int>(std::size(kBarAnchors))) {
      rect.anchorMin = rect.anchorMax = kBarAnchors[offsetType];
    }
    rect.anchoredPosition = Vec2(posX, posY);
    engine::ui::Tween::Complete(*bar);
    bar->transform().SetLocalScale(Vec3(0));
    engine::ui::Tween::Scale(*bar, Vec3(1), kZoomSeconds).SetEase(engine::ui::Ease::OutBack).SetRealTime();
  }
  // This `typeId` is the bar's placement, not a channel. SetRecruitButton reads it, so it has to
  // be stored first.
  typeId = placement;
  SetRecruitButton();
}

// --- the compact bar ---

void UIMenuChat::TickerStep() {
  auto* data = Data();
  if (data == nullptr) {
    SetChatMsg(nullptr);
    return;
  }
  std::vector<ChatData> list = data->GetChatDatas(chatTypeId, 0);
  int count = static_cast<int>(list.size());
  // A reference into the array, so each channel keeps its own place and goes on from there when it
  // is chosen again.
  int& position = curMsgCount[static_cast<size_t>(chatTypeId)];
  position = NextTickerPosition(position, count);
  // An emptied channel (a new login) shows the invitation to chat again.
  if (position < 0) {
    SetChatMsg(nullptr);
    return;
  }
  // The pointer leads into the local list and is used only during this call.
  SetChatMsg(&list[static_cast<size_t>(position)]);
}

void UIMenuChat::SetChatMsg(const ChatData* message) {
  // Comes before the early returns, so the counts are brought up to date on each ticker step, even
  // with no message to show.
  SetFriendChatNum();
  auto* line = chatMsg.TryGet();
  if (line == nullptr) return;
  if (message == nullptr) {
    line->SetMessage(kEmptyTicker);
    return;
  }
  const auto& sender = message->friendData;
  line->SetMessage(ChatText::TickerLine(UIPlayerInfoItem::ShownName(sender.accountid(), sender.name()), message->msg));
}

void UIMenuChat::SetFriendChatNum() {
  auto* data = Data();
  int friends = data != nullptr ? data->GetChatFriendsNum() : 0;
  int room = data != nullptr ? data->GetChatTeamNum() : 0;
  if (auto* count = chatCount.TryGet()) {
    std::string badge = BadgeText(friends + room);
    // The count's parent is hidden with it, so that no empty badge remains.
    SetShown(count->GetObject().Parent(), !badge.empty());
    count->text = badge;
  }
  // The marks are authored and may be fewer than the channels, hence the test of the size before
  // the index.
  if (redPoints.size() > static_cast<size_t>(kFriend)) SetShown(redPoints[kFriend].TryGet(), friends > 0);
  if (redPoints.size() > static_cast<size_t>(kRoom)) SetShown(redPoints[kRoom].TryGet(), room > 0);
  for (auto& ref : itemFriendList) {
    UIChatFriendListItem* row = ref.TryGet();
    // Hidden rows are left over from a longer list and still hold the players of that time.
    if (row == nullptr || !row->GetObject().ActiveSelf()) continue;
    row->SetRedPoint(data != nullptr && data->GetChatFriendNum(row->friendData.accountid()) > 0);
  }
}

// --- the full view ---

bool UIMenuChat::FullViewShown() const {
  engine::Object* view = ParentOf(chatAll);
  // Whether the view's parent is active is the only record of the view being open; ShowCompactView
  // and OpenFullView switch it.
  return view != nullptr && view->ActiveSelf();
}

float UIMenuChat::ListWidth() const {
  return parentList ? parentList->Size().x : 0;
}

void UIMenuChat::OnClickChat() {
  StartRoutine(OpenFullView());
}

void UIMenuChat::OnCloseChatAll() {
  StartRoutine(CloseFullView());
}

engine::Routine UIMenuChat::OpenFullView() {
  // Forced because the tab is usually the one already selected; without it, messages that came
  // while the view was closed would not be listed.
  setSelect(curSelectIndex, true);
  if (auto* selected = selectFriendItem.TryGet(); selected != nullptr && curSelectIndex == kFriend) {
    // The row is already selected, so this does not fill the list again; it clears the player's
    // unread count now that the conversation is in view.
    SetFriendSelect(*selected);
  }
  SetShown(ParentOf(chatObj), false);
  SetShown(ParentOf(chatAll), true);
  if (engine::Object* panel = chatAll.TryGet()) {
    engine::ui::Tween::Complete(*panel);
    // Starts with no width and full height, so the panel opens sideways.
    panel->transform().SetLocalScale(Vec3(0, 1, 1));
    engine::ui::Tween::Scale(*panel, Vec3(1), kZoomSeconds).SetEase(engine::ui::Ease::OutBack).SetRealTime();
  }
  co_await engine::RealSeconds(kZoomSeconds);
}

engine::Routine UIMenuChat::CloseFullView() {
  if (engine::Object* panel = chatAll.TryGet()) {
    engine::ui::Tween::Complete(*panel);
    panel->transform().SetLocalScale(Vec3(1));
    engine::ui::Tween::Scale(*panel, Vec3(0, 1, 1), kZoomSeconds).SetEase(engine::ui::Ease::InBack).SetRealTime();
  }
  // The view may be hidden only after the shrink has played. Until then FullViewShown stays true,
  // and pushes still add their bubbles.
  co_await engine::RealSeconds(kZoomSeconds);
  co_await ShowCompactView();
}

engine::Routine UIMenuChat::ShowCompactView() {
  SetShown(ParentOf(chatAll), false);
  SetShown(ParentOf(chatObj), true);
  co_await engine::RealSeconds(kZoomSeconds);
}

void UIMenuChat::setSelect(int index, bool force) {
  if (index < 0 || index >= kChannelCount) throw std::invalid_argument("no chat channel " + std::to_string(index));
  // A tap on the open tab does nothing. `force` is for a refill of the same tab, as on opening the
  // view or on choosing another friend.
  if (index == curSelectIndex && !force) return;
  curSelectIndex = index;
  for (size_t i = 0; i < BtnsSelect.size(); ++i) {
    if (auto* tab = BtnsSelect[i].TryGet()) tab->SetState(static_cast<int>(i) == index ? 1 : 0);
  }
  // Takes the old rows out before any early return below, so a tab with nothing to show ends up
  // empty.
  ClearList();
  auto* data = Data();
  engine::Object* friendList = friendScrollRect ? &friendScrollRect->GetObject() : nullptr;
  engine::Object* messageList = scrollRect ? &scrollRect->GetObject() : nullptr;
  std::vector<ChatData> messages;
  if (index == kFriend) {
    // A forced refill leaves the friend rows alone. SetFriendSelect comes here after a tap, and a
    // rebuild would put the selection back on the first player.
    if (!force) {
      SetShown(friendList, true);
      if (messageList != nullptr) SetLeftInset(*messageList, kListInsetFriends);
      RebuildFriendList();
    }
    SetRecruitButton();
    int64_t partner = SelectedFriend();
    // With no friend chosen there is no conversation to load, and the list stays empty.
    if (partner == 0 || data == nullptr) return;
    messages = data->GetChatDatas(kFriend, partner);
  } else {
    SetShown(friendList, false);
    if (messageList != nullptr) SetLeftInset(*messageList, kListInset);
    SetRecruitButton();
    if (data == nullptr) return;
    messages = data->GetChatDatas(index, 0);
    if (index == kRoom) {
      // Opening the tab counts as reading it, so the count goes to zero before the badges are
      // drawn again.
      ClearUnread(*data, PlayerDataManager::kTeamUnreadKey);
      SetFriendChatNum();
    }
  }
  // Runs on after the fill: SyncChat takes the next number from it for each message that is
  // pushed.
  curDataCount = 0;
  for (const ChatData& message : messages) {
    if (message.typeId != index) continue;
    AddBubble(message, curDataCount++);
  }
  if (index == kRoom) {
    // `data` cannot be null here, as both branches above have returned in that case. The player's
    // own name leads, so the loop leaves out the player's entry in the team.
    std::string line = kRoomPlayers + UIPlayerInfoItem::ShownName(data->roleData.AccountID, data->roleData.Name);
    for (const auto& member : data->teamList) {
      if (member.data().accountid() == data->roleData.AccountID) continue;
      line += kNameSeparator + UIPlayerInfoItem::ShownName(member.data().accountid(), member.data().name());
    }
    AddNotice(line);
  }
}

void UIMenuChat::ClearList() {
  engine::Object* panel = chatAll.TryGet();
  // Moves a row out of the message list and hides it, but keeps it alive for reuse under the
  // panel.
  auto park = [panel](engine::Object& row) {
    if (panel != nullptr) row.SetParent(panel, false);
    row.SetActive(false);
  };
  for (auto* pool : {&itemList, &itemMyList}) {
    for (auto& row : *pool) {
      if (row) park(row->GetObject());
    }
  }
  for (auto& notice : itemTipsList) {
    if (!notice) continue;
    park(notice->GetObject());
    // Notices change lists when parked, and AddNotice takes them from there; bubbles stay in their
    // pools and are found again by index.
    itemTipsTempList.push_back(notice);
  }
  itemTipsList.clear();
}

void UIMenuChat::AddBubble(const ChatData& message, int index) {
  engine::Object* list = parentList ? &parentList->GetObject() : nullptr;
  auto* data = Data();
  if (list == nullptr) return;
  bool own = data != nullptr && message.friendData.accountid() == data->roleData.AccountID;
  auto& pool = own ? itemMyList : itemList;
  const BubbleTemplate& make = own ? itemMe : item;
  UIChatListItem* row = nullptr;
  // The index counts own and other bubbles together, and both pools use it. As it rises with each
  // bubble, two bubbles of one fill never ask for the same slot. For other, own, other the numbers
  // are 0, 1 and 2, and slot 2 of the other pool is asked for even if slot 1 was not used.
  if (static_cast<size_t>(index) < pool.size()) row = pool[static_cast<size_t>(index)].TryGet();
  if (row == nullptr) {
    if (!make) return;
    row = &make(*list);
    pool.emplace_back(row);
  }
  AppendTo(row->GetObject(), *list);
  // The row gets the open tab as its channel, which decides whether it can offer the join button.
  row->Init(*this, curSelectIndex, message);
  ScrollToBottom();
}

void UIMenuChat::AddNotice(const std::string& line) {
  engine::Object* list = parentList ? &parentList->GetObject() : nullptr;
  if (list == nullptr) return;
  engine::ui::Text* notice = nullptr;
  // Takes parked notices from the front and drops those whose object is gone, until a live one
  // turns up or none is left.
  while (notice == nullptr && !itemTipsTempList.empty()) {
    notice = itemTipsTempList.front().TryGet();
    itemTipsTempList.erase(itemTipsTempList.begin());
  }
  if (notice == nullptr) {
    if (!itemTips) return;
    notice = &itemTips(*list);
  }
  // Has to be listed here, or the next ClearList would not find it and it would stay among the new
  // messages.
  itemTipsList.emplace_back(notice);
  AppendTo(notice->GetObject(), *list);
  notice->text = line;
}

void UIMenuChat::ScrollToBottom() {
  engine::ui::ScrollView* view = scrollRect.TryGet();
  if (view == nullptr) return;
  view->SetVerticalPosition(0);
  // The list grows at the end of the frame; it is held at the bottom for a moment so the new row shows.
  engine::Ref<engine::ui::ScrollView> held = *view;
  // The tween runs from 0 to 0 and serves only as a timer. Its callback holds a Ref because the
  // view may be destroyed before the time is up.
  engine::ui::Tween::Value(*view, 0, 0, kHoldBottomSeconds, [held](float) {
    if (auto* v = held.TryGet()) v->SetVerticalPosition(0);
  }).SetRealTime();
}

// --- the friend tab ---

void UIMenuChat::RebuildFriendList() {
  // Rows are hidden, not removed, so slot j goes on serving player j. If 5 players become 3, slots
  // 3 and 4 stay hidden.
  for (auto& row : itemFriendList) {
    if (row) row->GetObject().SetActive(false);
  }
  // Emptied so that SetFriendSelect below finds no earlier row and does not call setSelect, which
  // is itself the caller here and loads the messages next.
  selectFriendItem = {};
  auto* data = Data();
  engine::Object* list = parentFriendList ? &parentFriendList->GetObject() : nullptr;
  if (data == nullptr || list == nullptr) return;
  std::vector<proto::C_FriendData> players = FriendTabPlayers(*data);
  UIChatFriendListItem* first = nullptr;
  for (size_t j = 0; j < players.size(); ++j) {
    UIChatFriendListItem* row = j < itemFriendList.size() ? itemFriendList[j].TryGet() : nullptr;
    if (row == nullptr) {
      if (!friendItem) break;
      row = &friendItem(*list);
      // A slot whose row is gone is filled in place; adding at the end would shift the match
      // between slots and players.
      if (j < itemFriendList.size()) {
        itemFriendList[j] = row;
      } else {
        itemFriendList.emplace_back(row);
      }
    }
    AppendTo(row->GetObject(), *list);
    row->Init(*this, players[j]);
    if (first == nullptr) first = row;
  }
  if (first != nullptr) SetFriendSelect(*first);
  // Init has hidden every row's mark, so they are set again here, after the first player's count
  // has been cleared.
  SetFriendChatNum();
}

int64_t UIMenuChat::SelectedFriend() const {
  const UIChatFriendListItem* row = selectFriendItem.TryGet();
  // 0 stands for no selection, and the callers test for it before they load or send.
  return row != nullptr ? row->friendData.accountid() : 0;
}

void UIMenuChat::SetFriendSelect(UIChatFriendListItem& row) {
  UIChatFriendListItem* before = selectFriendItem.TryGet();
  // Stored before setSelect is called, which asks SelectedFriend whose conversation to load.
  selectFriendItem = row;
  row.SetSelect(true);
  // Only a change of row refills the messages. Choosing the same row again, or the first after a
  // rebuild, just marks it.
  if (before != nullptr && before != &row) {
    before->SetSelect(false);
    setSelect(curSelectIndex, true);
  }
  auto* data = Data();
  if (data != nullptr && data->chatFriendsNum.count(row.friendData.accountid()) != 0) {
    ClearUnread(*data, row.friendData.accountid());
    SetFriendChatNum();
  }
}

// --- pushes ---

void UIMenuChat::SyncChat(const BusArg& push) {
  const auto* message = PushedMessage<proto::D2C_TalkGet>(push);
  auto* data = Data();
  // A message for another channel, or one that comes while the view is closed, adds no bubble, but
  // the badges are still refreshed at the end.
  if (message != nullptr && data != nullptr && FullViewShown() && message->type() == curSelectIndex) {
    int64_t sender = message->sender().accountid();
    if (curSelectIndex == kFriend) {
      int64_t partner = SelectedFriend();
      // The player's own words come back as a push too. There the sender is the player and `param`
      // names the friend, so they are shown only in that friend's conversation.
      bool mine = sender == data->roleData.AccountID && message->param() == partner;
      if (partner != 0 && (sender == partner || mine)) {
        std::vector<ChatData> conversation = data->GetChatDatas(kFriend, partner);
        // Takes the newest stored message and not the pushed one, so it relies on the store having
        // the push already.
        if (!conversation.empty()) AddBubble(conversation.back(), curDataCount++);
        if (sender == partner) ClearUnread(*data, partner);
      }
    } else {
      std::vector<ChatData> messages = data->GetChatDatas(curSelectIndex, 0);
      if (!messages.empty()) AddBubble(messages.back(), curDataCount++);
      if (curSelectIndex == kRoom) ClearUnread(*data, PlayerDataManager::kTeamUnreadKey);
    }
  }
  // Comes after the clearing, so a message that is read as it arrives does not light a mark.
  SetFriendChatNum();
}

// --- sending ---

void UIMenuChat::OnNameInPutOver(const std::string& typed) {
  engine::ui::TextField* field = inputField.TryGet();
  if (field == nullptr) return;
  // The word list is loaded at the first edit and not when the screen is set up.
  if (!SensitiveCfg::Loaded()) SensitiveCfg::Init();
  // Filtered first and cut second, so the limit holds for the text that the filter returns, even
  // if its length has changed.
  field->SetTextWithoutNotify(ChatText::CutUnits(SensitiveCfg::SensitiveCheck(typed), kInputUnits));
}

void UIMenuChat::OnInputSubmit(const std::string& typed) {
  // Return sends what the field holds once the edit has been filtered and cut.
  OnNameInPutOver(typed);
  // The button's state also stands for the flood lock, so Return cannot send when the button could
  // not.
  if (ChatButton && ChatButton->interactable) OnClickSend();
}

void UIMenuChat::OnClickSend() {
  engine::ui::TextField* field = inputField.TryGet();
  if (field == nullptr || field->Value().empty()) return;
  std::string words = field->Value();
  LoginHelper& login = LoginHelper::ins();
  if (curSelectIndex == kFriend) {
    int64_t partner = SelectedFriend();
    if (partner == 0) {
      if (auto hub = UIManager::Instance()) hub->ShowToast(ToastType::Tips2, kChooseFriend, kNoticeSeconds);
    } else {
      login.sendChatMsg(kFriend, words, partner, partner);
    }
  } else {
    login.sendChatMsg(curSelectIndex, words, 0, 0);
  }
  field->SetTextWithoutNotify("");
  ++chatNumberOfTimes;
  // Sends are counted on every tab, but only one on the world tab can start the lock. On the
  // others UpdateFlood puts the count back to zero each frame.
  if (chatNumberOfTimes >= kFloodMessages && curSelectIndex == kWorld) {
    chatMuteCountDown = kMuteSeconds;
    isChatLocked = true;
    SetSendButton(false, LockText(chatMuteCountDown));
  }
}

void UIMenuChat::SetSendButton(bool enabled, const std::string& label) {
  if (auto* button = ChatButton.TryGet()) button->interactable = enabled;
  if (auto* text = ChatButtonText.TryGet()) text->text = label;
}

void UIMenuChat::UpdateFlood(float dt) {
  if (isChatLocked) {
    // Counted down before the second test, so the lock ends in the frame that uses up the time:
    // 0.01 left with a step of 0.016 opens it at once.
    if (chatMuteCountDown > 0) chatMuteCountDown -= dt;
    if (chatMuteCountDown > 0) {
      // The lock holds the world channel only.
      if (curSelectIndex == kWorld) {
        SetSendButton(false, LockText(chatMuteCountDown));
      } else {
        SetSendButton(true, kSendLabel);
      }
    } else {
      // The count has to go as well; otherwise the next message on the world channel would start
      // the lock again.
      chatNumberOfTimes = 0;
      chatMuteCountDown = kMuteSeconds;
      isChatLocked = false;
      SetSendButton(true, kSendLabel);
    }
  }
  if (chatNumberOfTimes > 0) {
    if (curSelectIndex == kWorld) {
      // The window runs while the count is above zero, and further messages do not restart it.
      // Once it has passed, counting begins anew.
      chatCountDown += dt;
      if (chatCountDown > kFloodWindowSeconds) {
        chatCountDown = 0;
        chatNumberOfTimes = 0;
      }
    } else {
      // Leaving the world tab forgets the count but not a running lock, whose time goes on above.
      chatNumberOfTimes = 0;
    }
  }
}

// --- emoji ---

void UIMenuChat::OnClickOpenEmoji() {
  SetShown(emojiObj.TryGet(), true);
}

void UIMenuChat::OnClickCloseEmoji() {
  SetShown(emojiObj.TryGet(), false);
}

void UIMenuChat::OnClickSelectEmoji(int index) {
  // Adds the code in the form that EmojiText reads back, so picture 3 is typed as "[3]" at the end
  // of the text.
  if (auto* field = inputField.TryGet())
    field->SetTextWithoutNotify(field->Value() + "[" + std::to_string(index) + "]");
  SetShown(emojiObj.TryGet(), false);
}

// --- the world recruitment ---

void UIMenuChat::SetRecruitButton() {
  engine::Object* button = RecruitButton.TryGet();
  // Both are needed: a bar placed for recruiting and the world tab open. The field's left edge
  // moves with the button to make room for it.
  bool offered = typeId == kPlacementRecruit && curSelectIndex == kWorld;
  SetShown(button, offered);
  if (auto* field = inputField.TryGet()) SetLeftInset(field->GetObject(), offered ? kInputInsetRecruit : kInputInset);
}

void UIMenuChat::UIResponse_Recruit() {
  engine::log::Info("世界招募");
  auto& online = ServerGameConfig::ins();
  // The waiting time is kept in ServerGameConfig and not in this screen. It is set before the
  // invitation goes out, so a second tap ends here.
  if (online.mRecruitTime > 0) return;
  online.mRecruitTime = kRecruitSeconds;
  Reporter::Event("World_Lnvite");
  LoginHelper::ins().sendInviteOther(0, online.mMatchType);
}

// --- the frame ---

void UIMenuChat::OnUpdate() {
  // The ticker counts unscaled time, so it goes on when the game's time is slowed or stopped; the
  // flood lock below takes the ordinary frame time.
  curTime += engine::Time::UnscaledDeltaTime();
  if (curTime > kTickerSeconds) {
    curTime = 0;
    TickerStep();
  }
  UpdateFlood(engine::Time::DeltaTime());
  engine::Object* button = RecruitButton.TryGet();
  // The label is written only while the button is shown, and it follows the remaining time frame
  // by frame.
  if (button != nullptr && button->ActiveSelf()) {
    if (auto* label = RecruitButtonText.TryGet()) label->text = RecruitText(ServerGameConfig::ins().mRecruitTime);
  }
}

}  // namespace borl
