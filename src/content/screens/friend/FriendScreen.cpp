/*
 * Builds the friend screen as a tree of kit widgets and hands them to UIMenuFriend, which runs it.
 * BuildFriendScreen lays out the title, tabs, column title and scrolling list from the top down,
 * then adds the search panel as a hidden layer of its own. No players are filled in here: the menu
 * receives the list's content object and MakeRow as its row maker, and a row's UIFriendListItem
 * points at that row's widgets. Taps on the tabs and the screen's own buttons reach the menu or
 * the search panel through engine::Ref handles, tested at the moment of the tap.
 */
#include "content/screens/friend/FriendScreen.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/profile/HeadPicture.h"
#include "ui/friend/UIMenuFindFriend.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Vec2 kPanelSize{820, 560};
constexpr float kTitleHeight = 72;
constexpr float kTabsHeight = size::kCompact;
constexpr float kTabWidth = 140;
constexpr float kHeaderHeight = 26;
constexpr float kRowHeight = 76;
constexpr float kHeadSize = 56;
constexpr float kNameWidth = 250;
constexpr float kScoreWidth = 110;
constexpr float kOnlineWidth = 100;
constexpr Vec2 kActionSize{132, size::kCompact};
constexpr Vec2 kSearchPanelSize{460, 256};

// The online line: offline, online, in a game.
constexpr Color kOfflineInk = palette::kInkMuted;
constexpr Color kOnlineInk = palette::kLeaf;
constexpr Color kInGameInk = Rgb(0xD9822B);

// Columns from the row's left edge.
constexpr float kNameX = space::kMedium + kHeadSize + space::kMedium;
// A column starts where the one before it ends, plus a small gap, so widening the name or the
// score moves what follows: kScoreX is kNameX + 250 + space::kSmall, and kOnlineX lies another 110
// + space::kSmall further on. The action button is measured from the row's right edge and does not
// move with them, so the columns must stay clear of it.
constexpr float kScoreX = kNameX + kNameWidth + space::kSmall;
constexpr float kOnlineX = kScoreX + kScoreWidth + space::kSmall;

// Makes one text of a row as a fixed column. Both horizontal anchors sit on the row's left edge,
// so `left` and `width` are plain distances, while `bottom` and `top` are fractions of the row's
// height: in a row 76 high, 0.5 to 1 is the upper 38 (the name) and 0 to 0.5 the lower 38 (the
// id).
Text& Cell(Object& row, float size, Color ink, TextAlign align, float left, float width, float bottom, float top) {
  Text& text = kit::Label(row, "", size, ink, align);
  text.wrap = false;
  RectTransform::Of(text.GetObject()).Stretch(Vec2(0, bottom), Vec2(0, top), Vec2(left, 0), Vec2(left + width, 0));
  return text;
}

// The menu's row maker: adds a blank row under `parent` and returns its item. Neither button gets
// a listener here; the item is given both, the card as `bg` and the action button through `btn`.
UIFriendListItem& MakeRow(Object& parent) {
  Object& row = CardRow(parent, "Friend", kRowHeight);
  auto& item = row.Add<UIFriendListItem>();
  // The whole card is the row's button; the action button lies over it and takes its own taps.
  Image& face = *row.Get<Image>();
  // The button is hit through its graphic, so the card's face has to accept raycasts for a tap on
  // the row to count.
  face.raycastTarget = true;
  Button& tap = row.Add<Button>();
  tap.targetGraphic = &face;
  item.bg = tap;

  Image& head = HeadPicture(row, kHeadSize);
  // The picture returned sits inside an object of its own, and that parent is what gets placed;
  // moving the image alone would leave the parent behind.
  RectTransform::Of(*head.GetObject().Parent()).Place(Vec2(0, 0.5f), Vec2(space::kMedium, 0), Vec2(kHeadSize));
  item.icon = head;

  Text& name = Cell(row, type::kLabel, palette::kInk, TextAlign::Left, kNameX, kNameWidth, 0.5f, 1);
  name.bold = true;
  item.playerName = name;
  item.playerId = Cell(row, type::kCaption, palette::kInkMuted, TextAlign::Left, kNameX, kNameWidth, 0, 0.5f);
  item.score = Cell(row, type::kBody, palette::kSea, TextAlign::Center, kScoreX, kScoreWidth, 0, 1);

  Text& online = Cell(row, type::kBody, kOfflineInk, TextAlign::Center, kOnlineX, kOnlineWidth, 0, 1);
  auto& onlineLook = online.GetObject().Add<UISelectText>();
  onlineLook.text = online;
  // Indexed by state in the order of the ink constants: 0 offline, 1 online, 2 in a game.
  onlineLook.color = {kOfflineInk, kOnlineInk, kInGameInk};
  item.online = onlineLook;

  Button& action = kit::MakeButton(row, "", kit::Tone::Primary);
  action.GetObject().SetName("Action");
  RectTransform::Of(action.GetObject()).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), kActionSize);
  auto& look = action.GetObject().Add<UISelectButton>();
  look.bg = action.GetObject().Get<Image>();
  // Done (followed, invited, cannot), an offer (follow, invite), and unfollowing.
  look.colorBg = {palette::kSurface, palette::kLeaf, palette::kCoral};
  look.text = action.GetObject().GetInChildren<Text>(true);
  // Pairs by index with colorBg: state 0 is muted ink on the plain surface, states 1 and 2 the ink
  // for coloured grounds. A new state needs an entry in both lists.
  look.colorText = {palette::kInkMuted, palette::kOnColor, palette::kOnColor};
  item.btn = look;
  return item;
}

