#include "content/scenes/MenuScene.h"

#include "content/scenes/menu/MainMenu.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "engine/scene/Runtime.h"

namespace borl {

void BuildMenuScene() {
  // The settings record loads before anything reads it, and is applied before the menu starts.
  engine::Object::Create("SaveManager").Add<SaveManager>();
  engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
  content::BuildMainMenu();
}

}  // namespace borl
