/*
 * Instantiates one resource, gives it an id and enters it in the registry, undoing the spawn when
 * it has nothing to carry an id.
 */
#include "ui/debug/TestSpawnTrees.h"

#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "items/SharedObject.h"
#include "world/registry/ResourceManager.h"

namespace borl {

void TestSpawnTrees::OnStart() {
  if (!tree) return;
  engine::Object& object = engine::Object::Instantiate(tree, transform().Position());
  const int32_t id = ResourceManager::GetNextId();
  auto* shared = object.GetInChildren<SharedObject>(true);
  if (shared == nullptr) {
    engine::log::Warn("resource '{}' has no shared id; world id {} is left unused", object.Name(), id);
    object.DestroyImmediate();
    return;
  }
  // The id is set before the object is activated and registered, so the registry's key and the
  // object's own id already agree.
  shared->SetId(id);
  object.SetActive(true);
  if (auto* registry = ResourceManager::Instance.TryGet()) registry->AddObject(id, object);
}

}  // namespace borl
