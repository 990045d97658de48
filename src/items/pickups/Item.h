// A world pickup: an item stack or a powerup lying on the island under its pickup id. Item stacks are physical
// (they fall and roll); powerups float and spin (FloatItem). The local player collects one by walking into it:
// its peer asks the host once, and the host removes it everywhere and grants it to the first who asked. The
// host lets an unimportant pickup vanish after five minutes.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/registry/InventoryItem.h"

namespace engine {
class MeshRenderer;
}

namespace borl {

struct Powerup;

class Item : public engine::Component {
 public:
  /// Seconds after creation before it can be collected, so a thrown stack leaves its thrower first.
  static constexpr float kPickupDelay = 0.85f;
  /// Seconds a pickup lies on the host before it vanishes, unless its item is important.
  static constexpr float kDespawnTime = 300;
  /// The outline's width in pixels.
  static constexpr float kOutlineWidth = 2;
  /// The item's model as a pickup: this fraction of its size in the hand.
  static constexpr float kModelScale = 0.6f;

  std::optional<InventoryItem> item;
  const Powerup* powerup = nullptr;
  int32_t objectID = 0;
  float pickupDelay = kPickupDelay;
  bool readyToPickUp = false;
  /// This peer has asked for it; it never asks twice.
  bool pickedUp = false;
  /// The renderers of its model, which carry the outline.
  std::vector<engine::Ref<engine::MeshRenderer>> renderers;
  /// Attached to powerup pickups: a glow in the tier's colour.
  std::function<void(engine::Object&)> powerupParticles;

  /// Builds the model of what it holds, its outline, and for a powerup the float and the glow.
  void UpdateMesh();
  void FindOutlineColor();
  void ReadyToPickup() { readyToPickUp = true; }
  /// Host: removes it everywhere unless its item is important.
  void DespawnItem();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnTriggerStay(engine::Collider& other) override;
};

/// The float of a powerup pickup: it rises to a fixed height above the ground, grows in, turns slowly and bobs.
class FloatItem : public engine::Component {
 public:
  static constexpr float kFloatHeight = 2;
  static constexpr float kMaxOffset = 0.5f;
  static constexpr float kTurnSpeed = 20;  // degrees per second
  static constexpr float kGrowEase = 7;
  static constexpr float kBobEase = 2;
  static constexpr float kBobRate = 0.5f;

  uint32_t whatIsGround = 0;
  float floatHeight = kFloatHeight;
  engine::Vec3 desiredScale{1};
  float yPos = 0;
  float yOffset = 0;
  float maxOffset = kMaxOffset;

 protected:
  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace borl
