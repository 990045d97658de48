/*
 * Builds the online match's result table and connects it to UIMenuGameOver. The fixed parts, which
 * are the title band, the column titles, the empty list and the leave button, are made once by
 * BuildResultScreen; the player rows come from MakeRow, which the menu receives together with the
 * list's content object. Titles and rows share Cell and ColumnX, so one set of widths positions
 * both. The like button of a row reports to that row's UIGameOverItem, the leave button to the
 * menu.
 */
#include "content/screens/gameover/ResultScreen.h"

#include <array>

#include "content/screens/ScreenKit.h"
#include "ui/gameover/UIMenuGameOver.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Vec2 kPanelSize{900, 560};
constexpr float kTitleHeight = 72;
constexpr float kHeaderSize = 40;
constexpr float kRowHeight = 60;
constexpr float kHeadSize = 44;
constexpr float kNameWidth = 220;
constexpr float kStatWidth = 100;
constexpr float kLikeWidth = 96;
constexpr float kColumnsHeight = 34;
constexpr Vec2 kLeaveSize{260, size::kControl};

constexpr const char* kLeaveText = "返回菜单";
constexpr const char* kLikeText = "赞";

/// The statistics columns, left to right after the name.
constexpr std::array<const char*, 4> kColumns = {"击杀", "死亡", "复活", "伤害"};

// Where a column starts, from the row's left edge.
float ColumnX(size_t column) {
  // Columns follow the name in steps of 100. Head and name take 44 + 220 = 264, so column 0 starts
  // at 264 + 2 * space::kMedium and column 3 at 564 + 2 * space::kMedium.
  return space::kMedium + kHeadSize + space::kMedium + kNameWidth + static_cast<float>(column) * kStatWidth;
}

// Both horizontal anchors are on the left edge, so `x` and `x + width` are distances from it;
// vertically the cell spans its whole parent, be it a row or the title strip.
Text& Cell(Object& row, float x, float width, float fontSize, Color color, TextAlign align) {
  Text& text = kit::Label(row, "", fontSize, color, align);
  text.wrap = false;
  RectTransform::Of(text.GetObject()).Stretch(Vec2(0, 0), Vec2(0, 1), Vec2(x, 0), Vec2(x + width, 0));
  return text;
}

// Makes a row with blank texts and no picture yet; the returned item holds the handles through
// which they can be filled.
UIGameOverItem& MakeRow(Object& parent) {
  Object& row = CardRow(parent, "Player", kRowHeight);
  auto& item = row.Add<UIGameOverItem>();

  Object& head = kit::Element(row, "Icon");
  RectTransform::Of(head).Place(Vec2(0, 0.5f), Vec2(space::kMedium, 0), Vec2(kHeadSize));
  Image& picture = head.Add<Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  item.icon = picture;

  float nameX = space::kMedium + kHeadSize + space::kMedium;
  Text& name = Cell(row, nameX, kNameWidth - space::kSmall, type::kLabel, palette::kInk, TextAlign::Left);
  name.bold = true;
  item.Name = name;
  // Pointers to the item's own fields let one loop create the cells and store them. The order has
  // to match kColumns (kills, deaths, revives, damage): changing only one of the two lists would
  // put numbers under the wrong title.
  std::array<engine::Ref<Text>*, 4> stats = {&item.kills, &item.deaths, &item.revives, &item.hurts};
  for (size_t i = 0; i < stats.size(); ++i) {
    *stats[i] = Cell(row, ColumnX(i), kStatWidth, type::kLabel, palette::kInk, TextAlign::Center);
  }

  Button& like = kit::MakeButton(row, kLikeText, kit::Tone::Accent, &IconSet::Get().Of(Icon::Plus));
  like.GetObject().SetName("Like");
  RectTransform::Of(like.GetObject()).Place(Vec2(1, 0.5f), Vec2(-space::kMedium, 0), Vec2(kLikeWidth, size::kCompact));
  auto& states = like.GetObject().Add<UISelectButton>();
  states.bg = like.GetObject().Get<Image>();
  // Not liked yet, then liked: the button dims and its plus becomes a tick.
  states.colorBg = {kit::ToneColor(kit::Tone::Accent), palette::kInkMuted};
  // The plus sits at Content/Icon inside the finished button. Every step of the search is tested,
  // so if one is absent the button keeps its two colours and merely goes without the tick.
  Object* content = like.GetObject().FindChild("Content");
  Object* glyphObject = content != nullptr ? content->FindChild("Icon") : nullptr;
  if (Image* glyph = glyphObject != nullptr ? glyphObject->Get<Image>() : nullptr) {
    states.images = {glyph};
    states.sprites = {IconSet::Get().Of(Icon::Plus), IconSet::Get().Of(Icon::Check)};
  }
  item.getPraiseBtn = states;
  engine::Ref<UIGameOverItem> owner = item;
  like.onClick.AddListener([owner] {
    if (auto* row = owner.TryGet()) row->OnClickToPraise();
  });
  return item;
}

