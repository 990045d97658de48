/*
 * Chains two coroutines: ShowLogos awaits LoadGameScene, which polls the background load once a
 * frame.
 */
#include "core/startup/Startup.h"

#include "engine/system/Log.h"
#include "platform/analytics/Reporter.h"

namespace borl {

engine::Routine Startup::ShowLogos() {
  if (spinner) spinner->SetActive(true);
  co_await engine::RealSeconds(logoInitialDelay);
  co_await LoadGameScene();
}

engine::Routine Startup::LoadGameScene() {
  engine::Runtime& runtime = engine::Runtime::Current();
  // If the menu is already the current scene, nothing is loaded, so isLoadingOK stays false and no
  // event is sent.
  if (runtime.SceneName() == kMenuScene) {
    co_await engine::NextFrame();
    co_return;
  }
  std::shared_ptr<engine::SceneLoad> load = runtime.LoadSceneAsync(kMenuScene);
  load->allowActivation = false;
  while (!load->IsDone()) {
    if (load->Progress() >= engine::SceneLoad::kHeldProgress) {
      load->allowActivation = true;
      // This branch can run on several frames while activation finishes; the flag keeps the report
      // to one.
      if (!isLoadingOK) {
        isLoadingOK = true;
        Reporter::Event("UI_Open", "LoadingOK");
        engine::log::Info("LoadingOK");
      }
    }
    co_await engine::NextFrame();
  }
  co_await engine::NextFrame();
}

}  // namespace borl
