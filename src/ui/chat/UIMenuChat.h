// The online chat of the lobby, the party room and online matches, in two views. The compact bar shows one
// channel's name, a ticker that walks through that channel's messages one a second up to the newest, and a
// badge of unread messages. A tap opens the full view: the world, friend and room tabs, one bubble per message,
// the list of friends on the friend tab, the input with its emoji picker, the send button with its flood lock
// on the world channel, and in one placement the button that recruits players from the world to the party.
//
// The screen keeps no messages: they and the unread counts are PlayerDataManager's, which takes every chat
// push first. A sent message is not shown at once; the server sends it back like any other.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "online/bus/EventCallBack.h"
#include "online/chat/ChatData.h"
#include "ui/hub/UIMenuBase.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollView;
class Text;
class TextField;
}  // namespace engine::ui

namespace borl {

class EmojiText;
class UIChatFriendListItem;
class UIChatListItem;
class UISelectButton;

class UIMenuChat : public UIMenuBase {
 public:
  /// The channels, which are the tabs' indices too.
  static constexpr int kWorld = ChatData::kWorld;
  static constexpr int kFriend = ChatData::kFriend;
  static constexpr int kRoom = ChatData::kTeam;
  static constexpr int kChannelCount = 3;
  static constexpr std::array<const char*, kChannelCount> kChannelNames = {"世界", "好友", "房间"};
  /// What the bar shows for a channel without messages.
  static constexpr const char* kEmptyTicker = "点击此处开始聊天";
  static constexpr const char* kSendLabel = "发送";
  static constexpr const char* kRecruitLabel = "招募";
  static constexpr const char* kChooseFriend = "请先选择好友";
  /// Placements of SetChatMsgPosition: 1 offers the recruit button on the world tab.
  static constexpr int kPlacementPlain = 0;
  static constexpr int kPlacementRecruit = 1;

  // --- tuning ---
  static constexpr float kTickerSeconds = 1;
  static constexpr float kFadeSeconds = 0.15f;
  static constexpr float kZoomSeconds = 0.25f;
  static constexpr size_t kInputUnits = 50;
  /// World messages in one window that lock the world channel, the window, and the lock.
  static constexpr int kFloodMessages = 3;
  static constexpr float kFloodWindowSeconds = 10;
  static constexpr float kMuteSeconds = 15;
  /// The badge shows at most this; a larger total shows kBadgeFull.
  static constexpr int kBadgeMax = 98;
  static constexpr const char* kBadgeFull = "99";
  /// Left insets of the message list, beside the friend list or alone, and of the input, alone or beside the
  /// recruit button.
  static constexpr float kListInsetFriends = 325;
  static constexpr float kListInset = 85;
  static constexpr float kInputInset = 105;
  static constexpr float kInputInsetRecruit = 215;
  /// Seconds between two world recruitments.
  static constexpr float kRecruitSeconds = 10;

  /// Each makes one row under `parent`.
  using BubbleTemplate = std::function<UIChatListItem&(engine::Object& parent)>;
  using FriendTemplate = std::function<UIChatFriendListItem&(engine::Object& parent)>;
  using NoticeTemplate = std::function<engine::ui::Text&(engine::Object& parent)>;

  // --- authored ---
  /// The compact bar; its parent is the compact view.
  engine::Ref<engine::Object> chatObj;
  /// The unread number; its parent is the badge.
  engine::Ref<engine::ui::Text> chatCount;
  engine::Ref<EmojiText> chatMsg;
  engine::Ref<engine::ui::Text> chatTypeName;
  /// The full view's panel; its parent is the full view.
  engine::Ref<engine::Object> chatAll;
  /// The tabs, in channel order.
  std::vector<engine::Ref<UISelectButton>> BtnsSelect;
  engine::Ref<engine::ui::TextField> inputField;
  /// Bubbles of other players and of the own player, and notice rows.
  BubbleTemplate item;
  BubbleTemplate itemMe;
  NoticeTemplate itemTips;
  /// The message list and its content.
  engine::Ref<engine::ui::RectTransform> parentList;
  engine::Ref<engine::ui::ScrollView> scrollRect;
  /// The tabs' unread marks; the world tab's is only ever hidden.
  std::vector<engine::Ref<engine::Object>> redPoints;
  FriendTemplate friendItem;
  engine::Ref<engine::ui::RectTransform> parentFriendList;
  engine::Ref<engine::ui::ScrollView> friendScrollRect;
  engine::Ref<engine::Object> emojiObj;
  engine::Ref<engine::Object> RecruitButton;
  engine::Ref<engine::ui::Text> RecruitButtonText;
  engine::Ref<engine::ui::Button> ChatButton;
  engine::Ref<engine::ui::Text> ChatButtonText;

