// The pieces every screen of the game is built from, on top of the interface kit: a screen shell authored
// inactive with its panel in "Wrapper", buttons that carry an icon beside their label, round tiles with a
// caption, labelled rows and the card rows of player lists. Screens built from these share one look.
#pragma once

#include <string>

#include "content/screens/Icons.h"
#include "engine/ui/Kit.h"
#include "ui/hub/UIMenuBase.h"

namespace borl::content {

// The interface kit and its theme, by the short names every screen writes them with.
namespace kit = engine::ui::kit;
namespace palette = engine::ui::palette;
namespace type = engine::ui::type;
namespace space = engine::ui::space;
namespace radius = engine::ui::radius;

/// A screen over the whole canvas, inactive, with its component of type Menu registered as `type`.
template <class Menu>
Menu& MakeScreen(engine::Object& parent, std::string name, UIMenuBase::MenuType type) {
  engine::Object& screen = engine::ui::kit::Element(parent, std::move(name));
  engine::ui::RectTransform::Of(screen).Fill();
  screen.SetActive(false);
  Menu& menu = screen.Add<Menu>();
  menu.MenuID = type;
  return menu;
}

/// A button with an icon before its label.
engine::ui::Button& IconTextButton(engine::Object& parent, std::string label, Icon icon,
                                   engine::ui::kit::Tone tone = engine::ui::kit::Tone::Primary);

/// A round icon button with its caption below, for rows of shortcuts; returns the button.
engine::ui::Button& Tile(engine::Object& parent, std::string caption, Icon icon,
                         engine::ui::kit::Tone tone = engine::ui::kit::Tone::Secondary);

/// A row with a muted label of fixed width at its left; its other children line up after the label.
engine::Object& LabelledRow(engine::Object& parent, std::string label, float height);

/// One row of a list of players: `height` tall in its column, on a sunk rounded card that lets touches through
/// to the row's own buttons.
engine::Object& CardRow(engine::Object& parent, std::string name, float height);

/// A layout element that takes a share of the spare width.
void Flexible(engine::Object& o, float share = 1);

/// The caption sizes used by tiles.
inline constexpr float kTileSize = 64;
inline constexpr float kTileCaptionHeight = 28;
inline constexpr float kRowLabelWidth = 96;

}  // namespace borl::content