// Makes one tab with two looks, 0 sunken and muted, 1 coloured for the chosen tab. The index is
// copied into the listener, so a tab keeps its own number after this call returns.
UISelectButton& TabChip(Object& parent, const char* label, UIMenuFriend& screen, int index) {
  Button& tab = kit::MakeButton(parent, label, kit::Tone::Secondary);
  tab.GetObject().SetName(label);
  tab.GetObject().Add<LayoutElement>().preferredWidth = kTabWidth;
  auto& look = tab.GetObject().Add<UISelectButton>();
  look.bg = tab.GetObject().Get<Image>();
  look.colorBg = {palette::kSurfaceSunk, palette::kSea};
  look.text = tab.GetObject().GetInChildren<Text>(true);
  look.colorText = {palette::kInkMuted, palette::kOnColor};
  engine::Ref<UIMenuFriend> owner = screen;
  tab.onClick.AddListener([owner, index] {
    if (auto* s = owner.TryGet()) s->UIResponse_Select(index);
  });
  return look;
}

// The search panel: a field for a name or an id over a dimmed screen, with its two buttons.
UIMenuFindFriend& SearchPanel(Object& root) {
  Object& layer = kit::Element(root, "FindFriend");
  RectTransform::Of(layer).Fill();
  kit::Scrim(layer);
  auto& find = layer.Add<UIMenuFindFriend>();
  Object& panel = kit::Panel(layer, "Panel");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kSearchPanelSize);
  find.bg = panel;
  kit::TitleBand(panel, "查找玩家");
  TextField& field = kit::MakeTextField(panel, "输入玩家昵称或ID");
  RectTransform::Of(field.GetObject())
      .Place(Vec2(0.5f, 1), Vec2(0, -kTitleHeight - space::kLarge),
             Vec2(kSearchPanelSize.x - 2 * space::kLarge, size::kControl));
  find.inputField = field;
  engine::Ref<UIMenuFindFriend> owner = find;
  Button& cancel = kit::MakeButton(panel, "取消", kit::Tone::Secondary);
  Button& ok = kit::MakeButton(panel, "查找", kit::Tone::Primary);
  // Three large gaps (left, middle, right) come off the panel's 460 and the rest is halved. With a
  // gap of 20, for example, each button would be (460 - 60) / 2 = 200 wide.
  float buttonWidth = (kSearchPanelSize.x - 3 * space::kLarge) / 2;
  RectTransform::Of(cancel.GetObject()).Place(Vec2(0, 0), Vec2(space::kLarge), Vec2(buttonWidth, size::kControl));
  RectTransform::Of(ok.GetObject())
      .Place(Vec2(1, 0), Vec2(-space::kLarge, space::kLarge), Vec2(buttonWidth, size::kControl));
  cancel.onClick.AddListener([owner] {
    if (auto* f = owner.TryGet()) f->onClickClose();
  });
  ok.onClick.AddListener([owner] {
    if (auto* f = owner.TryGet()) f->onClickOK();
  });
  // Submitting the field does the same as the search button. The submitted text is ignored here
  // because the search panel already holds the field.
  field.onSubmit.AddListener([owner](const std::string&) {
    if (auto* f = owner.TryGet()) f->onClickOK();
  });
  layer.SetActive(false);
  return find;
}

}  // namespace

