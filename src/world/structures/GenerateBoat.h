// Puts the escape boat on the island's shore: a point on a circle out at sea, then the first land met from
// there towards the island's middle. It acts once, when the activation waves switch its object on, with a
// generator of its own seeded from the match seed, so every peer finds the boat at the same place.
#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>

#include "core/random/ConsistentRandom.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "world/WorldTemplate.h"

namespace borl {

class GenerateBoat : public engine::Component {
 public:
  /// Sea level assumed by an attempt before its ray finds the water.
  static constexpr float kDefaultWaterHeight = 6;
  /// Attempts in all before the boat is put at the zero vector.
  static constexpr int32_t kAttempts = 10001;
  static constexpr float kSeaRayHeight = 200;
  static constexpr float kSeaRayLength = 1000;
  static constexpr float kLandRayLength = 5000;

  // --- authored ---
  engine::LayerMask whatIsWater = engine::kAllLayers;
  engine::LayerMask whatIsLand = engine::kAllLayers;
  /// Where the boat stands; the zero vector means that a place is drawn.
  glm::vec3 randomPos{0};
  ObjectTemplate boatPrefab;

  // --- state ---
  int32_t mapWidth = 0;
  int32_t mapHeight = 0;
  float worldScale = 0;
  std::unique_ptr<ConsistentRandom> randomGen;
  float waterHeight = kDefaultWaterHeight;
  int32_t seed = 0;  ///< not read
  /// The boat placed, if a template was given.
  engine::Ref<engine::Object> boat;

  /// One attempt: a point of the shore, or the zero vector.
  glm::vec3 FindRandomPointAroundWorld();

 protected:
  void OnCreate() override;
};

}  // namespace borl
