#include "content/screens/friend/FriendScreen.h"

#include "content/screens/ScreenKit.h"
#include "ui/friend/UIMenuFriend.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Vec2 kPanelSize{760, 540};
constexpr float kTitleHeight = 72;
constexpr float kTabsHeight = size::kCompact;
constexpr float kTabWidth = 140;
constexpr float kRowHeight = 76;
constexpr float kNameWidth = 300;
constexpr float kOnlineWidth = 140;
constexpr Vec2 kActionSize{150, size::kCompact};

// The online line: offline, online, in a game.
constexpr Color kOfflineInk = palette::kInkMuted;
constexpr Color kOnlineInk = palette::kLeaf;
constexpr Color kInGameInk = Rgb(0xD9822B);

UIFriendListItem& MakeRow(Object& parent) {
  Object& row = CardRow(parent, "Friend", kRowHeight);
  auto& item = row.Add<UIFriendListItem>();

  Text& name = kit::Label(row, "", type::kLabel, palette::kInk, TextAlign::Left);
  name.bold = true;
  name.wrap = false;
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 0.5f), Vec2(0, 1), Vec2(space::kMedium, 0), Vec2(space::kMedium + kNameWidth, -space::kTiny));
  item.playerName = name;
  Text& id = kit::Label(row, "", type::kCaption, palette::kInkMuted, TextAlign::Left);
  id.wrap = false;
  RectTransform::Of(id.GetObject())
      .Stretch(Vec2(0, 0), Vec2(0, 0.5f), Vec2(space::kMedium, space::kTiny), Vec2(space::kMedium + kNameWidth, 0));
  item.playerId = id;

  Text& online = kit::Label(row, "", type::kBody, kOfflineInk, TextAlign::Center);
  online.wrap = false;
  float onlineX = 2 * space::kMedium + kNameWidth;
  RectTransform::Of(online.GetObject())
      .Stretch(Vec2(0, 0), Vec2(0, 1), Vec2(onlineX, 0), Vec2(onlineX + kOnlineWidth, 0));
  auto& onlineLook = online.GetObject().Add<UISelectText>();
  onlineLook.text = online;
  onlineLook.color = {kOfflineInk, kOnlineInk, kInGameInk};
  item.online = onlineLook;

  Button& action = kit::MakeButton(row, "", kit::Tone::Primary);
  action.GetObject().SetName("Action");
  RectTransform::Of(action.GetObject()).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), kActionSize);
  auto& look = action.GetObject().Add<UISelectButton>();
  look.bg = action.GetObject().Get<Image>();
  // Done (followed, invited, cannot), an offer (follow, invite), and unfollowing.
  look.colorBg = {palette::kSurfaceSunk, palette::kLeaf, palette::kCoral};
  look.text = action.GetObject().GetInChildren<Text>(true);
  look.colorText = {palette::kInkMuted, palette::kOnColor, palette::kOnColor};
  item.btn = look;
  engine::Ref<UIFriendListItem> owner = item;
  action.onClick.AddListener([owner] {
    if (auto* friendRow = owner.TryGet()) friendRow->OnClickSelect();
  });
  return item;
}

UISelectButton& TabChip(Object& parent, const char* label, UIMenuFriend& screen, int index) {
  Button& tab = kit::MakeButton(parent, label, kit::Tone::Secondary);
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

}  // namespace

UIMenuFriend& BuildFriendScreen(Object& shakeRoot) {
  UIMenuFriend& menu = MakeScreen<UIMenuFriend>(shakeRoot, "Friend", UIMenuBase::MenuType::Friend);
  Object& root = menu.GetObject();
  kit::Scrim(root);
  Object& panel = kit::Panel(root, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  kit::TitleBand(panel, "好友");
  Button& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kMedium, -(kTitleHeight - size::kCompact) / 2), Vec2(size::kCompact));
  engine::Ref<UIMenuFriend> owner = menu;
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
  menu.BtnsSelect = {&TabChip(tabs, "关注", menu, UIMenuFriend::kIdols),
                     &TabChip(tabs, "粉丝", menu, UIMenuFriend::kFans)};
  Text& column = kit::Label(tabs, "", type::kCaption, palette::kInkMuted, TextAlign::Right);
  Flexible(column.GetObject());
  menu.txtTitle = column;

  ScrollView& list = kit::ScrollList(panel);
  list.GetObject().SetName("Players");
  float listTop = top + kTabsHeight + space::kMedium;
  RectTransform::Of(list.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, space::kLarge), Vec2(-space::kLarge, -listTop));
  menu.parentList = &list.content->GetObject();
  menu.item = MakeRow;
  return menu;
}

}  // namespace borl::content
