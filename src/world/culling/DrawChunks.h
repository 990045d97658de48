// Shows the generated objects of one resource generator near the camera and hides the rest. The island is
// divided into a square grid of chunks; once per second every chunk within the draw distance is shown, a
// thinner share of it the farther it lies, and every chunk beyond is hidden. A pass touches a chunk's objects
// only when its visibility or thinning changed. Nothing is shown until the generator has handed over its lists.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class ResourceGenerator;

class DrawChunks : public engine::Component {
 public:
  using ChunkList = std::vector<engine::Ref<engine::Object>>;

  /// Source of the world scale.
  engine::Ref<ResourceGenerator> resourceGen;
  int32_t nChunks = 256;
  /// Chunks per row and per column.
  int32_t chunkLength = 0;
  /// Height-map cells along a chunk's side.
  int32_t chunkSize = 0;
  /// Seconds between passes.
  float updateRate = 1;
  /// Chunks whose centre is at least this far from the camera are hidden; world units.
  float drawDistance = 480;
  /// Distance step of the thinning levels; world units.
  float minRenderDistance = 0;
  static inline float maxRenderDistance = 1500;
  /// Objects this component shows now.
  int32_t drawnTrees = 0;
  /// Objects generated, set by the resource generator.
  int32_t totalTrees = 0;
  int32_t maxLOD = 10;
  std::vector<bool> visibleChunks;
  /// The thinning divisor of each chunk at the last pass: every lod-th object shows.
  std::vector<int32_t> chunkLOD;
  /// The generated objects of each chunk; empty until the generator hands them over.
  std::vector<ChunkList> chunks;
  float topLeftX = 0;
  float topLeftZ = 0;
  /// The camera whose distance counts; when empty, the local player's camera, else the main camera.
  engine::Ref<engine::Object> player;
  std::vector<engine::Vec3> chunkCenters;

  /// The chunk of height-map cell (column x, row y); the caller clamps it to nChunks - 1.
  int32_t FindChunk(int32_t x, int32_t y) const;
  void InitChunks(std::vector<ChunkList> lists);
  void UpdateChunks();
  float DistanceFromChunk(int32_t chunk) const;
  /// The thinning divisor k x k of the first level k whose reach passes `distanceFromChunk`.
  int32_t FindLOD(float distanceFromChunk) const;
  void DrawChunk(int32_t c, bool draw, int32_t lod);
  void InitChunkCenters();

 protected:
  void OnCreate() override;

 private:
  engine::Vec3 ViewerPosition(bool& found) const;
};

}  // namespace borl
