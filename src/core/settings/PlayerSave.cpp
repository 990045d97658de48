/*
 * Keeps the stored key names usable. One table of member pointers lists the binding fields, and
 * the repair walks it, so each field is checked by the same code against the same field of a
 * default record.
 */
#include "core/settings/PlayerSave.h"

#include "engine/input/KeyCode.h"

namespace borl {

const std::array<std::string PlayerSave::*, 11>& PlayerSave::KeyBindings() {
  static const std::array<std::string PlayerSave::*, 11> bindings{
      &PlayerSave::forward, &PlayerSave::backwards, &PlayerSave::left,      &PlayerSave::right,
      &PlayerSave::jump,    &PlayerSave::sprint,    &PlayerSave::interact,  &PlayerSave::inventory,
      &PlayerSave::map,     &PlayerSave::leftClick, &PlayerSave::rightClick};
  return bindings;
}

int PlayerSave::RepairKeyBindings() {
  static const PlayerSave defaults;
  int replaced = 0;
  for (std::string PlayerSave::*binding : KeyBindings()) {
    std::optional<engine::KeyCode> key = engine::KeyFromName(this->*binding);
    // A name that reads as None counts as no key too, so it also goes back to the default.
    if (key && *key != engine::KeyCode::None) {
      this->*binding = std::string(engine::KeyName(*key));
    } else {
      this->*binding = defaults.*binding;
      ++replaced;
    }
  }
  return replaced;
}

}  // namespace borl
