// The rows of the chat screen. UIChatListItem is one message bubble: the sender's head and name and the message
// with its emoji; a bubble that announces a party's world recruitment carries a button that joins it.
// UIChatFriendListItem is one player of the friend tab's list: head, name, online line and unread mark; a tap
// shows the conversation with that player.
//
// Both keep copies of what they show, so a row stays as it was filled whatever later pushes do to the lists.
#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "online/chat/ChatData.h"
#include "online/protocol/Outer.pb.h"

namespace engine {
class Object;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

namespace borl {

class EmojiText;
class UIMenuChat;
class UISelectText;

class UIChatListItem : public engine::Component {
 public:
  /// Room the bubble leaves around its text, and what the join button adds.
  static constexpr float kTextMargin = 50;
  static constexpr float kJoinWidth = 100;
  /// Room the list keeps beside the widest bubble.
  static constexpr float kListMargin = 200;
  static constexpr float kMinWidth = 50;
  static constexpr float kLineHeight = 70;
  static constexpr float kWrappedHeight = 100;

  // --- authored ---
  engine::Ref<engine::ui::Image> bg;
  /// The sender's head; a tap opens the sender's card.
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> rankLevel;
  engine::Ref<EmojiText> msg;
  /// Joins the party that the message announces.
  engine::Ref<engine::ui::Button> btn;
  /// The row is this much taller than its bubble: the room of the name above it.
  float nameHeight = 0;
  /// Room above and below the text inside the bubble together; a wrapped text taller than its bubble makes the
  /// bubble grow by what it needs.
  float textPadding = 0;

  // --- state ---
  ChatData chatData;
  engine::Ref<UIMenuChat> chat;
  /// The channel the bubble was placed on.
  int typeId = 0;

  void Init(UIMenuChat& screen, int channel, const ChatData& data);
  /// Fills and sizes the bubble.
  void RefreshItem();
  /// The head: the sender's card.
  void OnClickItem();
  /// The join button: the world recruitment's party, unless it is gone or is the player's own.
  void OnClickSelect();

  /// The bubble's size for a text of `textWidth` in a list `listWidth` wide on a canvas `screenWidth` wide.
  static engine::Vec2 BubbleSize(float textWidth, bool joinButton, float listWidth, float screenWidth);
};

class UIChatFriendListItem : public engine::Component {
 public:
  // --- authored ---
  /// The row's background, which is its button.
  engine::Ref<engine::ui::Image> bg;
  engine::Ref<engine::ui::Image> icon;
  engine::Ref<engine::ui::Text> playerName;
  engine::Ref<engine::ui::Text> rankLevel;
  engine::Ref<UISelectText> online;
  engine::Ref<engine::Object> redPoint;
  /// The background of the selected row and of the others.
  engine::ui::Color selectedColor{0.28f, 0.28f, 0.28f, 1};
  engine::ui::Color normalColor{0, 0, 0, 1};

  // --- state ---
  proto::C_FriendData friendData;
  engine::Ref<UIMenuChat> chat;

  void Init(UIMenuChat& screen, const proto::C_FriendData& data);
  void RefreshItem();
  void SetRedPoint(bool isVisible);
  void SetSelect(bool isSelect);
  void OnClickItem();
};

}  // namespace borl
