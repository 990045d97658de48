#include "world/registry/AddToResources.h"

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/SharedObject.h"
#include "items/chests/Chest.h"
#include "items/chests/ChestManager.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void AddToResources::OnStart() {
  engine::Object& object = GetObject();
  int32_t id = ResourceManager::GetNextId();
  // The id goes into the object's hit component, or into its own shared id when its kind cannot be hit.
  auto* hitable = object.Get<SharedObject>();
  if (hitable == nullptr || !ResourceManager::Instance) {
    // The id stays spent, so that the ids after it agree with the other peers.
    engine::log::Warn("'{}' took world id {} but has no hit component or registry to join", object.Name(), id);
    return;
  }
  hitable->SetId(id);
  ResourceManager::Instance->AddObject(id, object);
  Destroy();
  if (chest && ChestManager::Instance) {
    // A chest of a structure takes its structure's world id.
    if (auto* found = object.GetInChildren<Chest>(true)) ChestManager::Instance->AddChest(*found, id);
  }
  object.SetParent(nullptr);
}

}  // namespace borl
