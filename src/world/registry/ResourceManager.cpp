/*
 * Files world objects by id and takes them out again. An id is drawn first, then its object is
 * registered through AddObject or AddResources; a build goes into both maps. RemoveItem destroys
 * the object itself, while RemoveInteractItem leaves that to the interactable. OnCreate restarts
 * the static counters, so an id drawn before it runs would be handed out a second time.
 */
#include "world/registry/ResourceManager.h"

#include <string>

#include "core/save/PlayerDataManager.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "engine/ui/WorldOverlay.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"
#include "items/shrines/ShrineBoss.h"

namespace borl {
namespace {

// Counters wrap like the peers' 32-bit integers; done unsigned so that the wrap is defined.
int32_t TakeAndCount(int32_t& counter) {
  int32_t value = counter;
  counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
  return value;
}

// The run's save remembers which world objects are gone.
void AddDeadList(int32_t id) {
  if (auto* runs = PlayerDataManager::ins.TryGet()) runs->AddDeadList(id);
}

// A guardian shrine stays when a saved game replays its dead list: the boat's ending needs every guardian.
bool CarriesGuardianShrine(const engine::Object& object) {
  return object.GetInChildren<ShrineGuardian>(true) != nullptr;
}

}  // namespace

void ResourceManager::OnCreate() {
  Instance = this;
  globalId = 0;
  generatorSeedOffset = 0;
  generatedIds = -1;
}

void ResourceManager::OnDestroy(engine::DestroyReason /*reason*/) {
  // Clears the reference only while it still points here, so a manager that has already replaced
  // this one stays reachable.
  if (Instance.TryGet() == this) Instance.Reset();
}

int32_t ResourceManager::GetNextId() {
  return TakeAndCount(globalId);
}

int32_t ResourceManager::GetNextGenOffset() {
  return TakeAndCount(generatorSeedOffset);
}

void ResourceManager::AddObject(int32_t key, engine::Object& object) {
  // A refused duplicate gets no debug label either, and its object stays in the scene
  // unregistered.
  if (list.contains(key)) {
    engine::log::Warn("Tried to add same key twice to resource manager, returning...");
    return;
  }
  list.emplace(key, engine::Ref<engine::Object>(object));
  AttachDebugLabel(key, object);
}

void ResourceManager::AttachDebugLabel(int32_t key, engine::Object& object) {
  if (!attatchDebug || !debug) return;
  engine::Object& label =
      engine::Object::Instantiate(debug, object.transform().Position(), object.transform().Rotation(), &object);
  label.SetName("id" + std::to_string(key));
  if (auto* text = label.Get<engine::ui::WorldLabel>()) text->text = "id" + std::to_string(key);
}

void ResourceManager::AddResources(const std::vector<engine::Ref<engine::Object>>& objects) {
  for (const auto& ref : objects) {
    engine::Object* object = ref.TryGet();
    if (object == nullptr) continue;
    auto* shared = object->GetInChildren<SharedObject>(true);
    if (shared == nullptr) {
      engine::log::Warn("world object '{}' has no shared id and is not registered", object->Name());
      continue;
    }
    // The id is read here, so it must be set beforehand: objects still carrying the default -1 of
    // SharedId would collide under that key, and only the first would be kept.
    AddObject(shared->GetId(), *object);
  }
}

void ResourceManager::AddResources(const std::vector<std::vector<engine::Ref<engine::Object>>>& lists) {
  for (const auto& objects : lists) AddResources(objects);
}

void ResourceManager::AddBuild(int32_t key, engine::Object& object) {
  if (builds.contains(key)) return;
  builds.emplace(key, engine::Ref<engine::Object>(object));
  AttachDebugLabel(key, object);
}

void ResourceManager::RemoveItem(int32_t id, bool isload) {
  auto found = list.find(id);
  if (found == list.end()) return;
  // Copied out because erasing the entry destroys the reference that `found` points to.
  engine::Ref<engine::Object> object = found->second;
  if (builds.erase(id) > 0) {
    list.erase(found);
    if (object) object->Destroy();
    return;
  }
  AddDeadList(id);
  // The shrine's id is on the dead list by now, but its entry stays in `list`, so a later call
  // with `isload` false can still find and destroy it.
  if (isload && object && CarriesGuardianShrine(*object)) return;
  list.erase(found);
  if (object) object->Destroy();
}

bool ResourceManager::RemoveInteractItem(int32_t id) {
  auto found = list.find(id);
  if (found == list.end()) return false;
  engine::Ref<engine::Object> object = found->second;
  Interactable* interactable = object ? object->GetInChildren<Interactable>(true) : nullptr;
  // The entry goes before RemoveObject runs, so a nested removal of the same id finds nothing and
  // stops.
  list.erase(found);
  if (interactable != nullptr) interactable->RemoveObject();
  AddDeadList(id);
  return true;
}

}  // namespace borl
