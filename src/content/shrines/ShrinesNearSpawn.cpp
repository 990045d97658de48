#include <array>
#include <cmath>

#include "content/shrines/ShrineTemplates.h"
#include "content/world/WorldLayers.h"
#include "core/match/GameManager.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "items/SharedObject.h"
#include "items/shrines/ShrineBoss.h"
#include "world/registry/ResourceManager.h"

namespace borl::content {
namespace {

using engine::Object;

/// A shrine of the ring: its kind, its bearing from the spawn in degrees and its distance.
struct RingSpot {
  const char* kind;
  float bearing;
  float distance;
};
// The five guardian shrines stand where the island's guardian spawner puts them.
constexpr std::array<RingSpot, 3> kRing{{
    {"CombatShrine", -30, 18},
    {"BossShrine", 20, 26},
    {"RespawnTotem", -75, 14},
}};
// World-object ids that no generator hands out: the island draws below 6,000 and chests from 10,000.
constexpr int32_t kFirstRingId = 9000;
constexpr float kRayHeight = 400;
constexpr float kRayLength = 800;

class ShrineRing final : public engine::Component {
 protected:
  void OnUpdate() override {
    if (GameManager::state != GameManager::GameState::Playing) return;
    auto found = GameManager::players.find(0);
    auto* registry = ResourceManager::Instance.TryGet();
    if (found == GameManager::players.end() || !found->second || registry == nullptr) return;
    Place(*registry, found->second->transform().Position());
    Destroy();
  }

 private:
  static void Place(ResourceManager& registry, glm::vec3 spawn) {
    int32_t id = kFirstRingId;
    for (const RingSpot& spot : kRing) {
      float bearing = glm::radians(spot.bearing);
      glm::vec3 over = spawn + glm::vec3(std::sin(bearing), 0, std::cos(bearing)) * spot.distance;
      auto hit = engine::PhysicsWorld::Get().Raycast(over + glm::vec3(0, kRayHeight, 0), glm::vec3(0, -1, 0),
                                                     kRayLength, engine::Layers::Bit(WorldLayers::kGround));
      int32_t shrineId = id++;
      if (!hit) continue;
      // Each faces the spawn.
      glm::quat facing = engine::LookRotation(glm::vec3(spawn.x - over.x, 0, spawn.z - over.z));
      Object& root = Object::Instantiate(ShrineTemplate(spot.kind), hit->point, facing);
      if (auto* shared = root.GetInChildren<SharedObject>(true)) shared->SetId(shrineId);
      if (auto* guardian = root.GetInChildren<ShrineGuardian>(true)) guardian->SetType(ShrineGuardian::kFirstColour);
      registry.AddObject(shrineId, root);
    }
  }
};

}  // namespace

void PlaceShrinesNearSpawn() {
  Object::Create("ShrineRing").Add<ShrineRing>();
}

}  // namespace borl::content
