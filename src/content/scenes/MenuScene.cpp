#include "content/scenes/MenuScene.h"

#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "engine/scene/Runtime.h"

namespace borl {

void BuildMenuScene() {
  // The settings record loads before anything reads it, and is applied before the menu starts.
  engine::Object::Create("SaveManager").Add<SaveManager>();
  engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
  // TODO(MainMenu): the main menu and its persistent objects; while no panel is open it tells
  // SDK::SetMainMenuBare(true), so that the back key asks to quit only there.
}

}  // namespace borl
