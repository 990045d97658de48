// Ground made from a height function: square tiles drawn by the engine's Terrain shader, each its own mesh
// renderer, so that a camera's view culls the ground tile by tile, and each drawn coarser the farther it lies
// from the main camera. Heights pick the colour layers (sand,
// grass, stone...); the vertex colours darken steep faces and vary the tone over wide patches, so that open
// ground reads as land rather than as a flat tint. The gallery's shore and the drawing benchmark's forest
// stand on it.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
class Object;
}  // namespace engine

namespace engine::render {
class Mesh;
}

namespace borl::content {

/// Everything in the space of the object that the ground is built under.
struct HeightField {
  std::function<float(float x, float z)> height;
  glm::vec2 corner{0};  ///< the least x and z covered
  int cells = 1;        ///< on a side
  float spacing = 1;    ///< world units between samples

  float Size() const { return static_cast<float>(cells) * spacing; }
};

struct GroundLayer {
  const char* color;  ///< a palette name
  float start;        ///< height where the layer is fully in
  float blend;        ///< how far below `start` it begins to fade in
};

/// The Terrain shader's material for `layers`, lowest first, for heights from `lowest` to `highest`.
std::shared_ptr<engine::Material> GroundMaterial(std::span<const GroundLayer> layers, float lowest, float highest);

/// One tile of ground: it draws level 0, every sample, within `detailDistance` of the main camera, level 1,
/// every second sample, within twice that, and so on; past the last level it stays at the coarsest. Each
/// level hangs a skirt down from its border, so that neighbours of different levels leave no gap.
class GroundTile : public engine::Component {
 public:
  std::vector<std::shared_ptr<engine::render::Mesh>> levels;  ///< finest first
  float detailDistance = 0;                                   ///< world units; 0 keeps level 0
  engine::Ref<engine::MeshRenderer> renderer;

 protected:
  void OnLateUpdate() override;
};

/// Adds a child under `parent` for every block of `tileCells` by `tileCells` cells, each a GroundTile drawn
/// by `material`, with as many coarser levels as halving `tileCells` allows when `detailDistance` is above
/// 0; returns the number of tiles.
int BuildGround(engine::Object& parent, const HeightField& field, int tileCells,
                const std::shared_ptr<engine::Material>& material, float detailDistance = 0);

}  // namespace borl::content
