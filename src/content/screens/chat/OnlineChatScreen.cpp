/*
 * Builds the online chat's object tree in code and hands the finished parts to one UIMenuChat,
 * which keeps references to them. The compact bar is made first, then the full view with its tabs,
 * lists, bottom row and emoji picker; both builders write straight into the chat's fields, so the
 * chat has to exist before they run. Message, notice and friend rows are not made here: the chat
 * receives functions that build one row under a given parent. Clicks travel back through small
 * listeners that call the chat's own methods. Parts that depend on state, such as marks, the
 * picker and the full view, start inactive.
 */
#include "content/screens/chat/OnlineChatScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "content/screens/ScreenKit.h"
#include "content/screens/chat/EmojiAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextField.h"
#include "ui/chat/EmojiText.h"
#include "ui/chat/UIChatListItem.h"
#include "ui/chat/UIMenuChat.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

// The compact bar.
constexpr Vec2 kBarSize{380, 48};
constexpr Vec2 kChipSize{64, 32};
constexpr float kBadgeSize = 26;
constexpr Color kBarBack(0.05f, 0.07f, 0.11f, 0.72f);
constexpr Color kTickerInk(1, 1, 1, 0.95f);

// The full view. The tab column and the friend list leave the message list its left insets.
constexpr Vec2 kPanelSize{1000, 580};
constexpr float kTabWidth = 64;
constexpr float kTabHeight = 84;
constexpr float kFriendListLeft = 85;
constexpr float kFriendListWidth = 232;
constexpr float kBottomRow = size::kControl;
constexpr float kRowBottom = space::kMedium;
// Bottom edge of the two lists and the picker: the bottom row's own margin, its height, and one
// more margin above it.
constexpr float kListBottom = kRowBottom + kBottomRow + space::kMedium;
constexpr float kSendWidth = 120;
constexpr float kRecruitWidth = 100;
// Strip kept free at the panel's right for the close button, its side plus a margin on both sides,
// so the message list never runs under it.
constexpr float kCloseColumn = size::kCompact + 2 * space::kMedium;
constexpr float kMarkSize = 14;

// Bubbles.
constexpr float kHeadSize = 48;
constexpr float kNameHeight = 26;
constexpr float kBubbleX = kHeadSize + space::kMedium;
// Half of the item's text margin on the left and half on the right, so the two insets add up to
// exactly kTextMargin. Change the margin there, not here.
constexpr float kBubblePadX = UIChatListItem::kTextMargin / 2;
constexpr float kBubblePadY = 10;
constexpr float kMessageSize = 22;
constexpr Vec2 kJoinSize{88, 40};
constexpr Color kOtherBubble = palette::kSurfaceSunk;
constexpr Color kOwnBubble = Rgb(0xD4EFC4);
constexpr float kNoticeHeight = 30;

// Friend rows.
constexpr float kFriendRowHeight = 72;
constexpr float kFriendHead = 44;
constexpr Color kFriendRow = palette::kSurfaceSunk;
constexpr Color kFriendRowSelected = Rgb(0xCDE5EF);
// Share of a friend row's width where the online line ends and the title begins. In a row 200 wide
// the split is at 120.
constexpr float kOnlineShare = 0.6f;
constexpr float kTitleSize = 16;
constexpr Color kTitleInk = Rgb(0xC98A12);

// The emoji picker.
constexpr int kPickerColumns = 8;
constexpr float kPickerCell = 52;
constexpr float kPickerGap = space::kSmall;

constexpr const char* kInputHint = "说点什么吧…";

// Adds the image to an object that exists already. Sliced drawing keeps the corners at their
// radius however far the box is stretched. The image is returned so that callers can make it a
// button's target or take it out of pointer hits.
Image& Rounded(Object& o, Color colour, float corner) {
  Image& image = o.Add<Image>();
  image.sprite = Theme::Get().RoundedRect(corner);
  image.type = ImageType::Sliced;
  image.color = colour;
  return image;
}

