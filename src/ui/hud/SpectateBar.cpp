/*
 * Each late update shows or hides the bar by the camera's state and copies the followed player's
 * name into the label. A button press changes only the camera, and a later update picks up the new
 * target.
 */
#include "ui/hud/SpectateBar.h"

#include "engine/ui/Text.h"
#include "player/PlayerManager.h"
#include "player/camera/MoveCamera.h"

namespace borl {
namespace {

bool Watching(const MoveCamera* camera) {
  return camera != nullptr &&
         (camera->state == MoveCamera::CameraState::Spectate || camera->state == MoveCamera::CameraState::Freecam);
}

}  // namespace

void SpectateBar::Switch(int dir) {
  auto* camera = MoveCamera::Instance.TryGet();
  if (!Watching(camera)) return;
  camera->state = MoveCamera::CameraState::Spectate;
  camera->SpectateToggle(dir);
}

void SpectateBar::OnLateUpdate() {
  auto* camera = MoveCamera::Instance.TryGet();
  bool watching = Watching(camera);
  if (bar && bar->ActiveSelf() != watching) bar->SetActive(watching);
  if (!watching || !nameText) return;
  auto* record = camera->playerTarget ? camera->playerTarget->Get<PlayerManager>() : nullptr;
  std::string name = record ? record->username : std::string();
  // Writes the label only when the name differs from the last one written; no target or no record
  // counts as an empty name.
  if (name == shownName_) return;
  shownName_ = name;
  nameText->text = std::string(kWatching) + name;
}

}  // namespace borl
