/*
 * Lays out the party room: a titled panel at the left edge with the member rows and a bottom
 * strip, and a separate tips card in the top right corner. The strip holds the start, invite and
 * recruit buttons and, in the same place, the waiting note. BuildRoomScreen creates the objects
 * and gives the menu references to them; the names, and which parts show, are left for later. Kick
 * buttons report to their own row's item and the other buttons to the menu, through Refs, so a
 * click after the target has gone does nothing.
 */
#include "content/screens/room/RoomScreen.h"

#include <functional>

#include "content/screens/ScreenKit.h"
#include "ui/room/UIMenuRoom.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr float kEdge = 28;
constexpr float kPanelWidth = 690;
constexpr float kTitleHeight = 72;
constexpr float kRowHeight = 44;
constexpr float kCrownSize = 28;
constexpr float kKickSize = 36;
constexpr float kButtonHeight = size::kControl;
// The start button takes more of the button row than the other two.
constexpr float kStartShare = 1.4f;
// The title band's icon buttons sit centred in it.
constexpr float kIconTop = (kTitleHeight - size::kCompact) / 2;
constexpr Vec2 kTipsSize{370, 300};

constexpr const char* kTitle = "联机房间";
constexpr const char* kWaiting = "等待房主开始游戏…";
constexpr const char* kTips =
    "房主可以邀请好友或招募玩家，人齐后点击“开始游戏”。\n"
    "同样人数的房间会接着上次的进度玩；房主的存档即是大家的存档。";

// Counts a gap for each row, though eight rows have seven between them: 8 × 44 = 352 plus eight
// tiny gaps, so one gap stays free under the last row.
constexpr float kRowsHeight = kRoomRows * (kRowHeight + space::kTiny);
// Adds up, from top to bottom, the parts that BuildRoomScreen positions; a gap changed there has
// to change here too.
constexpr float kPanelHeight =
    kTitleHeight + space::kMedium + kRowsHeight + space::kMedium + kButtonHeight + space::kLarge;

// Builds one member's row, empty and hidden. `index` goes into the object's name and nothing else;
// the row's place in the column comes from the order of creation.
UIPlayerInfoItem& MemberRow(Object& parent, int index) {
  Object& row = CardRow(parent, "Member " + std::to_string(index), kRowHeight);
  auto& item = row.Add<UIPlayerInfoItem>();

  Object& crown = kit::Element(row, "Master");
  RectTransform::Of(crown).Place(Vec2(0, 0.5f), Vec2(space::kMedium, 0), Vec2(kCrownSize));
  Image& mark = crown.Add<Image>();
  mark.sprite = IconSet::Get().Of(Icon::Crown);
  mark.color = palette::kSun;
  mark.preserveAspect = true;
  mark.raycastTarget = false;
  item.imgMaster = mark;

  Text& name = kit::Label(row, "", type::kLabel, palette::kInk, TextAlign::Left);
  name.wrap = false;
  // The crown has a medium gap on both sides, hence two gaps + 28. The right offset does the same
  // for the kick button's 36, which keeps the name's box clear of both. The space is reserved even
  // if they are hidden, so names line up.
  float nameX = 2 * space::kMedium + kCrownSize;
  RectTransform::Of(name.GetObject()).Fill().SetOffsets(Vec2(nameX, 0), Vec2(-kKickSize - 2 * space::kMedium, 0));
  item.playerName = name;

  Button& kick = kit::IconButton(row, "Kick", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  RectTransform::Of(kick.GetObject()).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), Vec2(kKickSize));
  // The item gets the whole object rather than the Button, so it can switch the control off
  // entirely.
  item.button = &kick.GetObject();
  engine::Ref<UIPlayerInfoItem> owner = item;
  kick.onClick.AddListener([owner] {
    if (auto* member = owner.TryGet()) member->OnClickBtn();
  });
  row.SetActive(false);
  return item;
}

Button& RoomButton(Object& parent, const char* label, Icon icon, kit::Tone tone, float share, UIMenuRoom& room,
                   void (UIMenuRoom::*press)()) {
  Button& button = IconTextButton(parent, label, icon, tone);
  Flexible(button.GetObject(), share);
  engine::Ref<UIMenuRoom> owner = room;
  button.onClick.AddListener([owner, press] {
    if (auto* screen = owner.TryGet()) (screen->*press)();
  });
  return button;
}

