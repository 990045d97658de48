/*
 * Builds four profile screens from shared pieces: a titled panel with a close button, a head at
 * the left, text lines beside it and a row of counts. Each builder makes its screen, lays out the
 * controls and stores them in the screen's fields, then ties the buttons to the screen's own
 * methods. The callbacks hold a Ref to the screen rather than a C++ reference and do nothing when
 * TryGet gives null. The picker also gets a function that builds one head cell on demand.
 */
#include "content/screens/profile/ProfileScreens.h"

#include <functional>

#include "content/screens/ScreenKit.h"
#include "content/screens/profile/HeadPicture.h"
#include "ui/profile/UIMenuMyPlayerCard.h"
#include "ui/profile/UIMenuOtherPlayerCard.h"
#include "ui/profile/UIMenuPlayerIconSetting.h"
#include "ui/profile/UIMenuPlayerInfo.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;
using MenuType = UIMenuBase::MenuType;

// The layouts below measure down from the panel's top edge and add this height first, so it has to
// cover the title band.
constexpr float kTitleHeight = 72;
constexpr Vec2 kCardSize{560, 420};
constexpr float kCardHead = 120;
constexpr float kStatHeight = 92;
constexpr Vec2 kPickerSize{640, 540};
constexpr float kPickerCell = 104;
constexpr Vec2 kInfoSize{560, 330};
constexpr float kInfoHead = 96;
constexpr float kEditWidth = 96;
// Used twice on the info screen, as the caption's width and as the shift of the ID after it, which
// keeps the two from overlapping.
constexpr float kIdCaptionWidth = 96;

/// The card's panel with its title band and a close button bound to `close`.
Object& CardPanel(Object& root, const char* title, Vec2 panelSize, std::function<void()> close) {
  kit::Scrim(root);
  Object& panel = kit::Panel(root, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), panelSize);
  kit::TitleBand(panel, title);
  Button& button = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  RectTransform::Of(button.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kMedium, -(kTitleHeight - size::kCompact) / 2), Vec2(size::kCompact));
  button.onClick.AddListener(std::move(close));
  return panel;
}

/// The row of three counts at the bottom of a card: likes, followers, followed players.
struct Stats {
  Text* likes;
  Text* fans;
  Text* follows;
};

// Stretches the row along the panel's bottom edge and adds the three boxes from left to right. The
// returned pointers refer to texts that belong to the row's objects, so they are valid only as
// long as those objects are.
Stats StatRow(Object& panel) {
  Object& row = kit::Element(panel, "Counts");
  RectTransform::Of(row).Stretch(Vec2(0, 0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                 Vec2(-space::kLarge, space::kLarge + kStatHeight));
  RowLayout& layout = row.Add<RowLayout>();
  layout.spacing = space::kMedium;
  layout.controlWidth = true;
  layout.expandHeight = true;
  // The number takes the upper 60 percent of the box and the caption the lower 40: of a height of
  // 92, that is 55.2 and 36.8 before the small margins.
  auto stat = [&row](const char* caption) {
    Object& box = CardRow(row, caption, kStatHeight);
    Flexible(box);
    Text& number = kit::Label(box, "0", type::kTitle, palette::kSea, TextAlign::Center);
    number.bold = true;
    number.wrap = false;
    RectTransform::Of(number.GetObject()).Stretch(Vec2(0, 0.4f), Vec2(1, 1), Vec2(0), Vec2(0, -space::kSmall));
    Text& label = kit::Label(box, caption, type::kCaption, palette::kInkMuted, TextAlign::Center);
    label.wrap = false;
    RectTransform::Of(label.GetObject()).Stretch(Vec2(0, 0), Vec2(1, 0.4f), Vec2(0, space::kSmall), Vec2(0));
    return &number;
  };
  Stats stats{};
  stats.likes = stat("获赞");
  stats.fans = stat("粉丝");
  stats.follows = stat("关注");
  return stats;
}

/// The head at the card's left, below the title.
Image& CardHead(Object& panel, float size) {
  Image& head = HeadPicture(panel, size);
  // HeadPicture returns the inner face, so it is the parent, the ring, that gets placed. The left
  // offset used here is repeated in each builder's `left`, which adds the head's size and one more
  // gap; change them together.
  RectTransform::Of(*head.GetObject().Parent())
      .Place(Vec2(0, 1), Vec2(space::kLarge + space::kMedium, -kTitleHeight - space::kLarge), Vec2(size));
  return head;
}

/// A text line right of the head, `fromTop` below the title band.
Text& InfoLine(Object& panel, float fromTop, float height, float left, float textSize, Color ink) {
  Text& text = kit::Label(panel, "", textSize, ink, TextAlign::Left);
  text.wrap = false;
  // The title height is added here, so callers must leave it out of `fromTop`. For example, a
  // `fromTop` of 24 gives a top of 96, and with a height of 40 the line covers 96 to 136 below the
  // panel's top.
  float top = kTitleHeight + fromTop;
  RectTransform::Of(text.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(left, -top - height), Vec2(-space::kLarge, -top));
  return text;
}

}  // namespace

