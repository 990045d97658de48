// Sits on each armour cell of the bag: puts what the cell holds (or nothing) onto the local player's armour
// slot, whenever the cell's contents change and when the cell is pressed.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerEvents.h"

namespace borl {

class InventoryCell;

class UpdateArmor : public engine::Component {
 public:
  engine::Ref<InventoryCell> cell;

  /// Puts the cell's item on the player's slot `cell.curIndex`, or clears the slot; plays the armour sound.
  void Apply();

 protected:
  void OnCreate() override;
};

}  // namespace borl
