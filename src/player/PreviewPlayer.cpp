#include "player/PreviewPlayer.h"

#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/system/Log.h"
#include "player/Dressing.h"

namespace borl {
void PreviewPlayer::OnCreate() {
  Instance = *this;
}

void PreviewPlayer::OnDestroy(engine::DestroyReason /*reason*/) {
  if (Instance == this) Instance = {};
}

void PreviewPlayer::OnEnable() {
  // Whatever changed while the window was shut shows when it opens.
  Redraw();
}

void PreviewPlayer::WeaponInHand(int32_t itemId) {
  if (auto* hand = weapon.TryGet()) Dress(*hand, itemId);
  Redraw();
}

void PreviewPlayer::SetArmor(int armorSlot, int32_t itemId) {
  engine::log::Info("armor slot: {}, item id: {}", armorSlot, itemId);
  if (armorSlot < 0 || armorSlot >= kArmorSlots) return;
  auto at = static_cast<size_t>(armorSlot);
  if (auto* anchor = armor[at].TryGet()) Dress(*anchor, itemId);
  if (auto* covered = coveredBy[at].TryGet()) covered->SetActive(itemId < 0);
  Redraw();
}

void PreviewPlayer::OnLateUpdate() {
  if (!dirty_) return;
  auto* camera = view.TryGet();
  if (camera == nullptr) return;
  dirty_ = false;
  auto* drawing = engine::Runtime::Current().FindService<engine::Renderer>();
  if (drawing == nullptr) return;
  engine::Renderer& renderer = *drawing;
  // The figure shows its own colours: the fog of the island has no place in the window.
  engine::FogMode fog = renderer.environment.fogMode;
  renderer.environment.fogMode = engine::FogMode::Off;
  try {
    renderer.RenderCamera(*camera);
  } catch (...) {
    renderer.environment.fogMode = fog;
    throw;
  }
  renderer.environment.fogMode = fog;
}

}  // namespace borl