UIMenuFriend& BuildFriendScreen(Object& shakeRoot) {
  UIMenuFriend& menu = MakeScreen<UIMenuFriend>(shakeRoot, "Friend", UIMenuBase::MenuType::Friend);
  Object& root = menu.GetObject();
  kit::Scrim(root);
  Object& panel = kit::Panel(root, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  kit::TitleBand(panel, "好友");
  engine::Ref<UIMenuFriend> owner = menu;
  Button& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  // Half of the height the button leaves free in the title band goes above it, which centres it
  // vertically in the band.
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kMedium, -(kTitleHeight - size::kCompact) / 2), Vec2(size::kCompact));
  close.onClick.AddListener([owner] {
    if (auto* s = owner.TryGet()) s->UIResponse_Quit();
  });

  Object& tabs = kit::Element(panel, "Tabs");
  float top = kTitleHeight + space::kMedium;
  RectTransform::Of(tabs).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -top - kTabsHeight),
                                  Vec2(-space::kLarge, -top));
  RowLayout& row = tabs.Add<RowLayout>();
  row.spacing = space::kSmall;
  row.controlWidth = true;
  row.expandHeight = true;
  // A braced list is evaluated from left to right, so the chips are also created under `tabs` in
  // this order, and the row shows them as they are listed.
  menu.BtnsSelect = {
      &TabChip(tabs, "关注", menu, UIMenuFriend::kIdols), &TabChip(tabs, "粉丝", menu, UIMenuFriend::kFans),
      &TabChip(tabs, "附近", menu, UIMenuFriend::kNearby), &TabChip(tabs, "搜索结果", menu, UIMenuFriend::kSearch)};
  // An empty stretching element takes up the spare width and pushes the buttons after it to the
  // right end of the row.
  Flexible(kit::Element(tabs, "Gap"));
  Button& search = IconTextButton(tabs, "查找", Icon::Plus, kit::Tone::Primary);
  search.GetObject().Add<LayoutElement>().preferredWidth = kTabWidth;
  search.onClick.AddListener([owner] {
    if (auto* s = owner.TryGet()) s->UIResponse_AddFriend();
  });
  // The world recruitment, which neither opener of the screen offers.
  Button& recruit = kit::MakeButton(tabs, "招募", kit::Tone::Accent);
  recruit.GetObject().Add<LayoutElement>().preferredWidth = kTabWidth;
  recruit.onClick.AddListener([owner] {
    if (auto* s = owner.TryGet()) s->UIResponse_Recruit();
  });
  recruit.GetObject().SetActive(false);
  menu.RecruitButton = recruit.GetObject();

  // The column title stands over the rows' score column: their reputation, or on the nearby tab their distance.
  float headerTop = top + kTabsHeight + space::kSmall;
  Text& column = kit::Label(panel, "", type::kCaption, palette::kInkMuted, TextAlign::Center);
  column.wrap = false;
  column.GetObject().SetName("Column");
  // The list's left edge lies space::kLarge inside the panel, so that inset is added to kScoreX to
  // bring the title over the score cells.
  RectTransform::Of(column.GetObject())
      .Place(Vec2(0, 1), Vec2(space::kLarge + kScoreX, -headerTop), Vec2(kScoreWidth, kHeaderHeight));
  menu.txtTitle = column;

  ScrollView& list = kit::ScrollList(panel);
  list.GetObject().SetName("Players");
  float listTop = headerTop + kHeaderHeight;
  RectTransform::Of(list.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, space::kLarge), Vec2(-space::kLarge, -listTop));
  menu.parentList = &list.content->GetObject();
  menu.item = MakeRow;
  menu.findFriend = SearchPanel(root);
  return menu;
}

}  // namespace borl::content