// Takes no pointer hits, so a mark lying on a tab, a friend row or the bar doesn't swallow the
// click meant for the button below. Callers still have to place it, and to hide it if it starts
// unseen.
Image& Dot(Object& parent, const char* name, Color colour, float side) {
  Object& dot = kit::Element(parent, name);
  RectTransform::Of(dot).sizeDelta = Vec2(side);
  Image& image = dot.Add<Image>();
  image.sprite = Theme::Get().Circle();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

// The listener holds a Ref instead of a plain reference and looks the chat up at the moment of the
// click, so a click that finds no chat does nothing. `call` is copied into the listener, so
// whatever it captures must stay valid after the builder returns; capture numbers by value.
template <class F>
void OnClick(Button& button, UIMenuChat& chat, F call) {
  engine::Ref<UIMenuChat> owner = chat;
  button.onClick.AddListener([owner, call] {
    if (auto* screen = owner.TryGet()) call(*screen);
  });
}

// --- rows ---

/// A bubble: the head on the sender's side, the name above the bubble, the bubble sized by its text.
UIChatListItem& Bubble(Object& parent, bool own) {
  Object& row = kit::Element(parent, own ? "My Bubble" : "Bubble");
  // Room for the name and a single line of text, as a starting height for the layout.
  row.Add<LayoutElement>().preferredHeight = kNameHeight + UIChatListItem::kLineHeight;
  auto& item = row.Add<UIChatListItem>();
  item.nameHeight = kNameHeight;
  // Top and bottom padding together, 2 * 10 = 20. It has to match the vertical offsets given to
  // the message text below, or the text and its bubble would disagree in height.
  item.textPadding = 2 * kBubblePadY;
  // `side` serves as both anchor and pivot in x, 1 for the right edge and 0 for the left; `toward`
  // is the direction from that edge into the row. An own bubble thus sits at x = -kBubbleX from
  // the right edge, another player's at +kBubbleX from the left.
  float side = own ? 1.0f : 0.0f;
  float toward = own ? -1.0f : 1.0f;

  Object& head = kit::Element(row, "Head");
  RectTransform::Of(head).Place(Vec2(side, 1), Vec2(0), Vec2(kHeadSize));
  RectTransform::Of(head).pivot = Vec2(side, 1);
  Image& picture = head.Add<Image>();
  picture.preserveAspect = true;
  head.Add<Button>().targetGraphic = &picture;
  item.icon = picture;

  Text& name = kit::Label(row, "", type::kCaption, palette::kInkMuted, own ? TextAlign::Right : TextAlign::Left);
  name.wrap = false;
  // The name fills the top 26 units of the row and leaves out the head's column, on the right for
  // an own message and on the left otherwise.
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(own ? 0 : kBubbleX, -kNameHeight), Vec2(own ? -kBubbleX : 0, 0));
  item.playerName = name;

  Object& bubble = kit::Element(row, "Bubble");
  auto& frame = RectTransform::Of(bubble);
  frame.Place(Vec2(side, 1), Vec2(toward * kBubbleX, -kNameHeight), Vec2(UIChatListItem::kMinWidth, 0));
  // With the pivot in the upper corner on the sender's side, a change of size moves only the inner
  // and lower edges, and the bubble stays beside its head. The height starts at 0 because it
  // depends on the text.
  frame.pivot = Vec2(side, 1);
  Image& back = Rounded(bubble, own ? kOwnBubble : kOtherBubble, radius::kMedium);
  back.raycastTarget = false;
  item.bg = back;

  Object& textObject = kit::Element(bubble, "Message");
  auto& text = textObject.Add<EmojiText>();
  text.fontSize = kMessageSize;
  text.color = palette::kInk;
  text.alignment = TextAlign::Left;
  text.atlas = EmojiAtlas::Get().Texture();
  // The join button takes the right end of an invitation's bubble.
  RectTransform::Of(textObject).Fill().SetOffsets(Vec2(kBubblePadX, kBubblePadY), Vec2(-kBubblePadX, -kBubblePadY));
  item.msg = text;

  Button& join = kit::MakeButton(bubble, "加入", kit::Tone::Primary);
  join.GetObject().SetName("Join");
  RectTransform::Of(join.GetObject()).Place(Vec2(1, 0.5f), Vec2(-space::kSmall, 0), kJoinSize);
  item.btn = join;
  // Both kinds of bubble carry the button, hidden, so a row needs no rebuilding to become an
  // invitation.
  join.GetObject().SetActive(false);
  return item;
}

// Has the signature the chat's itemTips expects, a parent in and the new row out, so it is
// assigned there directly. The row has a fixed height and neither head nor bubble.
Text& Notice(Object& parent) {
  Text& text = kit::Label(parent, "", type::kCaption, palette::kInkMuted, TextAlign::Center);
  text.GetObject().SetName("Notice");
  text.GetObject().Add<LayoutElement>().preferredHeight = kNoticeHeight;
  return text;
}

