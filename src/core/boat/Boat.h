// The wrecked ship that ends a survival match: one per match, placed on the coast of the seeded island. Today it
// carries what the HUD and the saved game read of it, the match's instance and how far its discovery has come;
// the repairs, the map markers and the departure grow on it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class ShrineGuardian;

class Boat : public engine::Component {
 public:
  /// How far this peer has come in finding the ship.
  enum class BoatStatus : int32_t { Hidden = 0, Marked = 1, Found = 2, LeftIsland = 3 };

  static inline engine::Ref<Boat> Instance;

  BoatStatus status = BoatStatus::Hidden;
  /// The guardian shrines of the island, each added as it starts; the gem map marks those still standing.
  std::vector<engine::Ref<ShrineGuardian>> guardians;

  // --- the dragon's places, riding on the hull ---
  /// Where the dragon settles to fight, facing the way it faces there.
  engine::Ref<engine::Object> dragonLandingPosition;
  /// The two waypoints of the dragon's approach to its landing place, flown in order.
  std::vector<engine::Ref<engine::Object>> landingNodes;
  /// The ship's moving body: the dragon circles above it.
  engine::Ref<engine::Object> rbTransform;

 protected:
  void OnStart() override { Instance = this; }
  void OnDestroy(engine::DestroyReason) override {
    if (Instance.TryGet() == this) Instance.Reset();
  }
};

}  // namespace borl
