// Whether the player's settings draw grass; the grass components read it when they start and every check.
#pragma once

namespace borl {

// TODO(CurrentSettings): the settings' grass switch (CurrentSettings::grass).
inline bool GrassSettingOn() {
  return true;
}

}  // namespace borl
