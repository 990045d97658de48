/*
 * Builds the parts of three discovery notices and wires them to the components that run them.
 * BuildUnlockNotices puts two empty columns on the HUD and gives UiEvents each column together
 * with the function that fills a new entry for it. PickupRow and UnlockPopup are those functions;
 * they run when an entry is made, not while the HUD is built. Both use an outer object whose
 * layout inset moves an inner box, so the entry can be animated without disturbing its place in
 * the column. AddUnlockedAlert stands apart and marks a single recipe cell.
 */
#include "content/screens/unlocks/UnlockScreens.h"

#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/unlocks/UiEvents.h"
#include "items/unlocks/UnlockNotices.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;

// The pick-up rows sit on the left, beside the column of timed items under the vitals; the newest is on top.
constexpr float kRowsTop = -190;
constexpr float kRowsWidth = 420;
// Five rows of 68 take 340 of this, leaving 20 for the gaps between them.
constexpr float kRowsHeight = 360;
constexpr float kRowHeight = 68;
constexpr float kRowIcon = 44;
constexpr float kRowText = 26;
constexpr float kRowsLeft = 130;
// The unlock pop-ups stand over the hotbar, in the middle.
constexpr float kPopupsBottom = 130;
constexpr float kPopupWidth = 340;
constexpr float kPopupHeight = 56;
constexpr float kPopupIcon = 44;
// Room for three pop-ups and the two gaps between them: 168 plus the gaps.
constexpr float kPopupsHeight = 3 * kPopupHeight + 2 * space::kSmall;
constexpr float kMarkerSize = 26;

constexpr glm::vec4 kRowShade(0.05f, 0.07f, 0.11f, 0.6f);
constexpr glm::vec4 kPopupFace(0.06f, 0.09f, 0.14f, 0.88f);
constexpr glm::vec4 kLight(1, 1, 1, 0.95f);
constexpr glm::vec4 kMarkerFace = engine::ui::Rgb(0xE0413A);

// Makes a square icon without a sprite; the notice that receives the image supplies the picture.
// The size holds because the layouts that use it do not control their children's sizes, and a
// picture that is not square keeps its proportions inside it.
Image& IconImage(Object& parent, float size) {
  Object& icon = kit::Element(parent, "Icon");
  RectTransform::Of(icon).sizeDelta = Vec2(size);
  Image& image = icon.Add<Image>();
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// The row slides by its layout's left inset; its pill, sized to the text, keeps the words readable over the world.
void PickupRow(Object& o) {
  o.SetName("PickupRow");
  RectTransform::Of(o).sizeDelta = Vec2(kRowsWidth, kRowHeight);
  auto& row = o.Add<engine::ui::RowLayout>();
  // With the pill held at the left, a change of the left inset moves it by the full amount;
  // centred, it would move by half.
  row.childAlignment = TextAlign::Left;
  row.controlWidth = false;
  row.controlHeight = false;
  Object& pill = kit::Element(o, "Pill");
  RectTransform::Of(pill).sizeDelta = Vec2(kRowsWidth, kRowHeight);
  Image& face = pill.Add<Image>();
  face.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  face.type = engine::ui::ImageType::Sliced;
  face.color = kRowShade;
  face.raycastTarget = false;
  auto& inside = pill.Add<engine::ui::RowLayout>();
  inside.padding = {space::kTiny, space::kMedium, 0, 0};
  inside.spacing = space::kSmall;
  inside.childAlignment = TextAlign::Left;
  inside.controlWidth = false;
  inside.controlHeight = false;
  // Only the width follows the content. The height stays at 68, so rows keep an even pitch in the
  // column.
  auto& fit = pill.Add<engine::ui::ContentFitter>();
  fit.fitWidth = true;
  fit.fitHeight = false;
  Image& icon = IconImage(pill, kRowIcon);
  // Large enough that a powerup's smaller second line still reads.
  Text& text = kit::Label(pill, "", kRowText, kLight, TextAlign::Left);
  text.bold = true;
  text.wrap = false;
  // The text's box is what the row's 420 leaves after the icon's 44 and two medium gaps: 376 less
  // the gaps.
  RectTransform::Of(text.GetObject()).sizeDelta = Vec2(kRowsWidth - kRowIcon - 2 * space::kMedium, kRowHeight);
  // The component sits on the outer object, beside the layout whose inset makes the slide, while
  // its references point into the pill.
  auto& notice = o.Add<ItemPickedupUI>();
  notice.icon = icon;
  notice.item = text;
  notice.background = face;
}

// The pop-up rises by its layout's top inset, carrying its card with it.
void UnlockPopup(Object& o) {
  o.SetName("UnlockPopup");
  RectTransform::Of(o).sizeDelta = Vec2(kPopupWidth, kPopupHeight);
  auto& row = o.Add<engine::ui::RowLayout>();
  // The card hangs from the top so that the top inset alone decides its height; a larger inset
  // puts it lower, and shrinking the inset lifts it.
  row.childAlignment = TextAlign::TopLeft;
  row.controlWidth = false;
  row.controlHeight = false;
  Object& card = kit::Element(o, "Card");
  RectTransform::Of(card).sizeDelta = Vec2(kPopupWidth, kPopupHeight);
  Image& face = card.Add<Image>();
  face.sprite = engine::ui::Theme::Get().RoundedRect(radius::kMedium);
  face.type = engine::ui::ImageType::Sliced;
  face.color = kPopupFace;
  face.raycastTarget = false;
  auto& inside = card.Add<engine::ui::RowLayout>();
  inside.padding = {space::kMedium, space::kMedium, 0, 0};
  inside.spacing = space::kMedium;
  inside.childAlignment = TextAlign::Left;
  inside.controlWidth = false;
  inside.controlHeight = false;
  Image& icon = IconImage(card, kPopupIcon);
  Text& text = kit::Label(card, "", type::kBody, palette::kSun, TextAlign::Left);
  text.bold = true;
  text.wrap = false;
  // Icon, text and three medium gaps, two of padding and one of spacing, add up to the card's 340,
  // so the text gets 296 less those gaps.
  RectTransform::Of(text.GetObject()).sizeDelta = Vec2(kPopupWidth - kPopupIcon - 3 * space::kMedium, kPopupHeight);
  auto& popup = o.Add<ItemUnlcokedUI>();
  popup.overlay = face;
  popup.icon = icon;
  popup.item = text;
}

}  // namespace

