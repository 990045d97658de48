// A page with every control of the interface kit and Chinese rich text, for looking at and for checking.
#pragma once

#include "engine/scene/Object.h"

namespace borl::content {

/// Fills a canvas's root with the page.
void BuildWidgetPage(engine::Object& root);

}  // namespace borl::content
