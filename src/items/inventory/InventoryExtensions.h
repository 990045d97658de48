// The windows shown beside the bag: crafting by hand or at a station, a chest, the furnace and the cauldron.
// The bag asks the one it shows to rebuild its cells whenever its own contents or the cursor change.
#pragma once

#include "engine/scene/Component.h"

namespace borl {

class InventoryExtensions : public engine::Component {
 public:
  /// Rebuilds the window's cells from the bag's current contents.
  virtual void UpdateCraftables() = 0;
};

}  // namespace borl