  // --- state ---
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;
  /// The channel of the full view, and of the compact bar.
  int curSelectIndex = kWorld;
  int chatTypeId = kWorld;
  /// The placement given by SetChatMsgPosition.
  int typeId = kPlacementPlain;
  engine::Ref<UIChatFriendListItem> selectFriendItem;
  std::vector<engine::Ref<UIChatListItem>> itemList;
  std::vector<engine::Ref<UIChatListItem>> itemMyList;
  std::vector<engine::Ref<engine::ui::Text>> itemTipsList;
  std::vector<engine::Ref<engine::ui::Text>> itemTipsTempList;
  std::vector<engine::Ref<UIChatFriendListItem>> itemFriendList;
  /// Bubbles placed since the full view was last rebuilt.
  int curDataCount = 0;
  float curTime = 0;
  /// Where each channel's ticker stands in its list; kept for the whole run, -1 before its first message.
  static inline std::array<int, kChannelCount> curMsgCount = {-1, -1, -1};
  // The flood lock of the world channel.
  int chatNumberOfTimes = 0;
  float chatCountDown = 0;
  float chatMuteCountDown = kMuteSeconds;
  bool isChatLocked = false;

  // --- the hub ---
  void SetChatType(int chatTypeId);
  /// Places the bar: `offsetType` 0, 1, 2 anchors it bottom left, centre or right (others keep the anchors), at
  /// (posX, posY); `placement` 1 offers the recruit button.
  void SetChatMsgPosition(int offsetType, float posX, float posY, int placement);
  void Setup() override;
  void Init() override;
  void Cleanup() override {}
  /// The back key closes the full view first, then leaves the bar where it is.
  bool OnBackKey() override;

  // --- controls ---
  void OnClickChat();
  void OnCloseChatAll();
  void UIResponse_Select(int index) { setSelect(index, false); }
  void OnClickSend();
  void OnClickOpenEmoji();
  void OnClickCloseEmoji();
  void OnClickSelectEmoji(int index);
  void UIResponse_Recruit();
  /// The end of an edit: the typed text is masked and cut to kInputUnits.
  void OnNameInPutOver(const std::string& typed);
  /// Return in the input: the edit ends and the message is sent.
  void OnInputSubmit(const std::string& typed);

  // --- rows ---
  void SetFriendSelect(UIChatFriendListItem& row);
  /// The width of the message list, which bubbles size themselves against.
  float ListWidth() const;
  /// Whether the full view is shown.
  bool FullViewShown() const;

  /// Shows channel `index` in the full view; the channel already shown only when `force`.
  void setSelect(int index, bool force);
  /// The unread badge, the tabs' marks and the friend rows' marks.
  void SetFriendChatNum();
  /// The bar's ticker line for `message`; the empty-channel line for none.
  void SetChatMsg(const ChatData* message);
  /// The push of a chat message, after PlayerDataManager has stored it.
  void SyncChat(const BusArg& push);

  /// The badge's text for an unread total; empty when the badge is hidden.
  static std::string BadgeText(int total);
  /// The ticker's next position in a list of `count` messages from `position`.
  static int NextTickerPosition(int position, int count);
  /// What the send button reads with `secondsLeft` of the lock.
  static std::string LockText(float secondsLeft);
  /// What the recruit button reads with `secondsLeft` of its cooldown.
  static std::string RecruitText(float secondsLeft);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void Subscribe(bool on);
  /// One ticker step on the bar's channel: on to the next message until the newest, which then stays.
  void TickerStep();
  void SetRecruitButton();
  void UpdateFlood(float dt);
  void SetSendButton(bool enabled, const std::string& label);
  /// Hides every bubble and notice row, moving them out of the list.
  void ClearList();
  void AddBubble(const ChatData& message, int index);
  void AddNotice(const std::string& text);
  void RebuildFriendList();
  /// The conversation with the selected friend, or none when no friend is selected.
  int64_t SelectedFriend() const;
  /// Holds the message list at its newest message.
  void ScrollToBottom();
  engine::Routine OpenFullView();
  engine::Routine CloseFullView();
  engine::Routine ShowCompactView();

  bool subscribed_ = false;
};

}  // namespace borl