// Besides filling the card's fields, this makes the head clickable and puts the name in an
// editable row with its button.
UIMenuMyPlayerCard& BuildMyPlayerCardScreen(Object& shakeRoot) {
  auto& card = MakeScreen<UIMenuMyPlayerCard>(shakeRoot, "MyPlayerCard", MenuType::MyPlayerCard);
  engine::Ref<UIMenuMyPlayerCard> owner = card;
  Object& panel = CardPanel(card.GetObject(), "我的名片", kCardSize, [owner] {
    if (auto* c = owner.TryGet()) c->UIResponse_Quit();
  });
  card.bg = panel;

  Image& head = CardHead(panel, kCardHead);
  // The head is the button that opens the picker.
  head.raycastTarget = true;
  Button& headButton = head.GetObject().Add<Button>();
  headButton.targetGraphic = &head;
  headButton.onClick.AddListener([owner] {
    if (auto* c = owner.TryGet()) c->OnClickToShowPlayerIconSetting();
  });
  Text& change = kit::Label(panel, "点击头像更换", type::kCaption, palette::kInkMuted, TextAlign::Center);
  change.wrap = false;
  float changeTop = kTitleHeight + space::kLarge + kCardHead + space::kTiny;
  // The caption starts one medium space left of the head and is wider than it by two, so its
  // centred text sits under the middle of the head.
  RectTransform::Of(change.GetObject())
      .Place(Vec2(0, 1), Vec2(space::kLarge, -changeTop), Vec2(kCardHead + 2 * space::kMedium, size::kIcon));
  // The button's own image is the head: the card's Init sets the sprite of the button's image.
  card.myPlayerIcon = headButton;

  float left = space::kLarge + space::kMedium + kCardHead + space::kLarge;
  Object& nameRow = kit::Element(panel, "Name");
  float nameTop = kTitleHeight + space::kLarge;
  RectTransform::Of(nameRow).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(left, -nameTop - size::kControl),
                                     Vec2(-space::kLarge, -nameTop));
  RowLayout& row = nameRow.Add<RowLayout>();
  row.spacing = space::kSmall;
  row.controlWidth = true;
  row.expandHeight = true;
  TextField& name = kit::MakeTextField(nameRow, "你的昵称");
  Flexible(name.GetObject());
  // The field starts read-only. The button beside it calls EditPlayerName, and the end of an edit
  // goes to OnNameInPutOver.
  name.readOnly = true;
  name.onEndEdit.AddListener([owner](const std::string&) {
    if (auto* c = owner.TryGet()) c->OnNameInPutOver();
  });
  card.myPlayerName = name;
  Button& edit = kit::MakeButton(nameRow, "修改", kit::Tone::Secondary);
  edit.GetObject().Add<LayoutElement>().preferredWidth = kEditWidth;
  edit.onClick.AddListener([owner] {
    if (auto* c = owner.TryGet()) c->EditPlayerName();
  });
  card.editPlayerNameBtn = edit;
  // Puts the ID one medium gap below the name row. Unlike `nameTop`, this sum has no title height,
  // because InfoLine adds it.
  card.myPlayerID = InfoLine(panel, space::kLarge + size::kControl + space::kMedium, size::kCompact, left, type::kBody,
                             palette::kInkMuted);

  Stats stats = StatRow(panel);
  card.myPlayerGetPraiseCount = stats.likes;
  card.myPlayerFansCount = stats.fans;
  card.myPlayerFollowCount = stats.follows;
  return card;
}

