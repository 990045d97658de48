// Ground made from a height function, drawn as the island's terrain is: square tiles of the Terrain shader,
// each culled on its own and, when asked, drawn coarser the farther it lies from the main camera, with slopes
// darkened and broad patches of tone in the vertex colours. Heights pick the colour layers (sand, grass,
// stone...). The gallery's shore and the drawing benchmark's forest stand on it.
#pragma once

#include <functional>
#include <memory>
#include <span>

#include <glm/glm.hpp>

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace borl {
class TerrainTiles;
}

namespace borl::content {

/// Everything in the space of the object that the ground is built under.
struct HeightField {
  std::function<float(float x, float z)> height;
  glm::vec2 corner{0};  ///< the least x and z covered
  int cells = 1;        ///< on a side
  float spacing = 1;    ///< between samples

  float Size() const { return static_cast<float>(cells) * spacing; }
};

struct GroundLayer {
  const char* color;  ///< a palette name
  float start;        ///< height where the layer is fully in
  float blend;        ///< how far below `start` it begins to fade in
};

/// The Terrain shader's material for `layers`, lowest first, for heights from `lowest` to `highest`.
std::shared_ptr<engine::Material> GroundMaterial(std::span<const GroundLayer> layers, float lowest, float highest);

/// Adds a child "Ground" under `parent` that draws `field` in tiles of `tileCells` cells a side, which must
/// divide the field's cells. With `levelsOfDetail` the tiles take the island terrain's levels, whose steps must
/// divide `tileCells`; without, every tile draws every sample at any distance.
TerrainTiles& BuildGround(engine::Object& parent, const HeightField& field, int tileCells,
                          const std::shared_ptr<engine::Material>& material, bool levelsOfDetail = false);

}  // namespace borl::content
