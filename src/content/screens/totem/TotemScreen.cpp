/*
 * Builds the totem panel, where fallen team-mates are listed with a price and a revive button
 * each. MakeTotemScreen lays out the title, the price line, the list and the hint, then hands the
 * parts to the RespawnTotemUI component. MakeRow is passed along as a function, so rows are made
 * later and not during the build. Each row carries its own RespawnPrefab, which its revive button
 * calls.
 */
#include "content/screens/totem/TotemScreen.h"

#include <string>

#include "content/screens/ScreenKit.h"
#include "content/screens/hud/HudPictures.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "items/shrines/RespawnTotemUI.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;

constexpr float kPanelWidth = 460;
constexpr float kPanelHeight = 430;
constexpr float kTitleBand = 72;
constexpr float kPriceHeight = 44;
constexpr float kCoinSize = 30;
constexpr float kRowHeight = 56;
constexpr float kReviveWidth = 128;
// Leaves 6 units free above and below the button: 56 - 12 = 44.
constexpr float kButtonHeight = kRowHeight - 12;
// The price line: its label, the coin and the number, centred together.
constexpr float kPriceLabelWidth = 100;
constexpr float kPriceAmountWidth = 80;
// How far below the panel's top the list begins: the title's 72, the price line's 44 and a medium
// gap on either side of the price.
constexpr float kListTop = kTitleBand + space::kMedium + kPriceHeight + space::kMedium;
constexpr float kHintHeight = 28;
// A row that cannot be paid for is greyed out, with the reason over it.
constexpr glm::vec4 kShortOverlay(0.95f, 0.92f, 0.88f, 0.86f);

/// One fallen team-mate: the name on the left and the revive button on the right.
void MakeRow(Object& root) {
  root.SetName("Row");
  auto& rect = RectTransform::Of(root);
  // The list's column does not control sizes, so the row sets its own: the panel's width less the
  // same large margins the list keeps.
  rect.sizeDelta = Vec2(kPanelWidth - 2 * space::kLarge, kRowHeight);
  Image& back = root.Add<Image>();
  back.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  back.type = engine::ui::ImageType::Sliced;
  back.color = palette::kSurfaceSunk;

  Text& name = kit::Label(root, "", type::kLabel, palette::kInk, engine::ui::TextAlign::Left);
  name.wrap = false;
  // The right offset stops the name short of the button, which reaches in from the right by its
  // width and a small gap; a long name would otherwise run under it.
  RectTransform::Of(name.GetObject())
      .Fill()
      .SetOffsets(Vec2(space::kMedium, 0), Vec2(-(kReviveWidth + space::kMedium), 0));

  auto& revive = IconTextButton(root, kTotemReviveText, Icon::Sprout, kit::Tone::Primary);
  RectTransform::Of(revive.GetObject())
      .Place(Vec2(1, 0.5f), Vec2(-space::kSmall, 0), Vec2(kReviveWidth, kButtonHeight));

  // Made after the button so that it lies over it. It covers the whole row, the name included.
  Object& overlay = kit::Element(root, "Overlay");
  RectTransform::Of(overlay).Fill();
  Image& shade = overlay.Add<Image>();
  shade.sprite = engine::ui::Theme::Get().RoundedRect(radius::kSmall);
  shade.type = engine::ui::ImageType::Sliced;
  shade.color = kShortOverlay;
  // The reason lies over the greyed button.
  Text& reason = kit::Label(overlay, kTotemShortText, type::kLabel, palette::kCoral, engine::ui::TextAlign::Center);
  reason.bold = true;
  RectTransform::Of(reason.GetObject())
      .Place(Vec2(1, 0.5f), Vec2(-space::kSmall, 0), Vec2(kReviveWidth, kButtonHeight));
  // The words take no hits, so a press on them is left to the shade behind.
  reason.raycastTarget = false;

  // Added last, since it is given the overlay, the button and the name made above. The listener is
  // bound to this very component, so each button acts for its own row.
  auto& row = root.Add<RespawnPrefab>();
  row.overlay = overlay;
  row.button = revive;
  row.nameText = name;
  revive.onClick.AddListener(row, &RespawnPrefab::RespawnPlayer);
}

}  // namespace

