#include "content/scenes/MenuScene.h"

#include "content/scenes/match/MatchNetwork.h"
#include "core/settings/CurrentSettings.h"
#include "core/settings/SaveManager.h"
#include "engine/scene/Runtime.h"

namespace borl {

void BuildMenuScene() {
  // The settings record loads before anything reads it, and is applied before the menu starts.
  engine::Object::Create("SaveManager").Add<SaveManager>();
  engine::Object::Create("CurrentSettings").Add<CurrentSettings>();
  // What carries a match from the lobby into the match scene and back; made on the first visit only.
  content::BuildMatchNetwork();
  // TODO(MainMenu): the main menu and its persistent objects; while no panel is open it tells
  // SDK::SetMainMenuBare(true), so that the back key asks to quit only there.
}

}  // namespace borl
