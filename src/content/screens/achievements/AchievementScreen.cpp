/*
 * Builds the achievement popup: an empty grid, a note for when there is nothing to list, and a
 * pager along the bottom edge. The widgets are handed to the AchievementDisplay, which also
 * receives MakeEntry as the function that makes a grid entry. The display decides what is shown;
 * presses reach it through a reference that each callback tests before use. No page number or
 * achievement is kept here.
 */
#include "content/screens/achievements/AchievementScreen.h"

#include "content/screens/ScreenKit.h"
#include "content/screens/help/PopupShell.h"
#include "ui/achievements/AchievementDisplay.h"
#include "ui/achievements/AchievementPrefab.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

constexpr Vec2 kPanelSize{860, 560};
constexpr int kColumns = 2;
// Two entries take 796 of the panel's 860 units, which leaves 64 for the gap between them and both
// side margins. A wider entry or a third column needs a wider panel.
constexpr Vec2 kEntrySize{398, 86};
constexpr float kIconSize = 64;
constexpr Vec2 kPagerButton{180, size::kControl};
constexpr const char* kEmptyText = "没有连接桌面客户端，暂无成就。";

// CardRow gives the card a height but no width; the width of 398 comes from the grid's cell size.
AchievementPrefab& MakeEntry(Object& parent) {
  Object& card = CardRow(parent, "Achievement", kEntrySize.y);
  auto& entry = card.Add<AchievementPrefab>();

  Object& icon = kit::Element(card, "Icon");
  RectTransform::Of(icon).Place(Vec2(0, 0.5f), Vec2(space::kMedium, 0), Vec2(kIconSize));
  Image& image = icon.Add<Image>();
  // The medal is the picture an entry starts with; `img` lets the display replace it.
  image.sprite = IconSet::Get().Of(Icon::Medal);
  image.color = palette::kInkMuted;
  image.preserveAspect = true;
  image.raycastTarget = false;
  entry.img = image;

  // One gap before the icon and one after it, so both texts start at the same distance from the
  // picture.
  float left = space::kMedium * 2 + kIconSize;
  Text& title = kit::Label(card, "", type::kLabel, palette::kInk, TextAlign::Left);
  title.bold = true;
  title.wrap = false;
  // The title has the upper half of the card and the description the lower half, 43 units each
  // less the margin at the edge.
  RectTransform::Of(title.GetObject())
      .Stretch(Vec2(0, 0.5f), Vec2(1, 1), Vec2(left, 0), Vec2(-space::kMedium, -space::kSmall));
  entry.title = title;
  Text& desc = kit::Label(card, "", type::kCaption, palette::kInkMuted, TextAlign::Left);
  RectTransform::Of(desc.GetObject())
      .Stretch(Vec2(0, 0), Vec2(1, 0.5f), Vec2(left, space::kSmall), Vec2(-space::kMedium, 0));
  entry.desc = desc;
  return entry;
}

/// A button in a bottom corner of the panel; `anchorX` 0 is the left one, 1 the right one.
Button& PagerButton(Object& panel, const char* label, Icon icon, float anchorX) {
  Button& button = IconTextButton(panel, label, icon, kit::Tone::Secondary);
  // Offsets point right, so the button at the right corner needs a negative one to move into the
  // panel.
  float inset = anchorX < 0.5f ? space::kLarge : -space::kLarge;
  RectTransform::Of(button.GetObject()).Place(Vec2(anchorX, 0), Vec2(inset, space::kLarge), kPagerButton);
  return button;
}

}  // namespace

AchievementDisplay& BuildAchievementScreen(Object& shakeRoot) {
  // The screen stays inactive while it is being built, so all references below are set before it
  // is first shown.
  auto& menu = MakeScreen<AchievementDisplay>(shakeRoot, "Achievement", UIMenuBase::MenuType::Achievement);
  // The callbacks live in the widgets and may be called when the display is gone; TryGet then
  // gives null and the press does nothing.
  engine::Ref<AchievementDisplay> owner = menu;
  Object& panel = PopupPanel(menu.GetObject(), "成就", kPanelSize, [owner] {
    if (auto* s = owner.TryGet()) s->UIResponse_Close();
  });

  float top = kPopupTitleHeight + space::kMedium;
  // Keeps the grid above the pager: the margin under the buttons, their height and a gap.
  float bottom = space::kLarge + kPagerButton.y + space::kMedium;
  Object& grid = kit::Element(panel, "Entries");
  RectTransform::Of(grid).Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, bottom), Vec2(-space::kLarge, -top));
  GridLayout& layout = grid.Add<GridLayout>();
  layout.columns = kColumns;
  layout.cellSize = kEntrySize;
  layout.cellSpacing = Vec2(space::kMedium, space::kSmall);
  menu.achievementParent = &grid;
  menu.achievementPrefab = MakeEntry;

  // The note fills the same rectangle as the grid, so it would lie across the entries if both were
  // shown.
  Text& empty = kit::Label(panel, kEmptyText, type::kLabel, palette::kInkMuted, TextAlign::Center);
  RectTransform::Of(empty.GetObject())
      .Stretch(Vec2(0), Vec2(1), Vec2(space::kLarge, bottom), Vec2(-space::kLarge, -top));
  empty.GetObject().SetName("Empty");
  menu.emptyNote = &empty.GetObject();

  Button& previous = PagerButton(panel, "上一页", Icon::Back, 0);
  // Passes on a step, not a page: -1 goes back and 1 goes forward from wherever the display is.
  previous.onClick.AddListener([owner] {
    if (auto* s = owner.TryGet()) s->NextPage(-1);
  });
  menu.previousButton = previous;
  Button& next = PagerButton(panel, "下一页", Icon::Play, 1);
  next.onClick.AddListener([owner] {
    if (auto* s = owner.TryGet()) s->NextPage(1);
  });
  menu.nextButton = next;
  Text& page = kit::Label(panel, "", type::kBody, palette::kInkMuted, TextAlign::Center);
  page.wrap = false;
  // Centred between the buttons: on the 860-unit panel it spans 350 to 510, while the left button
  // ends at 180 + kLarge and the right one starts at 680 - kLarge.
  RectTransform::Of(page.GetObject()).Place(Vec2(0.5f, 0), Vec2(0, space::kLarge), Vec2(160, kPagerButton.y));
  page.GetObject().SetName("Page");
  menu.pageText = page;
  return menu;
}

}  // namespace borl::content
