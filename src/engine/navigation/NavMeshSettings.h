// How the navigation mesh is built: the size of the agent it is carved for, the grid it is sampled on, and the
// limits of what runs on it. Lengths are in world units, angles in degrees.
#pragma once

#include "engine/math/Rotation.h"

namespace engine {

struct NavMeshSettings {
  /// The mesh keeps this far from walls and obstacles, so an agent's centre may go anywhere on it.
  float agentRadius = 0.5f;
  /// Less headroom than this is not walkable.
  float agentHeight = 2.0f;
  /// Steps up to this height are walked over. Ground that rises more than this across two cells counts as a
  /// ledge, so it also bounds the slope: with cells of 1 unit, a climb of 1 allows slopes up to about 26 degrees.
  float agentClimb = 1.0f;
  /// Ground steeper than this is not walkable (see agentClimb, which may bound it lower).
  float maxSlope = 45.0f;
  /// Horizontal size of one sample of the ground.
  float cellSize = 1.0f;
  /// Vertical resolution of the samples.
  float cellHeight = 0.25f;
  /// Cells along each side of a tile; a tile is built, and carved by obstacles, as one piece. At most 255.
  int tileSize = 64;
  /// How far, in cells, a simplified wall may stray from the sampled one.
  float maxEdgeError = 1.3f;
  /// Threads the build runs on; 0 uses every core.
  int threads = 0;

  /// How far from a point the mesh is looked for when an agent is placed or sent somewhere: half a box.
  Vec3 searchExtents{8.0f, 16.0f, 8.0f};
  /// Pieces of carving obstacles that can be in the mesh at once; a box wider than a third of a tile takes more
  /// than one.
  int maxObstacles = 4096;
  /// Agents that can walk at once.
  int maxAgents = 512;
  /// The widest agent that avoids the others correctly.
  float maxAgentRadius = 4.0f;
};

}  // namespace engine
