/*
 * Replaces the children of an anchor with one item's model, and switches the anchor off when the
 * id finds no item.
 */
#include "player/Dressing.h"

#include "engine/assets/AssetLibrary.h"
#include "engine/assets/Model.h"
#include "engine/scene/Object.h"
#include "items/registry/InventoryItem.h"
#include "items/registry/ItemManager.h"

namespace borl {

void Dress(engine::Object& anchor, int32_t itemId) {
  // Runs from the last child down, so a removal shifts no index still to come.
  for (size_t i = anchor.ChildCount(); i-- > 0;) anchor.Child(i).DestroyImmediate();
  const InventoryItem* item = itemId >= 0 && ItemManager::Instance ? ItemManager::Instance->GetItem(itemId) : nullptr;
  anchor.SetActive(item != nullptr);
  // An item without a model leaves the anchor on but empty.
  if (item == nullptr || item->model.empty()) return;
  engine::Object& model = anchor.AddChild(item->name);
  engine::assets::AssetLibrary::Get().GetModel(item->model)->Build(model);
  model.SetLayerRecursively(anchor.Layer());
}

}  // namespace borl
