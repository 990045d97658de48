/*
 * Builds the trade window as a tree of UI objects and hands the parts that change at run time to
 * two components, TraderUI for the window and TradeUi for one offer row. BuildTraderWindow lays
 * out the panel from the top down, using the given size and the constants below. It does not make
 * any rows: it stores TradeRow as the template and the scroll list's content as the parent for
 * them. Presses travel back through listeners, from the tabs and the close button to TraderUI, and
 * from a row's button to that row's TradeUi.
 */
#include "content/screens/trader/TraderWindow.h"

#include <string>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Kit.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"
#include "items/registry/ItemIcons.h"
#include "items/registry/ItemTable.h"
#include "items/trading/TradeUi.h"
#include "items/trading/TraderUI.h"

namespace borl::content {
namespace {

using engine::Object;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlign;

constexpr float kPad = 16;
constexpr float kTitleBand = 72;
constexpr float kCloseSize = 44;
constexpr float kTabHeight = 44;
constexpr float kHintHeight = 24;
// A row: the icon at the left, name over price, the button at the right.
constexpr float kRowHeight = 72;
constexpr float kIcon = 52;
constexpr float kCoinIcon = 20;
constexpr float kButtonWidth = 104;
constexpr float kButtonHeight = 44;
constexpr float kNameHeight = 28;
// The dimming of a row whose trade cannot be made.
constexpr glm::vec4 kDimmed(1, 1, 1, 0.6f);

// Anchors to the parent's top left corner. Y grows upwards, so a place further down has a more
// negative y.
void Place(Object& o, Vec2 topLeft, Vec2 size) {
  RectTransform::Of(o).Place(Vec2(0, 1), topLeft, size);
}

/// One offer row; its TradeUi fills it.
void TradeRow(Object& row) {
  row.SetName("Trade");
  RectTransform::Of(row).sizeDelta = Vec2(0, kRowHeight);
  // The height is given twice: sizeDelta sets the row's own rectangle, and the layout element
  // reports the same 72 to a layout that asks for a preferred height. Keep the two equal.
  auto& element = row.Add<engine::ui::LayoutElement>();
  element.preferredHeight = kRowHeight;
  Image& face = row.Add<Image>();
  face.sprite = engine::ui::Theme::Get().RoundedRect(radius::kMedium);
  face.type = engine::ui::ImageType::Sliced;
  face.color = palette::kSurfaceSunk;
  auto& ui = row.Add<TradeUi>();

  // Centres the icon in the row's height: (72 - 52) / 2 leaves 10 above and below, so top is -10.
  float top = -(kRowHeight - kIcon) / 2;
  Object& icon = kit::Element(row, "Icon");
  Place(icon, Vec2(space::kSmall, top), Vec2(kIcon));
  Image& picture = icon.Add<Image>();
  picture.preserveAspect = true;
  picture.raycastTarget = false;
  ui.itemIcon = picture;

  float textLeft = space::kSmall + kIcon + space::kSmall;
  Text& name = kit::Label(row, "", type::kCaption, palette::kInk, TextAlign::Left);
  name.bold = true;
  name.wrap = false;
  // Both anchors lie on the top edge, so the name widens with the row while its height stays 28.
  // The right inset covers the button's 104, the gap outside it and one more gap before the text.
  RectTransform::Of(name.GetObject())
      .Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(textLeft, -(space::kSmall + kNameHeight)),
               Vec2(-(kButtonWidth + 2 * space::kSmall), -space::kSmall));
  ui.Name = name;

  Object& coin = kit::Element(row, "Coin");
  // The coin is 20 high beside a price line of 28, so it starts slightly lower than the price
  // does.
  Place(coin, Vec2(textLeft, -(space::kSmall + kNameHeight + space::kTiny)), Vec2(kCoinIcon));
  Image& coinIcon = coin.Add<Image>();
  coinIcon.sprite = IconSet::Get().Of(Icon::Coin);
  coinIcon.color = palette::kSun;
  coinIcon.raycastTarget = false;
  Text& price = kit::Label(row, "", type::kCaption, palette::kInkMuted, TextAlign::Left);
  price.bold = true;
  price.wrap = false;
  Place(price.GetObject(), Vec2(textLeft + kCoinIcon + space::kTiny, -(space::kSmall + kNameHeight)),
        Vec2(120, kNameHeight));
  ui.price = price;

  auto& button = IconTextButton(row, kBuyTab, Icon::Coin);
  RectTransform::Of(button.GetObject())
      .Place(Vec2(1, 0.5f), Vec2(-(space::kSmall + kButtonWidth / 2), 0), Vec2(kButtonWidth, kButtonHeight));
  // One button serves buying and selling, and BuySell decides which applies. The listener holds a
  // reference to the row's TradeUi, so the button must not outlive that component.
  button.onClick.AddListener([&ui] { ui.BuySell(); });
  ui.button = button.GetObject();
  // The result is dereferenced at once, so IconTextButton must give its button a Text child.
  ui.buyText = *button.GetObject().GetInChildren<Text>(true);

