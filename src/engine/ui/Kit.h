// The interface kit: every control built the same way, in the look of the Theme. Screens are made of these,
// so every screen has the same rounded panels, type scale, spacing and pressed and disabled looks.
//
// Each maker adds a child element to `parent` and returns its main component; the element's rectangle is
// centred at a sensible default size, for the caller or a layout to place.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Theme.h"
#include "engine/ui/Toggle.h"

namespace engine::ui::kit {

enum class Tone { Primary, Secondary, Danger, Accent, Quiet };

/// A plain element.
Object& Element(Object& parent, std::string name);
/// A rounded panel with a soft shadow. Add content as children of the returned object; its first two
/// children are the shadow and the surface, which layouts pass over.
Object& Panel(Object& parent, std::string name, Color surface = palette::kSurface, float cornerRadius = radius::kLarge);
/// A see-through dark sheet over the whole parent that stops presses from reaching what lies behind.
Image& Scrim(Object& parent);
/// A coloured band across the top of a panel with a title in it.
Text& TitleBand(Object& panel, std::string title, Color band = palette::kSea);
Text& Label(Object& parent, std::string text, float size = type::kBody, Color color = palette::kInk,
            TextAlign align = TextAlign::Left);
/// A button with a label and, when given, an icon before it.
Button& MakeButton(Object& parent, std::string label, Tone tone = Tone::Primary, const Sprite* icon = nullptr);
/// A round button with only an icon (close, settings).
Button& IconButton(Object& parent, std::string name, const Sprite& icon, Tone tone = Tone::Quiet);
Toggle& Checkbox(Object& parent, std::string label);
/// A tab: a toggle in a group, coloured while on.
Toggle& Tab(Object& parent, std::string label, ToggleGroup& group);
Slider& MakeSlider(Object& parent, float minValue = 0, float maxValue = 1);
Dropdown& MakeDropdown(Object& parent, std::vector<std::string> options);
TextField& MakeTextField(Object& parent, std::string placeholder, bool multiLine = false);
/// A scrolling list whose content is a column that grows with its rows.
ScrollView& ScrollList(Object& parent);
/// A bar that fills from the left; returns the fill to set fillAmount on.
Image& ProgressBar(Object& parent, Color fill = palette::kLeaf);

/// The colour of a tone.
Color ToneColor(Tone tone);

}  // namespace engine::ui::kit
