// The wrecked ship that ends a survival match: one per match, placed on the coast of the seeded island. It picks
// from the match seed which hull holes need repair, gives every repair point its shared id, follows how far this
// peer has come in finding the ship, marks the ship and the guardians on the map, and on the host tells when every
// repair is done. Once the players sail, the water rises under it, and at the top of the flood the host raises the
// final boss and strikes every other mob. Every peer runs the same logic on its own copy; the ship-status event
// (client packet 34, host packet 56) keeps them in step.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/random/ConsistentRandom.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Sprite.h"
#include "world/WorldTemplate.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace borl {

class CountPlayersOnBoat;
class FinishGameInteract;
class InventoryItem;
class MobType;
class RepairInteract;
class ShrineGuardian;

class Boat : public engine::Component {
 public:
  /// How far this peer has come in finding the ship; it only ever moves forward.
  enum class BoatStatus : int32_t { Hidden = 0, Marked = 1, Found = 2, LeftIsland = 3 };
  /// The kinds of ship-status event.
  enum class BoatPackets : int32_t { MarkShip = 0, FindShip = 1, MarkGems = 2, FinishBoat = 3 };

  /// The repair kinds, one task line each; the same numbering as RepairInteract::RepairType.
  static constexpr int kRepairTypes = 7;
  /// Units from the boat within which the local player finds it.
  static constexpr float kFindDistance = 40;
  /// The hole probe: from this far above a hole, this far down, for ground above it.
  static constexpr float kHoleRayAbove = 10;
  static constexpr float kHoleRayLength = 50;
  /// A hole's draw above this needs no repair.
  static constexpr double kHoleSkipChance = 0.5;
  /// Units a second that the water rises while the boat departs, and the height at which it stops.
  static constexpr float kFloodSpeed = 2;
  static constexpr float kFloodTop = 85;
  /// Share a second of the wreck's list that the floating boat sheds.
  static constexpr float kRightingRate = 2;
  /// The final boss's strength: this base plus this much for each living player.
  static constexpr float kBossBaseMultiplier = 0.85f;
  static constexpr float kBossPerPlayer = 0.15f;

  static inline engine::Ref<Boat> Instance;

  BoatStatus status = BoatStatus::Hidden;

  // --- authored ---
  /// Holding it marks the ship; holding the gem map marks the guardians.
  const InventoryItem* mapItem = nullptr;
  const InventoryItem* gemMap = nullptr;
  /// The world ping put over the ship and over the wheel.
  ObjectTemplate objectivePing;
  /// The map pictures of a guardian's marker and of the wreck's; empty takes the marker type's own.
  engine::ui::Sprite gemTexture;
  engine::ui::Sprite boatTexture;
  /// The hull holes, each carrying a repair point; the seed decides which need repair.
  std::vector<engine::Ref<engine::Object>> holes;
  /// The deck's trigger volume.
  engine::Ref<CountPlayersOnBoat> countPlayers;
  /// How far below the water the boat's body rides once the flood lifts it.
  float heightUnderWater = 3;
  engine::Ref<engine::Object> dragonSpawnPos;
  /// The final boss's kind; none raises no boss.
  const MobType* dragonBoss = nullptr;
  /// The ship's moving body: where the cut-scene camera looks first, and what the dragon circles above.
  engine::Ref<engine::Object> rbTransform;
  /// Switched on when the rising water first lifts the boat.
  engine::Ref<engine::Object> waterSfx;
  /// Where the dragon settles to fight, facing the way it faces there, and the two waypoints of its approach to
  /// it, flown in order; all ride on the hull.
  engine::Ref<engine::Object> dragonLandingPosition;
  std::vector<engine::Ref<engine::Object>> landingNodes;
  /// The steering wheel, inactive until every repair is done.
  engine::Ref<engine::Object> wheel;
  /// The ground layers of the hole probe; the match hub's when it has one.
  engine::LayerMask whatIsGround = engine::kAllLayers;

  // --- state ---
  ConsistentRandom rand{0};
  engine::Ref<engine::Object> boatPing;
  engine::Ref<engine::Object> wheelPing;
  bool gemsDiscovered = false;
  /// The guardian shrines of the island, each added as it starts; the gem map marks those still standing.
  std::vector<engine::Ref<ShrineGuardian>> guardians;
  engine::Ref<engine::Rigidbody> rb;
  /// The players are sailing: the water rises each physics step.
  bool sinking = false;
  engine::Ref<FinishGameInteract> wheelInteract;
  /// Every repair point under the boat in child order; an empty entry has been repaired.
  std::vector<engine::Ref<RepairInteract>> repairs;
  /// The points of each kind that needed repair at the start.
  std::array<int32_t, kRepairTypes> repairCount{};
  /// The sea level at the boat's place, set by its placement.
  float waterHeight = 6;

  // --- the ending ---
  /// Host, every second: finishes the boat once every point is repaired.
  void SlowUpdate();
  /// True when no repair point is left.
  bool CheckBoatFullyRepaired() const;
  /// Host: draws the wheel's id, finishes the boat here and tells every peer.
  void SendBoatFinished();
  /// Wakes the wheel with its interaction under `interactId`.
  void BoatFinished(int32_t interactId);
  /// Finds the ship when the local player comes near it.
  void CheckFound();
  /// Marks the ship or the guardians when their map is in the bag.
  void CheckForMap();
  void SendMarkShip();
  void MarkShip();
  void SendShipFound();
  void FindShip();
  void SendMarkGems();
  void MarkGems();
  /// A ship-status event from another peer; an unknown kind does nothing.
  void UpdateShipStatus(int32_t packet, int32_t interactId);
  /// The players sail: on every peer, once.
  void LeaveIsland();
  /// Each physics step while sailing: the flood, the boat floating up, and at its top the final boss.
  void MoveBoat();
  /// A saved repair: repairs every standing point of that id.
  void Repair(int32_t id);
  /// Standing points of that kind.
  int32_t GetRepairCount(int32_t repairType) const;
  /// The task lines, one per kind: name (done/total), green when none is left.
  std::string GetRepairContext() const;

  /// The chat lines of the discoveries, with the name of the key that opens the map.
  static std::string MarkedLine(const std::string& mapKey);
  static std::string FoundLine(const std::string& mapKey);
  static std::string GuardiansLine(const std::string& mapKey);

 protected:
  void OnStart() override;
  void OnFixedUpdate() override;
  void OnDestroy(engine::DestroyReason reason) override;

 private:
  void DrawHoles();
  void RegisterRepairs();
  void SpawnBossAndFlood();
  /// Strikes every live mob, the new boss included, once with its own full health.
  void FloodStrike();
  /// Eases the floating body level about its heading.
  void Right(engine::Rigidbody& body);
  bool waterSfxOn_ = false;
};

/// The cut-scene camera: looks at the boat, then follows the final boss once it rises above it, and switches
/// itself off a few seconds after it wakes.
class BoatCamera : public engine::Component {
 public:
  static constexpr float kLifetime = 5;
  /// Share of the remaining turn made in one second.
  static constexpr float kTurnRate = 6;

  engine::Ref<engine::Object> target;
  engine::Ref<engine::Object> dragonTransform;

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void SwitchOff();
};

}  // namespace borl
