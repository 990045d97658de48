#include "content/Scenes.h"

#include "content/scenes/ConsentScene.h"
#include "content/scenes/LanScene.h"
#include "content/scenes/MenuScene.h"
#include "content/scenes/StartupScene.h"
#include "content/scenes/match/MatchScene.h"
#include "core/match/NetworkController.h"
#include "engine/scene/Runtime.h"

namespace borl {

void RegisterScenes(engine::Runtime& runtime) {
  // Build order is the scenes' index: the start-up road goes 0, 1, then the menu by name.
  runtime.RegisterScene(kConsentScene, BuildConsentScene);
  runtime.RegisterScene(kStartupScene, BuildStartupScene);
  runtime.RegisterScene(kMenuScene, BuildMenuScene);
  runtime.RegisterScene("Empty", [] {});
  runtime.RegisterScene(NetworkController::kMatchScene, content::BuildMatchScene);
  runtime.RegisterScene(kLanScene, BuildLanScene);
}

}  // namespace borl