// Builds the panel under parent and leaves it closed. Each call adds a complete screen with its
// own component.
void MakeTotemScreen(Object& parent) {
  // The panel's component stays on an active holder, so that it is there before the panel first opens.
  Object& holder = kit::Element(parent, "Totem");
  RectTransform::Of(holder).Fill();
  auto& totem = holder.Add<RespawnTotemUI>();
  Object& screen = kit::Element(holder, "TotemPanel");
  RectTransform::Of(screen).Fill();
  kit::Scrim(screen);
  Object& panel = kit::Panel(screen, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), Vec2(kPanelWidth, kPanelHeight));
  kit::TitleBand(panel, kTotemTitle);

  auto& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  // Centred in the title band's right end.
  constexpr float kCloseInset = (kTitleBand - engine::ui::size::kCompact) / 2;
  // The same inset on both axes puts the button equally far from the panel's top and right edges.
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-kCloseInset, -kCloseInset), Vec2(engine::ui::size::kCompact));
  close.onClick.AddListener(totem, &RespawnTotemUI::Hide);

  // The price: its label, a coin and the number.
  Object& price = kit::Element(panel, "Price");
  // The width is the sum of the parts, 100 + 30 + 80 = 210, and the two small gaps between them. A
  // further part in this line needs the sum extended.
  RectTransform::Of(price).Place(
      Vec2(0.5f, 1), Vec2(0, -(kTitleBand + space::kMedium)),
      Vec2(kPriceLabelWidth + kCoinSize + kPriceAmountWidth + 2 * space::kSmall, kPriceHeight));
  auto& priceRow = price.Add<engine::ui::RowLayout>();
  priceRow.spacing = space::kSmall;
  priceRow.childAlignment = engine::ui::TextAlign::Center;
  // With size control off, the label, the coin and the number each have to set their own
  // sizeDelta.
  priceRow.controlWidth = false;
  priceRow.controlHeight = false;
  Text& label = kit::Label(price, kTotemPriceLabel, type::kLabel, palette::kInkMuted, engine::ui::TextAlign::Right);
  RectTransform::Of(label.GetObject()).sizeDelta = Vec2(kPriceLabelWidth, kPriceHeight);
  Object& coin = kit::Element(price, "Coin");
  RectTransform::Of(coin).sizeDelta = Vec2(kCoinSize);
  Image& coinImage = coin.Add<Image>();
  // The HUD's own coin, so the price reads like the coins counted there.
  coinImage.sprite = HudPicture(HudGlyph::Coin);
  coinImage.color = palette::kSun;
  coinImage.preserveAspect = true;
  coinImage.raycastTarget = false;
  // Starts at 0 and is reached through respawnPrice. It is left-aligned and the label
  // right-aligned, so both stay close to the coin whatever their length.
  Text& amount = kit::Label(price, "0", type::kTitle, palette::kInk, engine::ui::TextAlign::Left);
  amount.bold = true;
  RectTransform::Of(amount.GetObject()).sizeDelta = Vec2(kPriceAmountWidth, kPriceHeight);

  // The rows of fallen team-mates, top down.
  Object& list = kit::Element(panel, "Names");
  // The list takes the space between the price line and the hint. Rows gather at its top, so a
  // short list leaves the lower part free.
  RectTransform::Of(list).Fill().SetOffsets(Vec2(space::kLarge, space::kLarge + kHintHeight),
                                            Vec2(-space::kLarge, -kListTop));
  auto& column = list.Add<engine::ui::ColumnLayout>();
  column.spacing = space::kSmall;
  column.childAlignment = engine::ui::TextAlign::Top;
  column.controlWidth = false;
  column.controlHeight = false;

  Text& hint = kit::Label(panel, kTotemHint, type::kCaption, palette::kInkMuted, engine::ui::TextAlign::Center);
  RectTransform::Of(hint.GetObject())
      .Place(Vec2(0.5f, 0), Vec2(0, space::kLarge / 2 + kHintHeight / 2),
             Vec2(kPanelWidth - 2 * space::kLarge, kHintHeight));

  // This is the function itself, not a built row, so no row exists until one is asked for.
  totem.namePrefab = MakeRow;
  totem.nameContainer = list;
  // root is the inner panel and not the holder: switching the holder off would take the totem
  // component down with it.
  totem.root = screen;
  totem.respawnPrice = amount;
  screen.SetActive(false);
}

}  // namespace borl::content
