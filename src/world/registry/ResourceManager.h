// The world-object registry of a match: every shared object of the island by its world-object id, the same id
// on every peer. It owns the two counters of world generation (world-object ids and generator seed offsets),
// which restart with every match scene. The ids of the generated island are never sent: every peer runs the
// same generators in the same order on these counters, so the n-th id drawn names the same object everywhere.
// Removing a generated object records its id in the current saved game's dead list, so that loading the game
// removes the same objects again.
//
// The maps own nothing: the objects belong to the scene, and a removal destroys them where it says so.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class ResourceManager : public engine::Component {
 public:
  static inline engine::Ref<ResourceManager> Instance;
  /// The next world-object id.
  static inline int32_t globalId = 0;
  /// The next generator seed offset.
  static inline int32_t generatorSeedOffset = 0;
  /// The ids below this one were drawn by the island's generation; -1 until the island is complete.
  static inline int32_t generatedIds = -1;

  std::map<int32_t, engine::Ref<engine::Object>> list;
  /// Player builds; each is in `list` too, under the same id.
  std::map<int32_t, engine::Ref<engine::Object>> builds;
  /// The label attached to every registered object while `attatchDebug` is set.
  ObjectTemplate debug;
  bool attatchDebug = false;

  /// Returns `globalId`, then counts it up.
  static int32_t GetNextId();
  /// Returns `generatorSeedOffset`, then counts it up.
  static int32_t GetNextGenOffset();
  /// The island is complete: every id drawn from now on names something made during play.
  static void EndGeneration() { generatedIds = globalId; }
  /// Whether `id` was drawn by the island's generation (the whole counter while the island is being made).
  static bool IsGeneratedId(int32_t id) { return id >= 0 && (generatedIds < 0 || id < generatedIds); }

  /// Registers `object` under `key`; a key already registered keeps its first object.
  void AddObject(int32_t key, engine::Object& object);
  /// Registers each object under the id of the first shared object on it or its children, in list order.
  void AddResources(const std::vector<engine::Ref<engine::Object>>& objects);
  /// The same, list by list.
  void AddResources(const std::vector<std::vector<engine::Ref<engine::Object>>>& lists);
  /// Adds a build to `builds` unless the key is there already; the caller registers it with AddObject too.
  void AddBuild(int32_t key, engine::Object& object);
  /// Removes and destroys a world object. A build leaves both maps and no trace; any other object is recorded
  /// as dead first, and while a saved game is loaded (`isload`) a guardian shrine stays standing.
  void RemoveItem(int32_t id, bool isload);
  /// Removes an interactable, which takes itself out of the scene; false when the id is not registered.
  bool RemoveInteractItem(int32_t id);

 protected:
  void OnCreate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void AttachDebugLabel(int32_t key, engine::Object& object);
};

}  // namespace borl
