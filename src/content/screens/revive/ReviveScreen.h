// The revive offer of a match: the panel with its video and give-up buttons, the countdown note, the hint of
// an online match in which nobody is left standing, and the row of the four status boosts for sale.
#pragma once

namespace engine {
class Object;
}

namespace borl {
class UIMenuRevive;
}

namespace borl::content {

/// Adds the screen, inactive, under the interface hub's root.
UIMenuRevive& BuildReviveScreen(engine::Object& shakeRoot);

}  // namespace borl::content
