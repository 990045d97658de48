// The toast screen: a panel for each kind of toast, in the order of their kinds, and the background that
// blocks what lies below a question.
#pragma once

#include "engine/scene/Object.h"
#include "ui/toast/UIMenuToast.h"

namespace borl::content {

UIMenuToast& BuildToastScreen(engine::Object& parent);

}  // namespace borl::content
