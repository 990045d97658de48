/*
 * Gives one door leaf its id on both of its components, then files the leaf's object under that
 * same id.
 */
#include "items/building/BuildInfo.h"

#include "combat/hit/Hitable.h"
#include "engine/scene/Object.h"
#include "items/interact/DoorInteractable.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void BuildDoor::Door::SetId(int32_t id) const {
  if (auto* interactable = doorInteractable.TryGet()) interactable->SetId(id);
  Hitable* leaf = hitable.TryGet();
  // The object to file is reached through the hitable, so without one nothing is registered.
  if (leaf == nullptr) return;
  leaf->SetId(id);
  if (auto* registry = ResourceManager::Instance.TryGet()) registry->AddObject(id, leaf->GetObject());
}

}  // namespace borl
