// Grass around the camera: a point mesh of blades on grass ground in a 5 by 5 block of grid cells around it,
// rebuilt whenever the camera enters another cell (tested twice a second). The inner cells are sampled at full
// density, the outer ring at half. Each blade is one point with its ground normal, a colour varied per blade and
// its size; the grass renderer draws a tuft for each. It exists only while the grass setting is on.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class GrassRenderer;
namespace render {
class Mesh;
}
}  // namespace engine

namespace borl {

class DrawGrass : public engine::Component {
 public:
  std::shared_ptr<engine::render::Mesh> mesh;
  engine::Ref<engine::GrassRenderer> filter;
  /// Carries the grass; the blades are placed relative to its position.
  engine::Ref<engine::Object> grassObject;
  glm::vec4 AdjustedColor{0.3f, 0.6f, 0.2f, 1.0f};
  float rangeR = 0;
  float rangeG = 0;
  float rangeB = 0;
  int32_t grassLimit = 50000;
  float sizeWidth = 1;
  float sizeLength = 1;
  /// The ground normal's vertical part must lie within this of 1.
  float normalLimit = 1;
  engine::LayerMask hitMask = 1;
  float updateRate = 0.5f;
  /// Side of one cell of the ray pattern; world units.
  float chunkLength = 20;
  /// Rays per cell side at full density.
  float chunkDensity = 10;
  /// Side of one grid cell; world units.
  int32_t gridSize = 20;
  /// How far each ray may stray from its place in the pattern, as a share of the spacing between rays, so that
  /// the blades do not stand in rows; the offsets are the engine's unseeded numbers, as the colours are.
  float jitter = 0;
  glm::vec3 currentGridPos{0.0f};
  /// The camera followed; when empty, the local player's camera, once one exists.
  engine::Ref<engine::Object> target;

  std::vector<glm::vec3> positions;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec3> normals;
  std::vector<glm::vec2> length;
  std::vector<int32_t> indicies;
  std::vector<int32_t> indi;
  int32_t i = 0;

  void SlowUpdate();
  void UpdateGrass();
  /// The centre of the grid cell that holds p (height 0).
  glm::vec3 posToGridPos(glm::vec3 p) const;
  /// Collects the blades of one cell at `offset` from the current cell, every d-th ray of full density.
  void CreateNewMesh(glm::vec3 offset, int32_t d);
  void ClearMesh();

 protected:
  void OnCreate() override;

 private:
  void RemoveGrass();
};

/// The settings of a tool that paints grass by hand; nothing in a match uses it.
struct GeometryGrassPainter {
  int32_t grassLimit = 50000;
  float sizeWidth = 1;
  float sizeLength = 1;
  float normalLimit = 1;
  float density = 1;
  engine::LayerMask hitMask = 1;
  engine::LayerMask paintMask = 1;
};

}  // namespace borl
