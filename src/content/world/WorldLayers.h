// The layers and tags that the island and the match rely on, named once for the whole game.
#pragma once

namespace borl {

struct WorldLayers {
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;  // outside the rays of world generation
  static constexpr int kWater = 4;
  static constexpr int kPlayer = 8;
  static constexpr int kEnemy = 9;
  static constexpr int kObject = 10;
  static constexpr int kGround = 11;
  static constexpr int kGroundAndObjectOnly = 12;
  static constexpr int kPickup = 13;
  static constexpr int kInteract = 14;
  /// The pickup volume of loot on the ground; it meets players alone.
  static constexpr int kPickupZone = 15;

  /// Gives the layers their names; safe to call again.
  static void Name();
  /// Which layers meet in the physics world of a match.
  static void SetCollisions();
};

/// The tag of the island's terrain, which the grass and the spawn search look for.
inline constexpr const char* kTerrainTag = "Terrain";

}  // namespace borl
