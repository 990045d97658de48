// Grass: one instanced tuft for each point of a point mesh (positions in the object's space, a colour,
// the ground normal, and width and length in the first texture coordinate). Points are grouped in square
// chunks; chunks out of view or beyond the draw distance are not drawn. Tufts sway in the wind and bend
// away from the global vector "_PositionMoving".
#pragma once

#include <memory>

#include "engine/scene/Component.h"

namespace engine::render {
class Mesh;
}

namespace engine {

class Material;

class GrassRenderer : public Component {
 public:
  std::shared_ptr<render::Mesh> points;
  /// null: the shared "Grass" material ("_BottomColor", "_TopColor").
  std::shared_ptr<Material> material;
  /// null: three crossed blades.
  std::shared_ptr<render::Mesh> tuft;
  float chunkSize = 20.0f;     ///< world units
  float drawDistance = 60.0f;  ///< tufts shrink away towards it

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
