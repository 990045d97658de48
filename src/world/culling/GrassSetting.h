// Whether the player's settings draw grass; the grass components read it when they start and at every check.
#pragma once

#include "core/settings/CurrentSettings.h"

namespace borl {

inline bool GrassSettingOn() {
  return CurrentSettings::grass;
}

}  // namespace borl
