#include "content/scenes/MenuScene.h"

#include "content/scenes/menu/MainMenu.h"
#include "content/screens/settings/SettingsScreen.h"

namespace borl {

void BuildMenuScene() {
  // The settings record loads before anything reads it, and is applied before the menu starts.
  content::BuildSettingsRecord();
  content::BuildMainMenu();
}

}  // namespace borl
