// The combat shrine: a stone with three lamps that a player wakes to fight three strengthened mobs. The host
// summons the wave and tells every peer which mobs belong to it; each peer then lights one lamp for every mob
// of the wave that is gone, and once all three are gone the host drops a random powerup where the shrine
// stood and the shrine crumbles on every peer. A started shrine takes no more interactions.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/Interactable.h"
#include "items/SharedObject.h"
#include "world/WorldTemplate.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine

namespace borl {

class MobType;

class ShrineInteractable : public engine::Component, public Interactable, public SharedObject {
 public:
  static constexpr const char* kPrompt = "挑战随机敌人";
  static constexpr int kWaveSize = 3;
  /// The wave's mobs are this much stronger than the island's own.
  static constexpr float kWaveMultiplier = 1.75f;
  /// Each mob drops from this high over a point up to this far from the shrine on either axis.
  static constexpr float kSpawnSpread = 10;
  static constexpr float kSpawnRayHeight = 100;
  static constexpr float kSpawnRayLength = 200;
  /// Seconds between lamp checks.
  static constexpr float kCheckRate = 0.5f;
  /// Seconds from the last kill to the reward and the shrine's removal.
  static constexpr float kFinishDelay = 1.33f;
  /// Tier weights of the reward: chances 1/2, 1/3 and 1/6.
  static constexpr float kWhiteWeight = 0.3f;
  static constexpr float kBlueWeight = 0.2f;
  static constexpr float kOrangeWeight = 0.1f;
  /// A wave slot whose mob could not be placed; no mob ever has this id, so it counts as killed.
  static constexpr int32_t kNoMob = -1;

  int32_t id = 0;
  /// The lamps, lit in order as the wave's mobs die.
  std::vector<engine::Ref<engine::MeshRenderer>> lights;
  /// What a lit lamp is drawn with.
  std::shared_ptr<engine::Material> lightMat;
  std::vector<int32_t> mobIds;
  bool started = false;
  engine::LayerMask whatIsGround = engine::kAllLayers;
  ObjectTemplate destroyShrineFx;
  /// The trigger that the interact sweep finds; removed when the fight starts.
  engine::Ref<engine::Collider> interactCollider;

  void Interact() override;
  void LocalExecute() override {}
  void AllExecute() override {}
  /// Host: summons the wave, starts the shrine here and announces it to the others.
  void ServerExecute(int32_t fromClient) override;
  void RemoveObject() override;
  std::string GetName() override { return kPrompt; }
  bool IsStarted() override { return started; }
  void SetId(int32_t newId) override { id = newId; }
  int32_t GetId() override { return id; }

  /// Every peer: the fight runs with these mobs; the lamps follow their deaths.
  void StartShrine(std::vector<int32_t> ids);
  /// The wave's slots whose mob is no longer alive on this peer.
  int KilledCount() const;

 private:
  void CheckLights();
  void DropPowerup();
  void DestroyShrine();
  /// The kind of the wave, drawn on the host; none when the match has no hostile kind.
  static const MobType* SelectWaveType();
};

}  // namespace borl
