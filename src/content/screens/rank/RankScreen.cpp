/*
 * Builds the leaderboard popup and hands the menu what it needs to fill it later. BuildRankScreen
 * works out the layout from the top down: title, tabs, column captions, two lists in one shared
 * rectangle, and the own row along the bottom. No list row is made here; the menu receives
 * MakeSoloRow and MakePartyRow as factories, together with the content objects of the two lists.
 * Captions, solo rows, party slots and the own row take their columns from LineCells, which keeps
 * them aligned. Button callbacks reach the menu through a Ref and do nothing once it has gone.
 */
#include "content/screens/rank/RankScreen.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/help/PopupShell.h"
#include "ui/rank/UIMenuRank.h"
#include "ui/widgets/UISelectButton.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Vec2 kPanelSize{860, 560};
constexpr float kTabsHeight = size::kCompact;
constexpr float kTabWidth = 140;
constexpr float kHeaderHeight = 32;
constexpr float kRowHeight = 56;
constexpr float kSlotHeight = 34;
constexpr float kOwnRowHeight = 60;
// Columns, from the left edge of a row.
constexpr float kPlaceWidth = 88;
constexpr float kTimeWidth = 190;
constexpr float kDeathsWidth = 96;
// Every member of a full room has a slot.
constexpr int kPartySlots = 8;

constexpr Color kOwnRow = Rgb(0xFCE7B4);

/// A text cell along the top of `parent`, `height` tall: from `left` to `right` from the right edge when `right`
/// is negative, else `right` wide.
Text& Cell(Object& parent, float left, float right, float height, TextAlign align, float size = type::kBody) {
  Text& text = kit::Label(parent, "", size, palette::kInk, align);
  text.wrap = false;
  // The sign of `right` picks the anchors: a negative value ties the cell's right edge to the
  // parent's, so the cell widens with it, while a positive one fixes the width. A `right` of 0
  // takes the second branch and gives a cell without width, which LineCells then places itself.
  if (right < 0) {
    RectTransform::Of(text.GetObject()).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(left, -height), Vec2(right, 0));
  } else {
    RectTransform::Of(text.GetObject()).Stretch(Vec2(0, 1), Vec2(0, 1), Vec2(left, -height), Vec2(left + right, 0));
  }
  return text;
}

Image& Medal(Object& parent, float height) {
  Object& o = kit::Element(parent, "Medal");
  RectTransform::Of(o).Place(Vec2(0, 1), Vec2(kPlaceWidth / 2, -height / 2), Vec2(40));
  // The centred pivot makes the position above the medal's middle: 88 / 2 = 44 from the left and,
  // in a solo row 56 tall, 28 below the top.
  RectTransform::Of(o).pivot = Vec2(0.5f);
  Image& image = o.Add<Image>();
  image.raycastTarget = false;
  image.preserveAspect = true;
  // Hidden at first, since it shares the place column with the number.
  o.SetActive(false);
  return image;
}

/// The name, time and deaths cells of one line, the name taking what the others leave.
void LineCells(Object& line, float height, Text*& name, Text*& time, Text*& deaths) {
  // The name ends where the time column begins: 190 + 96 = 286 plus the medium gap, measured in
  // from the line's right edge.
  name = &Cell(line, kPlaceWidth, -(kTimeWidth + kDeathsWidth + space::kMedium), height, TextAlign::Left);
  // This column hangs from the right edge, which Cell can't express, so the Stretch below gives it
  // its rectangle. The deaths cell is done the same way.
  time = &Cell(line, 0, 0, height, TextAlign::Center);
  RectTransform::Of(time->GetObject())
      .Stretch(Vec2(1, 1), Vec2(1, 1), Vec2(-(kTimeWidth + kDeathsWidth + space::kMedium), -height),
               Vec2(-(kDeathsWidth + space::kMedium), 0));
  deaths = &Cell(line, 0, 0, height, TextAlign::Center);
  RectTransform::Of(deaths->GetObject())
      .Stretch(Vec2(1, 1), Vec2(1, 1), Vec2(-(kDeathsWidth + space::kMedium), -height), Vec2(-space::kMedium, 0));
}

