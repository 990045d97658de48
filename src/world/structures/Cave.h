// A cave of the island: a rock mound with a dark mouth, tinted halfway towards the island's seeded grass so that
// it sits in its surroundings, with loot chests and resources on its authored spots. Its spawner turns it and
// fills it with the spawner's own generator, so every peer finds the same cave.
#pragma once

#include <memory>

#include "core/random/ConsistentRandom.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshRenderer;
}

namespace borl {

class SpawnChestsInLocations;
class TextureData;

class Cave : public engine::Component {
 public:
  /// The terrain layer whose tint the cave takes half of: the grass.
  static constexpr size_t kTintLayer = 2;

  // --- authored ---
  /// The terrain's layers; the match's map generator's when left empty.
  std::shared_ptr<TextureData> textureData;
  engine::Ref<SpawnChestsInLocations> chestSpawner;
  engine::Ref<engine::MeshRenderer> rend;

  /// The generator it was given; not owned.
  ConsistentRandom* rand = nullptr;

  /// Tints the cave, fills its chests, then every resource filler on it or its children in hierarchy order.
  void SetCave(ConsistentRandom& random);
};

}  // namespace borl
