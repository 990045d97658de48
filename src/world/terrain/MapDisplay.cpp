/*
 * Passes a newly built terrain mesh to the tiles that draw it and the collider, and puts a map
 * picture on the preview quad; a target that is not set is skipped.
 */
#include "world/terrain/MapDisplay.h"

#include "engine/physics/MeshCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Object.h"
#include "world/terrain/MeshGenerator.h"
#include "world/terrain/TerrainTiles.h"

namespace borl {

void MapDisplay::DrawMesh(const MeshData& meshData) {
  terrainMesh = meshData.CreateMesh();
  // The width lets the tiles split the flat vertex list into rows.
  if (meshFilter) meshFilter->SetMesh(terrainMesh, meshData.meshWidth);
  if (meshCollider) meshCollider->SetMesh(terrainMesh);
}

void MapDisplay::DrawTexture(std::shared_ptr<engine::render::Texture> texture) {
  if (!textureRender || !texture) return;
  if (auto material = textureRender->GetMaterial()) material->SetMainTexture(texture);
  textureRender->transform().SetLocalScale(
      engine::Vec3(static_cast<float>(texture->Width()), 1.0f, static_cast<float>(texture->Height())));
}

}  // namespace borl