// Follows the layout of the own card, but the name is a plain text line and the head stays
// unclickable.
UIMenuOtherPlayerCard& BuildOtherPlayerCardScreen(Object& shakeRoot) {
  auto& card = MakeScreen<UIMenuOtherPlayerCard>(shakeRoot, "OtherPlayerCard", MenuType::OtherPlayerCard);
  engine::Ref<UIMenuOtherPlayerCard> owner = card;
  Object& panel = CardPanel(card.GetObject(), "玩家名片", kCardSize, [owner] {
    if (auto* c = owner.TryGet()) c->UIResponse_Quit();
  });
  card.bg = panel;
  card.otherPlayerIcon = CardHead(panel, kCardHead);
  float left = space::kLarge + space::kMedium + kCardHead + space::kLarge;
  Text& name = InfoLine(panel, space::kLarge, size::kControl, left, type::kTitle, palette::kInk);
  name.bold = true;
  card.otherPlayerName = name;
  card.otherPlayerID =
      InfoLine(panel, space::kLarge + size::kControl, size::kCompact, left, type::kBody, palette::kInkMuted);

  Vec2 buttonSize(180, size::kControl);
  // Adds up what lies above the buttons: the title, the gap under it, the name line and the ID
  // line, then a small gap.
  float buttonTop = kTitleHeight + space::kLarge + size::kControl + size::kCompact + space::kSmall;
  // The outer lambda may capture by reference since it runs only during this build. The listener
  // outlives the build, so it copies `owner` and the method pointer.
  auto action = [&](const char* label, kit::Tone tone, void (UIMenuOtherPlayerCard::*press)()) -> Button& {
    Button& button = kit::MakeButton(panel, label, tone);
    RectTransform::Of(button.GetObject()).Place(Vec2(0, 1), Vec2(left, -buttonTop), buttonSize);
    button.onClick.AddListener([owner, press] {
      if (auto* c = owner.TryGet()) (c->*press)();
    });
    return button;
  };
  // Both buttons get the same rectangle, so they read as one switch only while the card keeps just
  // one of them active.
  card.followBtn = action("+关注", kit::Tone::Primary, &UIMenuOtherPlayerCard::OnClickFollowBtn);
  card.cancelFollowBtn = action("取消关注", kit::Tone::Secondary, &UIMenuOtherPlayerCard::OnClickCancelFollow);

  Stats stats = StatRow(panel);
  card.otherPlayerGetPraiseCount = stats.likes;
  card.otherPlayerFansCount = stats.fans;
  card.otherPlayerFollowCount = stats.follows;
  return card;
}

// Makes an empty grid and the function for its cells; no head cell is created during the build
// itself.
UIMenuPlayerIconSetting& BuildPlayerIconSettingScreen(Object& shakeRoot) {
  auto& picker = MakeScreen<UIMenuPlayerIconSetting>(shakeRoot, "PlayerIconSetting", MenuType::PlayerIconSetting);
  engine::Ref<UIMenuPlayerIconSetting> owner = picker;
  Object& panel = CardPanel(picker.GetObject(), "选择头像", kPickerSize, [owner] {
    if (auto* p = owner.TryGet()) p->OnClickToClose();
  });
  picker.bg = panel;

  Object& grid = kit::Element(panel, "Heads");
  // Keeps the grid clear of the confirm button: its offset from the bottom, its height and a
  // medium gap.
  float bottom = space::kLarge + size::kControl + space::kMedium;
  RectTransform::Of(grid).Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, bottom),
                                  Vec2(-space::kLarge, -kTitleHeight - space::kMedium));
  GridLayout& cells = grid.Add<GridLayout>();
  cells.cellSize = Vec2(kPickerCell);
  cells.cellSpacing = Vec2(space::kMedium);
  picker.content = RectTransform::Of(grid);

  // Makes one cell under the given parent and returns its PlayerIcon. It can run long after the
  // build has returned, so it captures `owner` by value and no local by reference.
  picker.playerIcon = [owner](Object& parent) -> PlayerIcon& {
    Object& cell = kit::Element(parent, "Head");
    Image& hit = cell.Add<Image>();
    // Fully transparent, but still the cell's target for the pointer: the images of the ring and
    // the head have raycastTarget off, so presses on them land here.
    hit.color = Color(0);
    Button& button = cell.Add<Button>();
    button.targetGraphic = &hit;
    auto& icon = cell.Add<PlayerIcon>();
    // The selection ring: a disc behind the head, a little wider than it.
    Object& ring = kit::Element(cell, "Ring");
    RectTransform::Of(ring).Fill();
    Image& circle = ring.Add<Image>();
    circle.sprite = Theme::Get().Circle();
    circle.color = palette::kSea;
    circle.raycastTarget = false;
    // Each cell starts unselected. The ring is made before the head so that it lies behind it, and
    // it stays reachable through `selectCircle`.
    ring.SetActive(false);
    icon.selectCircle = ring;
    // The head is smaller than the cell by a small space on each side, and that margin is where
    // the disc behind it shows.
    Image& head = HeadPicture(cell, kPickerCell - 2 * space::kSmall);
    RectTransform::Of(*head.GetObject().Parent()).Place(Vec2(0.5f), Vec2(0), Vec2(kPickerCell - 2 * space::kSmall));
    icon.playerIcon = head;
    // The raw pointer is sound here because the listener belongs to a button on this same cell and
    // goes away with it.
    engine::Object* self = &cell;
    button.onClick.AddListener([owner, self] {
      if (auto* p = owner.TryGet()) p->OnClickToSelect(*self);
    });
    return icon;
  };

  Button& ok = kit::MakeButton(panel, "确定", kit::Tone::Primary);
  RectTransform::Of(ok.GetObject()).Place(Vec2(0.5f, 0), Vec2(0, space::kLarge), Vec2(220, size::kControl));
  ok.onClick.AddListener([owner] {
    if (auto* p = owner.TryGet()) p->OnClickToChoisePlayerIcon();
  });
  // The confirm button starts hidden; the picker gets its object in `okBtn` so that it can show it
  // later.
  ok.GetObject().SetActive(false);
  picker.okBtn = ok.GetObject();
  return picker;
}