// Assigned to the chat as friendItem and run for one row at a time. The upper half of the row
// holds the name, the lower half the online line and the title, all to the right of the head.
UIChatFriendListItem& FriendRow(Object& parent) {
  Object& row = kit::Element(parent, "Friend");
  row.Add<LayoutElement>().preferredHeight = kFriendRowHeight;
  auto& item = row.Add<UIChatFriendListItem>();
  Image& back = Rounded(row, kFriendRow, radius::kSmall);
  // The button's graphic and the item's `bg` are the same image, so the selection colours are
  // applied to the very box that takes the click.
  row.Add<Button>().targetGraphic = &back;
  item.bg = back;
  item.normalColor = kFriendRow;
  item.selectedColor = kFriendRowSelected;

  Object& head = kit::Element(row, "Head");
  RectTransform::Of(head).Place(Vec2(0, 0.5f), Vec2(space::kSmall, 0), Vec2(kFriendHead));
  Image& picture = head.Add<Image>();
  picture.preserveAspect = true;
  // Unlike the head in a message bubble, this one is no button of its own; a click on it has to
  // reach the row.
  picture.raycastTarget = false;
  item.icon = picture;

  // Gap, head, gap: the text starts 2 * kSmall + 44 from the row's left edge.
  float textX = 2 * space::kSmall + kFriendHead;
  Text& name = kit::Label(row, "", type::kBody, palette::kInk, TextAlign::Left);
  name.wrap = false;
  name.bold = true;
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 0.5f), Vec2(1, 1), Vec2(textX, 0), Vec2(-space::kLarge, -space::kTiny));
  item.playerName = name;

  // The online line, and the reputation title beside it.
  Text& online = kit::Label(row, "", type::kCaption, palette::kInkMuted, TextAlign::Left);
  online.wrap = false;
  RectTransform::Of(online.GetObject())
      .Stretch(Vec2(0, 0), Vec2(kOnlineShare, 0.5f), Vec2(textX, space::kTiny), Vec2(0));
  Text& title = kit::Label(row, "", kTitleSize, kTitleInk, TextAlign::Right);
  title.wrap = false;
  title.GetObject().SetName("Title");
  RectTransform::Of(title.GetObject())
      .Stretch(Vec2(kOnlineShare, 0), Vec2(1, 0.5f), Vec2(0, space::kTiny), Vec2(-space::kSmall, 0));
  item.rankLevel = title;

  auto& look = online.GetObject().Add<UISelectText>();
  look.text = online;
  look.color = {palette::kInkMuted, palette::kLeaf, Rgb(0xD9822B)};
  item.online = look;

  Image& mark = Dot(row, "Unread", palette::kCoral, kMarkSize);
  RectTransform::Of(mark.GetObject()).Place(Vec2(1, 1), Vec2(-space::kMedium, -space::kMedium), Vec2(kMarkSize));
  item.redPoint = &mark.GetObject();
  mark.GetObject().SetActive(false);
  return item;
}

// --- the views ---