// Serves both the solo rows and the player's own row. `height` must be the height of `at`, because
// the cells and the medal are centred by it.
void Fill(UIRankItem& row, Object& at, float height) {
  Text& place = Cell(at, 0, kPlaceWidth, height, TextAlign::Center, type::kLabel);
  place.bold = true;
  row.rank = place;
  row.imgRank = Medal(at, height);
  Text *name = nullptr, *time = nullptr, *deaths = nullptr;
  LineCells(at, height, name, time, deaths);
  name->bold = true;
  row.Name = *name;
  row.curTime = *time;
  row.deaths = *deaths;
  row.rankIcon = IconSet::Get().Medals();
}

// The card and its cells get the same height; if the two differed, the text would no longer sit in
// the middle of the card.
UIRankItem& MakeSoloRow(Object& parent) {
  Object& row = CardRow(parent, "Solo", kRowHeight);
  auto& item = row.Add<UIRankItem>();
  Fill(item, row, kRowHeight);
  return item;
}

// Builds a party's card with its eight member slots ready but hidden. No height is set on the card
// here: the column layout stacks the slots, 34 each, between the paddings.
UIRankItem1& MakePartyRow(Object& parent) {
  Object& row = kit::Element(parent, "Party");
  Image& face = row.Add<Image>();
  face.type = ImageType::Sliced;
  face.raycastTarget = false;
  auto& item = row.Add<UIRankItem1>();
  item.bg = face;
  // Index 0 a party, index 1 a player alone, whose card has rounder corners.
  item.bgIcon = {Theme::Get().RoundedRect(radius::kSmall), Theme::Get().RoundedRect(radius::kMedium)};
  face.sprite = item.bgIcon[0];
  face.color = palette::kSurfaceSunk;
  ColumnLayout& column = row.Add<ColumnLayout>();
  column.padding = {0, 0, space::kSmall, space::kSmall};
  column.expandWidth = true;

  // The place spans the whole card, whatever the number of members.
  Object& placeArea = kit::Element(row, "Place");
  // Without this the column would stack the place area as if it were one more member slot.
  placeArea.Add<LayoutElement>().ignoreLayout = true;
  RectTransform::Of(placeArea).Stretch(Vec2(0), Vec2(0, 1), Vec2(0), Vec2(kPlaceWidth, 0));
  Text& place = kit::Label(placeArea, "", type::kLabel, palette::kInk, TextAlign::Center);
  place.bold = true;
  RectTransform::Of(place.GetObject()).Fill();
  item.rank = place;
  Object& medal = kit::Element(placeArea, "Medal");
  RectTransform::Of(medal).Place(Vec2(0.5f), Vec2(0), Vec2(40));
  Image& medalImage = medal.Add<Image>();
  medalImage.raycastTarget = false;
  medal.SetActive(false);
  item.imgRank = medalImage;
  item.rankIcon = IconSet::Get().Medals();

  // One pass appends to the three lists, so entry k of Name, curTime and deaths belongs to the
  // same slot. The texts are children of the slot, so switching it off hides the three together.
  for (int k = 0; k < kPartySlots; ++k) {
    Object& slot = kit::Element(row, "Member");
    slot.Add<LayoutElement>().preferredHeight = kSlotHeight;
    Text *name = nullptr, *time = nullptr, *deaths = nullptr;
    LineCells(slot, kSlotHeight, name, time, deaths);
    item.Name.emplace_back(name);
    item.curTime.emplace_back(time);
    item.deaths.emplace_back(deaths);
    slot.SetActive(false);
  }
  return item;
}

