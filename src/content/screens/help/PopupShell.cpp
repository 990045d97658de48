/*
 * Builds the frame that popup screens share. PopupPanel lays the backdrop before the panel, then
 * adds the title band and the close button; PopupTabRow hangs a row under that band, and PopupTab
 * puts a button into it.
 */
#include "content/screens/help/PopupShell.h"

#include "ui/widgets/UISelectButton.h"

namespace borl::content {

using engine::Object;
using engine::Vec2;
using namespace engine::ui;

Object& PopupPanel(Object& screen, const std::string& title, Vec2 size, std::function<void()> close) {
  kit::Scrim(screen);
  Object& panel = kit::Panel(screen, "Wrapper");
  RectTransform::Of(panel).Place(Vec2(0.5f), Vec2(0), size);
  kit::TitleBand(panel, title);
  Button& button = kit::IconButton(panel, "Close", IconSet::Get().Of(Icon::Cross), kit::Tone::Quiet);
  RectTransform::Of(button.GetObject())
      .Place(Vec2(1, 1), Vec2(-space::kMedium, -(kPopupTitleHeight - size::kCompact) / 2), Vec2(size::kCompact));
  button.onClick.AddListener(std::move(close));
  return panel;
}

Object& PopupTabRow(Object& panel, float height) {
  Object& tabs = kit::Element(panel, "Tabs");
  // Measured down from the panel's upper edge, hence the negated offsets: a row 48 high runs from
  // -top - 48 to -top.
  float top = kPopupTitleHeight + space::kMedium;
  RectTransform::Of(tabs).Stretch(Vec2(0, 1), Vec2(1, 1), Vec2(space::kLarge, -top - height),
                                  Vec2(-space::kLarge, -top));
  RowLayout& row = tabs.Add<RowLayout>();
  row.spacing = space::kSmall;
  row.controlWidth = true;
  row.expandHeight = true;
  return tabs;
}

UISelectButton& PopupTab(Object& row, const std::string& label, float width, std::function<void()> press) {
  Button& tab = kit::MakeButton(row, label, kit::Tone::Secondary);
  tab.GetObject().Add<LayoutElement>().preferredWidth = width;
  auto& look = tab.GetObject().Add<UISelectButton>();
  look.bg = tab.GetObject().Get<Image>();
  // The two lists pair up by index: sunk surface with muted ink, sea with the on-colour text.
  // Reorder them together, or a label lands on the wrong background.
  look.colorBg = {palette::kSurfaceSunk, palette::kSea};
  look.text = tab.GetObject().GetInChildren<Text>(true);
  look.colorText = {palette::kInkMuted, palette::kOnColor};
  tab.onClick.AddListener(std::move(press));
  return look;
}

}  // namespace borl::content