void BuildBar(Object& root, UIMenuChat& chat) {
  Object& compact = kit::Element(root, "Compact");
  RectTransform::Of(compact).Fill();
  Object& bar = kit::Element(compact, "Bar");
  // Placed by its centre wherever the screen's opener anchors it.
  RectTransform::Of(bar).Place(Vec2(0), Vec2(0), kBarSize);
  RectTransform::Of(bar).pivot = Vec2(0.5f);
  Image& back = Rounded(bar, kBarBack, radius::kMedium);
  Button& open = bar.Add<Button>();
  open.targetGraphic = &back;
  OnClick(open, chat, [](UIMenuChat& c) { c.OnClickChat(); });
  // The chat gets the bar itself and not the full-size holder around it, so moving chatObj moves
  // just the bar.
  chat.chatObj = &bar;

  Object& chip = kit::Element(bar, "Channel");
  RectTransform::Of(chip).Place(Vec2(0, 0.5f), Vec2(space::kSmall, 0), kChipSize);
  // Without this the chip would catch the pointer, and a click on the channel name would not open
  // the chat.
  Rounded(chip, palette::kSea, radius::kSmall).raycastTarget = false;
  Text& channel = kit::Label(chip, "", type::kCaption, palette::kOnColor, TextAlign::Center);
  channel.bold = true;
  channel.wrap = false;
  RectTransform::Of(channel.GetObject()).Fill();
  chat.chatTypeName = channel;

  Object& line = kit::Element(bar, "Ticker");
  auto& ticker = line.Add<EmojiText>();
  ticker.fontSize = type::kCaption;
  ticker.color = kTickerInk;
  ticker.wrap = false;
  ticker.alignment = TextAlign::Left;
  // The build's first request for the atlas. If it has not been drawn yet it is drawn here, and a
  // bad drawing throws AssetError out of the whole screen build.
  ticker.atlas = EmojiAtlas::Get().Texture();
  float tickerX = 2 * space::kSmall + kChipSize.x;
  RectTransform::Of(line).Fill().SetOffsets(Vec2(tickerX, 0), Vec2(-space::kMedium, 0));
  // With wrapping off a long message runs on past the line's right end; the mask is there to cut
  // it.
  line.Add<Mask>();
  chat.chatMsg = ticker;

  Image& badge = Dot(bar, "Badge", palette::kCoral, kBadgeSize);
  // It stands out over the bar's corner.
  RectTransform::Of(badge.GetObject()).Place(Vec2(1, 1), Vec2(kBadgeSize / 3), Vec2(kBadgeSize));
  Text& count = kit::Label(badge.GetObject(), "", type::kCaption * 0.8f, palette::kOnColor, TextAlign::Center);
  count.bold = true;
  count.wrap = false;
  RectTransform::Of(count.GetObject()).Fill();
  // Only the number is handed over. The disc is its parent object and starts inactive, so showing
  // the count means activating that parent, not just setting the text.
  chat.chatCount = count;
  badge.GetObject().SetActive(false);
}

// `index` picks the label and is what a click passes to UIResponse_Select; it must lie within
// kChannelNames, since nothing checks it. The unread mark is appended to chat.redPoints, so call
// this once per channel and in channel order, or marks and tabs no longer share an index.
UISelectButton& ChannelTab(Object& column, int index, UIMenuChat& chat) {
  Button& tab = kit::MakeButton(column, UIMenuChat::kChannelNames[static_cast<size_t>(index)], kit::Tone::Secondary);
  tab.GetObject().Add<LayoutElement>().preferredHeight = kTabHeight;
  auto& look = tab.GetObject().Add<UISelectButton>();
  look.bg = tab.GetObject().Get<Image>();
  look.colorBg = {palette::kSurfaceSunk, palette::kSea};
  look.text = tab.GetObject().GetInChildren<Text>(true);
  look.colorText = {palette::kInkMuted, palette::kOnColor};
  OnClick(tab, chat, [index](UIMenuChat& c) { c.UIResponse_Select(index); });
  Image& mark = Dot(tab.GetObject(), "Unread", palette::kCoral, kMarkSize);
  RectTransform::Of(mark.GetObject()).Place(Vec2(1, 1), Vec2(-space::kSmall, -space::kSmall), Vec2(kMarkSize));
  chat.redPoints.emplace_back(&mark.GetObject());
  mark.GetObject().SetActive(false);
  return look;
}