// `top` is the distance from the panel's top edge down to the captions. The side insets equal
// those of the lists and the own row, so LineCells puts the captions over the same columns.
void Heading(Object& panel, float top) {
  Object& header = kit::Element(panel, "Columns");
  RectTransform::Of(header).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -top - kHeaderHeight),
                                    Vec2(-space::kLarge, -top));
  Text& place = Cell(header, 0, kPlaceWidth, kHeaderHeight, TextAlign::Center);
  Text *name = nullptr, *time = nullptr, *deaths = nullptr;
  LineCells(header, kHeaderHeight, name, time, deaths);
  const std::pair<Text*, const char*> captions[] = {
      {&place, "名次"}, {name, "玩家"}, {time, "通关时间"}, {deaths, "死亡"}};
  for (const auto& [text, caption] : captions) {
    text->text = caption;
    text->fontSize = type::kCaption;
    text->color = palette::kInkMuted;
  }
}

}  // namespace

UIMenuRank& BuildRankScreen(Object& shakeRoot) {
  UIMenuRank& menu = MakeScreen<UIMenuRank>(shakeRoot, "Rank", UIMenuBase::MenuType::Rank);
  engine::Ref<UIMenuRank> owner = menu;
  Object& panel = PopupPanel(menu.GetObject(), "排行榜", kPanelSize, [owner] {
    if (auto* s = owner.TryGet()) s->UIResponse_Close();
  });

  Object& tabs = PopupTabRow(panel, kTabsHeight);
  // The outer lambda runs at once and may capture by reference; the click handler outlives this
  // function, so it copies `owner` and `index`.
  auto tab = [&](const char* label, int index) {
    return engine::Ref<UISelectButton>(&PopupTab(tabs, label, kTabWidth, [owner, index] {
      if (auto* s = owner.TryGet()) s->UIResponse_Select(index);
    }));
  };
  // Solo comes before party here and in selectObj below; keep the two in step, so that one index
  // means a tab and its page.
  menu.BtnsSelect = {tab("单人", UIMenuRank::kSoloTab), tab("联机", UIMenuRank::kPartyTab)};
  Text& note = kit::Label(tabs, "最快通关", type::kCaption, palette::kInkMuted, TextAlign::Right);
  Flexible(note.GetObject());

  float headerTop = kPopupTitleHeight + space::kMedium + kTabsHeight + space::kSmall;
  Heading(panel, headerTop);
  // The list gets what remains between the captions and the own row, for which listBottom keeps 60
  // plus a gap on either side.
  float listTop = headerTop + kHeaderHeight;
  float listBottom = space::kLarge + kOwnRowHeight + space::kSmall;
  auto page = [&](const char* name) -> ScrollView& {
    ScrollView& list = kit::ScrollList(panel);
    list.GetObject().SetName(name);
    RectTransform::Of(list.GetObject())
        .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, listBottom), Vec2(-space::kLarge, -listTop));
    // Both pages cover the same rectangle and start hidden, so a list shows after its page is
    // switched on.
    list.GetObject().SetActive(false);
    return list;
  };
  ScrollView& solo = page("Solo List");
  ScrollView& party = page("Party List");
  menu.selectObj = {&solo.GetObject(), &party.GetObject()};
  menu.parentList = &solo.content->GetObject();
  menu.parentList1 = &party.content->GetObject();
  // These are the functions themselves, not rows: a call makes a new row under the parent it is
  // given.
  menu.item = MakeSoloRow;
  menu.item1 = MakePartyRow;

  Object& own = kit::Element(panel, "My Rank");
  RectTransform::Of(own).Stretch(Vec2(0), Vec2(1, 0), Vec2(space::kLarge, space::kLarge),
                                 Vec2(-space::kLarge, space::kLarge + kOwnRowHeight));
  Image& ownFace = own.Add<Image>();
  ownFace.sprite = Theme::Get().RoundedRect(radius::kSmall);
  ownFace.type = ImageType::Sliced;
  ownFace.color = kOwnRow;
  ownFace.raycastTarget = false;
  auto& me = own.Add<UIRankItem>();
  // The taller row passes its own height of 60, which puts the medal's centre 30 below the top.
  Fill(me, own, kOwnRowHeight);
  menu.myRank = me;
  return menu;
}

}  // namespace borl::content