// The card hangs from the root and not from the panel, so the panel's place and size don't affect
// it. It is inset by kEdge from the top and right edges and starts hidden; the menu reaches it
// through tipsShow.
void TipsCard(Object& root, UIMenuRoom& room) {
  Object& card = kit::Panel(root, "Tips");
  RectTransform::Of(card).Place(Vec2(1, 1), Vec2(-kEdge, -kEdge), kTipsSize);
  Text& title = kit::TitleBand(card, "玩法提示", palette::kLeaf);
  title.fontSize = type::kLabel;
  Text& text = kit::Label(card, kTips, type::kBody, palette::kInk, TextAlign::Left);
  // The top offset clears the title band's 72 and leaves a small gap before the text.
  RectTransform::Of(text.GetObject())
      .Fill()
      .SetOffsets(Vec2(space::kLarge, space::kMedium), Vec2(-space::kLarge, -kTitleHeight - space::kSmall));
  room.tipsShow = &card;
  card.SetActive(false);
}

}  // namespace

UIMenuRoom& BuildRoomScreen(Object& shakeRoot) {
  UIMenuRoom& room = MakeScreen<UIMenuRoom>(shakeRoot, "Room", UIMenuBase::MenuType::Room);
  Object& root = room.GetObject();

  Object& panel = kit::Panel(root, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0, 0.5f), Vec2(kEdge, 0), Vec2(kPanelWidth, kPanelHeight));
  kit::TitleBand(panel, kTitle);

  Button& back = kit::IconButton(panel, "Leave", IconSet::Get().Of(Icon::Back), kit::Tone::Quiet);
  RectTransform::Of(back.GetObject()).Place(Vec2(1, 1), Vec2(-space::kMedium, -kIconTop), Vec2(size::kCompact));
  engine::Ref<UIMenuRoom> owner = room;
  back.onClick.AddListener([owner] {
    if (auto* screen = owner.TryGet()) screen->UIResponse_Close();
  });
  Button& tips = kit::IconButton(panel, "TipsButton", IconSet::Get().Of(Icon::Chat), kit::Tone::Quiet);
  // Further left than the leave button by one button's width and a small gap, so the two stand
  // side by side in the title band.
  RectTransform::Of(tips.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kMedium - space::kSmall - size::kCompact, -kIconTop), Vec2(size::kCompact));
  tips.onClick.AddListener([owner] {
    if (auto* screen = owner.TryGet()) screen->OnClickTips();
  });

  Object& members = kit::Element(panel, "Members");
  float top = kTitleHeight + space::kMedium;
  RectTransform::Of(members).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -top - kRowsHeight),
                                     Vec2(-space::kLarge, -top));
  ColumnLayout& column = members.Add<ColumnLayout>();
  column.spacing = space::kTiny;
  column.expandWidth = true;
  // Rows gather at the top, so spare height ends up under the last one.
  column.childAlignment = TextAlign::Top;
  // infoItem[i] is the i-th row from the top. kRoomRows also sizes the panel, so a new count
  // reaches both.
  for (int i = 0; i < kRoomRows; ++i) room.infoItem.emplace_back(&MemberRow(members, i));

  Object& buttons = kit::Element(panel, "Buttons");
  RectTransform::Of(buttons).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                     Vec2(-space::kLarge, space::kLarge + kButtonHeight));
  RowLayout& row = buttons.Add<RowLayout>();
  row.spacing = space::kSmall;
  row.expandWidth = true;
  row.expandHeight = true;
  // The menu gets the three button objects and not their row, so it can show or hide them
  // separately.
  room.btnStart =
      &RoomButton(buttons, "开始游戏", Icon::Play, kit::Tone::Primary, kStartShare, room, &UIMenuRoom::OnClickStart)
           .GetObject();
  room.btnFriend =
      &RoomButton(buttons, "邀请", Icon::Friends, kit::Tone::Secondary, 1, room, &UIMenuRoom::OnClickFriend)
           .GetObject();
  room.btnRecruit =
      &RoomButton(buttons, "招募", Icon::Dice, kit::Tone::Accent, 1, room, &UIMenuRoom::OnClickRecruit).GetObject();

  Text& waiting = kit::Label(panel, kWaiting, type::kLabel, palette::kInkMuted, TextAlign::Center);
  waiting.GetObject().SetName("Waiting");
  // The same rectangle as the button row, since the note and the buttons are alternatives. Both
  // are active when this function returns, and the choice falls to the menu.
  RectTransform::Of(waiting.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
               Vec2(-space::kLarge, space::kLarge + kButtonHeight));
  room.waitObj = &waiting.GetObject();

  TipsCard(root, room);
  return room;
}

}  // namespace borl::content