// The strip has the same large side insets as the list below it, so ColumnX, measured from the
// left edge of either, gives the same place in both.
void ColumnTitles(Object& parent) {
  Object& titles = kit::Element(parent, "Columns");
  RectTransform::Of(titles).Stretch(Vec2(0, 1), Vec2(1, 1),
                                    Vec2(space::kLarge, -kTitleHeight - kColumnsHeight - space::kMedium),
                                    Vec2(-space::kLarge, -kTitleHeight - space::kMedium));
  float nameX = space::kMedium + kHeadSize + space::kMedium;
  Cell(titles, nameX, kNameWidth, type::kCaption, palette::kInkMuted, TextAlign::Left).text = "玩家";
  for (size_t i = 0; i < kColumns.size(); ++i) {
    Cell(titles, ColumnX(i), kStatWidth, type::kCaption, palette::kInkMuted, TextAlign::Center).text = kColumns[i];
  }
}

}  // namespace

UIMenuGameOver& BuildResultScreen(Object& shakeRoot) {
  UIMenuGameOver& menu = MakeScreen<UIMenuGameOver>(shakeRoot, "GameOver", UIMenuBase::MenuType::GameOver);
  // The match is over: the back key does not close the result and leave by accident.
  menu.closedByBackKey = false;
  Object& root = menu.GetObject();
  kit::Scrim(root);
  Object& panel = kit::Panel(root, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), kPanelSize);
  Text& header = kit::TitleBand(panel, "");
  header.fontSize = kHeaderSize;
  menu.header = header;
  ColumnTitles(panel);

  ScrollView& list = kit::ScrollList(panel);
  list.GetObject().SetName("Players");
  // The list begins below the title, a gap, the column titles and a second gap: 72 + 34 + 2 *
  // space::kMedium. At the bottom it leaves room for the leave button with a large gap below and
  // above it.
  float top = kTitleHeight + kColumnsHeight + 2 * space::kMedium;
  float bottom = kLeaveSize.y + 2 * space::kLarge;
  RectTransform::Of(list.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, bottom), Vec2(-space::kLarge, -top));
  menu.parentList = &list.content->GetObject();
  // The function itself is handed over, not a finished row, so the number of rows is not fixed at
  // build time.
  menu.item = MakeRow;

  Button& leave = IconTextButton(panel, kLeaveText, Icon::Power, kit::Tone::Primary);
  RectTransform::Of(leave.GetObject()).Place(Vec2(0.5f, 0), Vec2(0, space::kLarge), kLeaveSize);
  engine::Ref<UIMenuGameOver> owner = menu;
  leave.onClick.AddListener([owner] {
    if (auto* screen = owner.TryGet()) screen->UIResponse_Close();
  });
  return menu;
}

}  // namespace borl::content
