/*
 * Using the totem only shows the local respawn panel, and removal takes the parent object along
 * when there is one.
 */
#include "items/shrines/ShrineRespawn.h"

#include "engine/scene/Object.h"
#include "items/shrines/RespawnTotemUI.h"

namespace borl {

void ShrineRespawn::Interact() {
  if (auto* panel = RespawnTotemUI::Instance.TryGet()) panel->Show();
}

void ShrineRespawn::RemoveObject() {
  engine::Object& object = GetObject();
  (object.Parent() != nullptr ? *object.Parent() : object).Destroy();
}

}  // namespace borl
