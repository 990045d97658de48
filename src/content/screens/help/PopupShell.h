// The frame shared by the leaderboard, questionnaire, feedback and help screens: a dimmed backdrop, a rounded
// panel named "Wrapper" with a title band and a close button, and tab chips that take a selected look.
#pragma once

#include <functional>
#include <string>

#include "content/screens/ScreenKit.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace borl {
class UISelectButton;
}

namespace borl::content {

inline constexpr float kPopupTitleHeight = 72;

/// The panel of `screen`, `size` large and centred, titled; `close` runs on its close button.
engine::Object& PopupPanel(engine::Object& screen, const std::string& title, engine::Vec2 size,
                           std::function<void()> close);
/// A tab chip of a row of tabs; `press` runs on its tap.
UISelectButton& PopupTab(engine::Object& row, const std::string& label, float width, std::function<void()> press);
/// A row for tab chips across the top of `panel`, below the title band.
engine::Object& PopupTabRow(engine::Object& panel, float height);

}  // namespace borl::content
