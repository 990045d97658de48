// The achievement page: a grid of entries (icon, name, description), a page at a time, with buttons to turn
// the pages and a note while the desktop client gives no achievements.
#pragma once

#include "engine/scene/Object.h"

namespace borl {
class AchievementDisplay;
}

namespace borl::content {

/// The hub's Achievement screen, authored inactive under `shakeRoot`.
AchievementDisplay& BuildAchievementScreen(engine::Object& shakeRoot);

}  // namespace borl::content
