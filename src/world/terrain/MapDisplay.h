// Where the island's terrain is shown: the terrain object's tiles and collision mesh, and a preview quad for
// the grey and coloured pictures of a height map.
#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
namespace render {
class Mesh;
class Texture;
}  // namespace render
}  // namespace engine

namespace borl {

class MeshData;
class TerrainTiles;

class MapDisplay : public engine::Component {
 public:
  /// The preview quad.
  engine::Ref<engine::MeshRenderer> textureRender;
  /// The terrain's drawing.
  engine::Ref<TerrainTiles> meshFilter;
  engine::Ref<engine::MeshCollider> meshCollider;
  /// The last terrain mesh drawn, at full detail.
  std::shared_ptr<engine::render::Mesh> terrainMesh;

  /// The terrain's drawing and its collision mesh take the new mesh.
  void DrawMesh(const MeshData& meshData);
  /// The preview quad shows the picture, scaled to its size in pixels.
  void DrawTexture(std::shared_ptr<engine::render::Texture> texture);
};

}  // namespace borl