  // Over everything and letting presses through: a pale sheet that says the trade cannot be made now.
  Object& overlay = kit::Element(row, "Overlay");
  RectTransform::Of(overlay).Fill();
  Image& sheet = overlay.Add<Image>();
  // Sharing the row's own sprite and slicing gives the sheet the same rounded corners, so it does
  // not spill past them.
  sheet.sprite = face.sprite;
  sheet.type = engine::ui::ImageType::Sliced;
  // Of kDimmed only the alpha, 0.6, is used here; the colour is the surface's.
  sheet.color = glm::vec4(palette::kSurface.r, palette::kSurface.g, palette::kSurface.b, kDimmed.a);
  sheet.raycastTarget = false;
  ui.overlay = overlay;
}

// The width comes from the caller because the tab row's layout does not size its children.
engine::ui::Toggle& TabOf(Object& tabs, const char* label, engine::ui::ToggleGroup& group, float width) {
  auto& tab = kit::Tab(tabs, label, group);
  RectTransform::Of(tab.GetObject()).sizeDelta = Vec2(width, kTabHeight);
  return tab;
}

}  // namespace

TraderUI& BuildTraderWindow(Object& parent, Vec2 centre, Vec2 size) {
  // The window's keeper stays active, so the trade road finds it while the window is hidden.
  Object& holder = kit::Element(parent, "TraderUI");
  RectTransform::Of(holder).Fill();
  auto& trader = holder.Add<TraderUI>();
  Object& panel = kit::Panel(holder, "Window");
  RectTransform::Of(panel).Place(Vec2(0.5f), centre, size);
  // The root is the panel, not the holder, so hiding the window leaves the TraderUI's own object
  // active.
  trader.root = panel;
  trader.title = kit::TitleBand(panel, "", palette::kLeaf);
  trader.tradePrefab = TradeRow;

  auto& close = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Danger);
  // The offset from the top right corner is 16 + 44 / 2 = 38 inwards and 72 / 2 = 36 down, which
  // centres the button in the title band's height.
  RectTransform::Of(close.GetObject())
      .Place(Vec2(1, 1), Vec2(-(kPad + kCloseSize / 2), -kTitleBand / 2), Vec2(kCloseSize));
  close.onClick.AddListener([&trader] { trader.Hide(); });

  float inner = size.x - 2 * kPad;
  float top = -(kTitleBand + kPad);
  Object& tabs = kit::Element(panel, "Tabs");
  Place(tabs, Vec2(kPad, top), Vec2(inner, kTabHeight));
  auto& row = tabs.Add<engine::ui::RowLayout>();
  row.spacing = space::kSmall;
  row.controlWidth = false;
  row.controlHeight = false;
  auto& group = tabs.Add<engine::ui::ToggleGroup>();
  // Two tabs and the gap between them fill the inner width exactly.
  float tabWidth = (inner - space::kSmall) / 2;
  auto& buyTab = TabOf(tabs, kBuyTab, group, tabWidth);
  auto& sellTab = TabOf(tabs, kSellTab, group, tabWidth);
  // The buy tab is marked silently and before its listener is added, so building the window does
  // not run OpenBuy while the list parent and tab fields are still unset.
  buyTab.SetIsOnWithoutNotify(true);
  buyTab.onValueChanged.AddListener([&trader](bool on) {
    if (on) trader.OpenBuy();
  });
  // Switching tabs changes two toggles, one off and one on. Acting only on the one turned on opens
  // a single list per switch.
  sellTab.onValueChanged.AddListener([&trader](bool on) {
    if (on) trader.OpenSell();
  });

  float listTop = top - kTabHeight - space::kMedium;
  // The list takes what is left above the hint. For a height of 600, listTop is -132 less the
  // medium gap, so the list gets 600 - 132 - 16 - 24 = 428 less the medium and small gaps.
  float listHeight = size.y + listTop - kPad - kHintHeight - space::kSmall;
  auto& list = kit::ScrollList(panel);
  Place(list.GetObject(), Vec2(kPad, listTop), Vec2(inner, listHeight));
  trader.listParent = list.content->GetObject();

  Text& hint = kit::Label(panel, kTradeHint, type::kCaption, palette::kInkMuted, TextAlign::Center);
  hint.wrap = false;
  // The hint's top lies 40 above the panel's lower edge, its own 24 plus the padding of 16, and
  // the list ends one small gap above it.
  Place(hint.GetObject(), Vec2(kPad, -(size.y - kPad - kHintHeight)), Vec2(inner, kHintHeight));

  trader.buyTab = buyTab;
  trader.sellTab = sellTab;
  panel.SetActive(false);
  return trader;
}

}  // namespace borl::content
