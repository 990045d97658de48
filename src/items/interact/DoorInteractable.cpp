#include "items/interact/DoorInteractable.h"

#include "engine/audio/AudioSource.h"
#include "engine/math/Rotation.h"
#include "engine/scene/Object.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"
#include "net/client/ClientSend.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void DoorInteractable::Interact() {
  ClientSend::PickupInteract(id);
}

void DoorInteractable::AllExecute() {
  opened = !opened;
  desiredYRotation = opened ? kOpenYaw : 0;
  if (auto* sound = swingSound.TryGet()) sound->Play();
}

void DoorInteractable::OnUpdate() {
  engine::Object& hinge = pivot ? pivot.Get() : GetObject();
  engine::Transform& t = hinge.transform();
  t.SetLocalRotation(
      engine::Slerp(t.LocalRotation(), engine::Euler(0, desiredYRotation, 0), kSwingEase * engine::Time::DeltaTime()));
}

void DoorInteractable::OnDestroy(engine::DestroyReason reason) {
  // A door torn down with its scene is not destroyed in the match.
  if (reason != engine::DestroyReason::Killed) return;
  engine::log::Info("door destroyed");
  auto* registry = ResourceManager::Instance.TryGet();
  if (registry == nullptr) return;
  // A leaf that goes with its build leaves the registry without a trace: the build is saved as a build and
  // gives its leaves their ids again when it is rebuilt.
  engine::Object& build = GetObject().Root();
  if (&build != &GetObject() && build.IsDestroying()) {
    registry->list.erase(id);
    return;
  }
  registry->RemoveItem(id, false);
}

}  // namespace borl
