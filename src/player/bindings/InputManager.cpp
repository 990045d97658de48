/*
 * Turns the key names of the settings record into the static bindings. Starting runs Init, which
 * hands the saved state to Load, and Load passes each name through Bind.
 */
#include "player/bindings/InputManager.h"

#include "core/settings/PlayerSave.h"
#include "core/settings/SaveManager.h"
#include "engine/system/Log.h"

namespace borl {
namespace {

// Assigns in both cases: if `jump` was F and the new name is unknown, it becomes Space and does
// not stay F.
void Bind(engine::KeyCode& binding, const std::string& name, engine::KeyCode fallback) {
  auto key = engine::KeyFromName(name);
  if (!key) engine::log::Warn("no key named \"{}\": the binding keeps {}", name, engine::KeyName(fallback));
  binding = key.value_or(fallback);
}

}  // namespace

void InputManager::Load(const PlayerSave& save) {
  using engine::KeyCode;
  Bind(forward, save.forward, KeyCode::W);
  Bind(backwards, save.backwards, KeyCode::S);
  Bind(left, save.left, KeyCode::A);
  Bind(right, save.right, KeyCode::D);
  Bind(jump, save.jump, KeyCode::Space);
  Bind(sprint, save.sprint, KeyCode::LeftShift);
  Bind(interact, save.interact, KeyCode::E);
  Bind(inventory, save.inventory, KeyCode::Tab);
  Bind(map, save.map, KeyCode::M);
  Bind(leftClick, save.leftClick, KeyCode::Mouse0);
  Bind(rightClick, save.rightClick, KeyCode::Mouse1);
}

void InputManager::Init() {
  // Without a SaveManager the bindings keep their present values, which are the header's defaults
  // until a Load has run.
  if (SaveManager::Instance) Load(SaveManager::Instance->state);
}

std::string InputManager::Name(engine::KeyCode key) {
  return std::string(engine::KeyName(key));
}

}  // namespace borl
