#include "content/gallery/HeightField.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/math/Scalar.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "world/terrain/TerrainTiles.h"

namespace borl::content {

namespace {

constexpr int kMaxLayers = 8;  // what the Terrain shader reads

/// The whole field as one grid in cells, as the island's terrain mesh is: (cells + 1)^2 vertices in rows,
/// each row one cell further towards -z, with normals from the height function.
std::shared_ptr<engine::render::Mesh> GridMesh(const HeightField& field) {
  auto mesh = std::make_shared<engine::render::Mesh>();
  const int line = field.cells + 1;
  mesh->positions.reserve(static_cast<size_t>(line) * static_cast<size_t>(line));
  mesh->normals.reserve(mesh->positions.capacity());
  const float h = field.spacing;
  for (int j = 0; j < line; ++j) {
    for (int i = 0; i < line; ++i) {
      float x = field.corner.x + static_cast<float>(i) * field.spacing;
      float z = field.corner.y + static_cast<float>(field.cells - j) * field.spacing;
      mesh->positions.emplace_back(static_cast<float>(i), field.height(x, z), static_cast<float>(field.cells - j));
      float dx = field.height(x + h, z) - field.height(x - h, z);
      float dz = field.height(x, z + h) - field.height(x, z - h);
      // In the grid's own space, which the object stretches by the spacing across.
      glm::vec3 world = glm::normalize(glm::vec3(-dx, 2 * h, -dz));
      mesh->normals.push_back(glm::normalize(world * glm::vec3(field.spacing, 1, field.spacing)));
    }
  }
  return mesh;
}

}  // namespace

std::shared_ptr<engine::Material> GroundMaterial(std::span<const GroundLayer> layers, float lowest, float highest) {
  if (layers.empty() || layers.size() > kMaxLayers) throw std::invalid_argument("ground needs 1 to 8 layers");
  if (!(highest > lowest)) throw std::invalid_argument("ground needs a height range");
  const auto& palette = engine::assets::AssetLibrary::Get().GetPalette();
  const float range = highest - lowest;
  std::vector<glm::vec4> colours;
  std::vector<float> starts, blends, strengths;
  for (const GroundLayer& layer : layers) {
    colours.push_back(palette.Color(layer.color));
    // The shader blends a layer in over a band centred on its start; here the layer is whole at `start`.
    float blend = std::max(layer.blend, 1e-3f) / range;
    starts.push_back((layer.start - lowest) / range - blend * 0.5f);
    blends.push_back(blend);
    strengths.push_back(1.0f);  // tint only, no picture
  }
  auto material = engine::Material::Create("Terrain");
  material->SetInt("layerCount", static_cast<int>(layers.size()));
  material->SetColorArray("baseColours", colours);
  material->SetFloatArray("baseStartHeights", starts);
  material->SetFloatArray("baseBlends", blends);
  material->SetFloatArray("baseColourStrength", strengths);
  material->SetFloatArray("baseTextureScales", std::vector<float>(layers.size(), 1.0f));
  material->SetFloat("minHeight", lowest);
  material->SetFloat("maxHeight", highest);
  return material;
}

TerrainTiles& BuildGround(engine::Object& parent, const HeightField& field, int tileCells,
                          const std::shared_ptr<engine::Material>& material, bool levelsOfDetail) {
  if (field.cells < 1 || !(field.spacing > 0)) throw std::invalid_argument("empty height field");
  auto& ground = parent.AddChild("Ground");
  // The grid is in cells; the object stretches it to the field, as the island's terrain object does.
  ground.transform().SetLocalPosition(glm::vec3(field.corner.x, 0, field.corner.y));
  ground.transform().SetLocalScale(glm::vec3(field.spacing, 1, field.spacing));
  auto& tiles = ground.Add<TerrainTiles>();
  tiles.material = material;
  tiles.tileCells = tileCells;
  if (!levelsOfDetail) tiles.levels = {{1, engine::kInfinity}};
  tiles.SetMesh(GridMesh(field), field.cells + 1);
  return tiles;
}

}  // namespace borl::content