void BuildPicker(Object& panel, UIMenuChat& chat) {
  EmojiText::LoadTable();
  std::vector<std::pair<int, const EmojiText::EmojiInfo*>> emoji;
  emoji.reserve(EmojiText::m_EmojiIndexDict.size());
  // The table's keys are texts such as "[12]". Dropping the first character leaves "12]", and stoi
  // stops at the bracket and gives 12. A key with no number after its first character makes stoi
  // throw.
  for (const auto& [code, info] : EmojiText::m_EmojiIndexDict) emoji.emplace_back(std::stoi(code.substr(1)), &info);
  // Sorted by number because text order would put "[10]" before "[2]".
  std::sort(emoji.begin(), emoji.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  // Rounds up to whole rows: 16 emoji give 23 / 8 = 2 rows, 17 give 24 / 8 = 3, and an empty table
  // gives 0.
  int rows = (static_cast<int>(emoji.size()) + kPickerColumns - 1) / kPickerColumns;
  // One gap more than there are cells in each direction, for the two outer edges. The width is 8 *
  // 52 = 416 plus nine gaps; three rows are 156 high plus four gaps.
  Vec2 size(kPickerColumns * kPickerCell + (kPickerColumns + 1) * kPickerGap,
            static_cast<float>(rows) * kPickerCell + static_cast<float>(rows + 1) * kPickerGap);
  Object& picker = kit::Panel(panel, "Emoji", palette::kSurface, radius::kMedium);
  RectTransform::Of(picker).Place(Vec2(1, 0), Vec2(-space::kMedium, kListBottom), size);
  // Held by its lower right corner just above the bottom row, so more rows make it grow upward
  // over the message list.
  RectTransform::Of(picker).pivot = Vec2(1, 0);
  Object& grid = kit::Element(picker, "Grid");
  // This inset supplies the outer gaps counted in `size`; the spacing below supplies the inner
  // ones.
  RectTransform::Of(grid).Fill(kPickerGap);
  GridLayout& layout = grid.Add<GridLayout>();
  layout.cellSize = Vec2(kPickerCell);
  layout.cellSpacing = Vec2(kPickerGap);
  layout.columns = kPickerColumns;
  for (const auto& [number, info] : emoji) {
    Object& cell = kit::Element(grid, "Emoji " + std::to_string(number));
    Image& face = cell.Add<Image>();
    face.sprite = EmojiAtlas::Get().Picture(*info);
    face.preserveAspect = true;
    Button& pick = cell.Add<Button>();
    pick.targetGraphic = &face;
    // The number is copied under a new name because C++ before C++20 doesn't let a lambda capture
    // a structured binding directly. The listener keeps no pointer into the table.
    OnClick(pick, chat, [n = number](UIMenuChat& c) { c.OnClickSelectEmoji(n); });
  }
  chat.emojiObj = &picker;
  picker.SetActive(false);
}

void BuildFullView(Object& root, UIMenuChat& chat) {
  Object& full = kit::Element(root, "Full");
  RectTransform::Of(full).Fill();
  kit::Scrim(full);
  Object& panel = kit::Panel(full, "Panel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  chat.chatAll = &panel;

  Button& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  RectTransform::Of(close.GetObject()).Place(Vec2(1, 1), Vec2(-space::kMedium), Vec2(size::kCompact));
  OnClick(close, chat, [](UIMenuChat& c) { c.OnCloseChatAll(); });

  Object& tabs = kit::Element(panel, "Tabs");
  // The column is 3 * 84 + 16 = 268 high, enough for three tabs, while the loop below follows
  // kChannelCount. Change the two together.
  RectTransform::Of(tabs).Stretch(Vec2(0, 1), Vec2(0, 1), Vec2(space::kMedium, -space::kMedium - 3 * kTabHeight - 16),
                                  Vec2(space::kMedium + kTabWidth, -space::kMedium));
  ColumnLayout& column = tabs.Add<ColumnLayout>();
  column.spacing = space::kSmall;
  column.expandWidth = true;
  // The button goes into BtnsSelect at the same index at which ChannelTab puts its mark into
  // redPoints.
  for (int i = 0; i < UIMenuChat::kChannelCount; ++i) chat.BtnsSelect.emplace_back(&ChannelTab(tabs, i, chat));

  ScrollView& friends = kit::ScrollList(panel);
  friends.GetObject().SetName("Friends");
  RectTransform::Of(friends.GetObject())
      .Stretch(Vec2(0), Vec2(0, 1), Vec2(kFriendListLeft, kListBottom),
               Vec2(kFriendListLeft + kFriendListWidth, -space::kMedium));
  chat.friendScrollRect = friends;
  chat.parentFriendList = friends.content;
  chat.friendItem = FriendRow;
  friends.GetObject().SetActive(false);

  ScrollView& messages = kit::ScrollList(panel);
  messages.GetObject().SetName("Messages");
  RectTransform::Of(messages.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(UIMenuChat::kListInset, kListBottom), Vec2(-kCloseColumn, -space::kMedium));
  // Relies on the kit giving the list's content a ColumnLayout; the result is used without a null
  // check.
  messages.content->GetObject().Get<ColumnLayout>()->spacing = space::kMedium;
  chat.scrollRect = messages;
  chat.parentList = messages.content;
  // The lambdas fix the `own` argument. The written return type matters: without it the lambda
  // would return the item by value, a copy, instead of the component in the scene.
  chat.item = [](Object& parent) -> UIChatListItem& { return Bubble(parent, false); };
  chat.itemMe = [](Object& parent) -> UIChatListItem& { return Bubble(parent, true); };
  chat.itemTips = Notice;

  // The bottom row: the recruit button, the input, the emoji button and the send button.
  float rowTop = kRowBottom + kBottomRow;
  Button& recruit = kit::MakeButton(panel, UIMenuChat::kRecruitLabel, kit::Tone::Accent);
  recruit.GetObject().SetName("Recruit");
  // Starts at the same left inset as the input field, so while this button is shown the field has
  // to begin further right. It is hidden at first, and the field is laid out below as if it were
  // absent.
  RectTransform::Of(recruit.GetObject())
      .Stretch(Vec2(0), Vec2(0), Vec2(UIMenuChat::kInputInset, kRowBottom),
               Vec2(UIMenuChat::kInputInset + kRecruitWidth, rowTop));
  OnClick(recruit, chat, [](UIMenuChat& c) { c.UIResponse_Recruit(); });
  chat.RecruitButton = &recruit.GetObject();
  chat.RecruitButtonText = recruit.GetObject().GetInChildren<Text>(true);
  recruit.GetObject().SetActive(false);

  Button& send = IconTextButton(panel, UIMenuChat::kSendLabel, Icon::Chat, kit::Tone::Primary);
  send.GetObject().SetName("Send");
  RectTransform::Of(send.GetObject())
      .Stretch(Vec2(1, 0), Vec2(1, 0), Vec2(-space::kMedium - kSendWidth, kRowBottom), Vec2(-space::kMedium, rowTop));
  OnClick(send, chat, [](UIMenuChat& c) { c.OnClickSend(); });
  chat.ChatButton = send;
  chat.ChatButtonText = send.GetObject().GetInChildren<Text>(true);

  // Offsets on this side are counted from the panel's right edge: margin, send button, gap, then
  // the square emoji button, another gap, and the input field takes the width that remains.
  float emojiRight = space::kMedium + kSendWidth + space::kSmall;
  Button& emoji = kit::MakeButton(panel, "", kit::Tone::Quiet);
  emoji.GetObject().SetName("Emoji Button");
  RectTransform::Of(emoji.GetObject())
      .Stretch(Vec2(1, 0), Vec2(1, 0), Vec2(-emojiRight - kBottomRow, kRowBottom), Vec2(-emojiRight, rowTop));
  Object& face = kit::Element(emoji.GetObject(), "Face");
  RectTransform::Of(face).Fill(space::kSmall);
  Image& faceImage = face.Add<Image>();
  EmojiText::LoadTable();
  // Looked up with find, so a table without "[1]" gets no new entry; the button then just has no
  // picture and still works.
  if (auto first = EmojiText::m_EmojiIndexDict.find("[1]"); first != EmojiText::m_EmojiIndexDict.end())
    faceImage.sprite = EmojiAtlas::Get().Picture(first->second);
  faceImage.preserveAspect = true;
  faceImage.raycastTarget = false;
  // Reads emojiObj at click time, which lets the listener be added before BuildPicker has set that
  // field. ActiveSelf asks for the picker's own switch, whatever its parents' state.
  OnClick(emoji, chat, [](UIMenuChat& c) {
    if (c.emojiObj && c.emojiObj->ActiveSelf()) {
      c.OnClickCloseEmoji();
    } else {
      c.OnClickOpenEmoji();
    }
  });

  TextField& field = kit::MakeTextField(panel, kInputHint);
  field.GetObject().SetName("Input");
  float inputRight = emojiRight + kBottomRow + space::kSmall;
  RectTransform::Of(field.GetObject())
      .Stretch(Vec2(0), Vec2(1, 0), Vec2(UIMenuChat::kInputInset, kRowBottom), Vec2(-inputRight, rowTop));
  chat.inputField = field;

  BuildPicker(panel, chat);
  // Hides the scrim and the panel together through their parent. The panel, which the chat knows
  // as chatAll, stays switched on itself, so it shows only once "Full" is active.
  full.SetActive(false);
}

}  // namespace

// The chat component is made first because both builders fill its fields and bind their listeners
// to it. The returned reference points to a component of the scene, so the caller doesn't own it.
UIMenuChat& BuildOnlineChatScreen(Object& shakeRoot) {
  UIMenuChat& chat = MakeScreen<UIMenuChat>(shakeRoot, "Chat", UIMenuBase::MenuType::Chat);
  Object& root = chat.GetObject();
  root.Add<CanvasGroup>();
  BuildBar(root, chat);
  BuildFullView(root, chat);
  return chat;
}

}  // namespace borl::content