// The events component goes on `controls` and the visible columns on `hud`, so the two may be
// separate objects.
void BuildUnlockNotices(Object& controls, Object& hud) {
  Object& rows = kit::Element(hud, "PickupRows");
  auto& rowsRect = RectTransform::Of(rows);
  rowsRect.Place(Vec2(0, 1), Vec2(kRowsLeft, kRowsTop), Vec2(kRowsWidth, kRowsHeight));
  // With the pivot in the top left corner, the offsets 130 and -190 place that corner, and a
  // change of the column's size would extend it right and down.
  rowsRect.pivot = Vec2(0, 1);
  auto& column = rows.Add<engine::ui::ColumnLayout>();
  column.spacing = space::kTiny;
  column.controlWidth = false;
  column.controlHeight = false;

  // Pop-ups stand here, the newest on top when two are up at once (one still fading as the next comes).
  Object& popups = kit::Element(hud, "UnlockPopups");
  auto& popupsRect = RectTransform::Of(popups);
  popupsRect.Place(Vec2(0.5f, 0), Vec2(0, kPopupsBottom), Vec2(kPopupWidth, kPopupsHeight));
  // The pivot at the bottom centre keeps the column's lower edge 130 above the HUD's, whatever its
  // height.
  popupsRect.pivot = Vec2(0.5f, 0);
  auto& stack = popups.Add<engine::ui::ColumnLayout>();
  stack.spacing = space::kSmall;
  // Entries gather at the lower edge, so a single pop-up stands just over the hotbar and not at
  // the top of the space kept for three.
  stack.childAlignment = TextAlign::Bottom;
  stack.controlWidth = false;
  stack.controlHeight = false;

  auto& events = controls.Add<UiEvents>();
  // The templates are plain functions that fill an object handed to them. Each is paired with its
  // column, whose layout leaves the sizes set by the template alone.
  events.pickupPrefab = PickupRow;
  events.pickupParent = rows;
  events.unlockPrefab = UnlockPopup;
  events.unlockParent = popups;
}

UnlockedAlert& AddUnlockedAlert(Object& cellObject) {
  Object& marker = kit::Element(cellObject, "NewMarker");
  RectTransform::Of(marker).Place(Vec2(1, 1), Vec2(-space::kTiny, -space::kTiny), Vec2(kMarkerSize));
  Image& dot = marker.Add<Image>();
  dot.sprite = engine::ui::Theme::Get().RoundedRect(radius::kLarge);
  dot.type = engine::ui::ImageType::Sliced;
  dot.color = kMarkerFace;
  Text& text = kit::Label(marker, kNewMarkerText, type::kCaption, kLight, TextAlign::Center);
  RectTransform::Of(text.GetObject()).Fill();
  text.bold = true;
  text.raycastTarget = false;
  // The component belongs to the marker and not to the cell, so the marker's object can be hidden
  // or removed without touching the cell.
  return marker.Add<UnlockedAlert>();
}

}  // namespace borl::content