// The close button and the confirm button both call UIResponse_Close, so this screen has no
// separate way to cancel. The name field gets no listener here; the screen reaches it through
// `nameInput`.
UIMenuPlayerInfo& BuildPlayerInfoScreen(Object& shakeRoot) {
  auto& info = MakeScreen<UIMenuPlayerInfo>(shakeRoot, "PlayerInfo", MenuType::PlayerInfo);
  engine::Ref<UIMenuPlayerInfo> owner = info;
  Object& panel = CardPanel(info.GetObject(), "个人资料", kInfoSize, [owner] {
    if (auto* p = owner.TryGet()) p->UIResponse_Close();
  });
  info.playerIcon = CardHead(panel, kInfoHead);
  float left = space::kLarge + space::kMedium + kInfoHead + space::kLarge;
  Object& nameRow = kit::Element(panel, "Name");
  float nameTop = kTitleHeight + space::kLarge;
  RectTransform::Of(nameRow).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(left, -nameTop - size::kControl),
                                     Vec2(-space::kLarge, -nameTop));
  RowLayout& row = nameRow.Add<RowLayout>();
  row.spacing = space::kSmall;
  row.controlWidth = true;
  row.expandHeight = true;
  TextField& name = kit::MakeTextField(nameRow, "你的昵称");
  Flexible(name.GetObject());
  info.nameInput = name;
  Button& random = IconTextButton(nameRow, "随机", Icon::Dice, kit::Tone::Secondary);
  random.GetObject().Add<LayoutElement>().preferredWidth = kEditWidth + space::kLarge;
  random.onClick.AddListener([owner] {
    if (auto* p = owner.TryGet()) p->OnClickRandName();
  });
  info.btnName = random;
  // Measured from below the title band. The caption subtracts the title height itself while
  // InfoLine adds it inside, so both end up on the same line.
  float idTop = space::kLarge + size::kControl + space::kMedium;
  Text& caption = kit::Label(panel, "用户ID：", type::kBody, palette::kInkMuted, TextAlign::Left);
  caption.wrap = false;
  RectTransform::Of(caption.GetObject())
      .Place(Vec2(0, 1), Vec2(left, -kTitleHeight - idTop), Vec2(kIdCaptionWidth, size::kCompact));
  // Starts where the caption's 96 ends, so the ID follows it directly and can use the rest of the
  // panel's width.
  info.text_ID = InfoLine(panel, idTop, size::kCompact, left + kIdCaptionWidth, type::kBody, palette::kInk);
  Button& done = kit::MakeButton(panel, "确定", kit::Tone::Primary);
  RectTransform::Of(done.GetObject()).Place(Vec2(0.5f, 0), Vec2(0, space::kLarge), Vec2(220, size::kControl));
  done.onClick.AddListener([owner] {
    if (auto* p = owner.TryGet()) p->UIResponse_Close();
  });
  return info;
}

}  // namespace borl::content
