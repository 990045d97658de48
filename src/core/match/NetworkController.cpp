/*
 * Keeps the one controller alive across scenes and loads a match in two steps. LoadGame stores the
 * names, closes the menus and raises the cover; a timer as long as the fade then calls
 * StartLoadingScene.
 */
#include "core/match/NetworkController.h"

#include "core/match/LoadingScreen.h"
#include "engine/scene/Runtime.h"
#include "ui/hub/UIManager.h"

namespace borl {
namespace {

// How long the cover takes to fade in before the match scene loads, in seconds.
constexpr float kCoverFade = 1.0f;

}  // namespace

NetworkController::NetworkType NetworkController::CurrentType() {
  return Instance ? Instance->networkType : NetworkType::Steam;
}

void NetworkController::OnCreate() {
  if (Instance && Instance.TryGet() != this) {
    GetObject().Destroy();
    return;
  }
  Instance = this;
  if (GetObject().Parent() == nullptr) GetObject().DontDestroyOnLoad();
}

void NetworkController::OnDestroy(engine::DestroyReason) {
  // A duplicate destroyed by OnCreate must not clear the reference to the first controller.
  if (Instance.TryGet() == this) Instance.Reset();
}

void NetworkController::LoadGame(std::vector<std::string> names) {
  playerNames = std::move(names);
  loading = true;
  if (auto hub = UIManager::Instance()) {
    hub->RemoveAllOverlayMenu(false);
    hub->PopAllMenus();
  }
  float fade = kCoverFade;
  if (auto* cover = LoadingScreen::Instance.TryGet()) {
    cover->Show(kCoverFade);
    // Show has just stored kCoverFade as the total, so the scene waits 1 s with or without a
    // cover.
    fade = cover->totalFadeTime();
  }
  Invoke(&NetworkController::StartLoadingScene, fade);
}

void NetworkController::StartLoadingScene() {
  engine::Runtime::Current().LoadScene(kMatchScene);
}

}  // namespace borl
