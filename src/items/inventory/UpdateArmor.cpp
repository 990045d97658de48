#include "items/inventory/UpdateArmor.h"

#include "engine/scene/Object.h"
#include "items/inventory/InventoryCell.h"
#include "player/vitals/PlayerStatus.h"
#include "presentation/audio/UiSfx.h"

namespace borl {

void UpdateArmor::OnCreate() {
  if (auto* own = GetObject().Get<InventoryCell>()) cell = *own;
}

void UpdateArmor::Apply() {
  // The cell of a window that has never been open is not taken yet.
  if (!cell) {
    if (auto* own = GetObject().Get<InventoryCell>()) cell = *own;
  }
  if (!cell || !PlayerStatus::Instance) return;
  PlayerStatus::Instance->UpdateArmor(cell->curIndex, cell->currentItem ? cell->currentItem->id : -1);
  UiSfx::PlayArmor();
}

}  // namespace borl
