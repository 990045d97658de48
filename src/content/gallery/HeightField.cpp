#include "content/gallery/HeightField.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/math/PerlinNoise.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"

namespace borl::content {

namespace {

constexpr int kMaxLayers = 8;  // what the Terrain shader reads
// How much a vertical face darkens against a level one.
constexpr float kSteepDarkening = 0.35f;
// Broad patches of lighter and darker ground, this many world units across, and how far they swing.
constexpr float kPatchSize = 90.0f;
constexpr float kPatchSwing = 0.16f;

/// One tile of `columns` by `rows` cells: rows of samples along +z, two clockwise triangles a cell facing up.
std::shared_ptr<engine::render::Mesh> TileMesh(const HeightField& field, int firstI, int firstJ, int columns,
                                               int rows) {
  auto mesh = std::make_shared<engine::render::Mesh>();
  const int side = columns + 1;
  mesh->positions.reserve(static_cast<size_t>(side * (rows + 1)));
  for (int j = 0; j <= rows; ++j) {
    for (int i = 0; i < side; ++i) {
      float x = field.corner.x + static_cast<float>(firstI + i) * field.spacing;
      float z = field.corner.y + static_cast<float>(firstJ + j) * field.spacing;
      mesh->positions.emplace_back(x, field.height(x, z), z);
    }
  }
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      auto v = static_cast<uint32_t>(j * side + i);
      auto up = v + static_cast<uint32_t>(side);
      mesh->indices.insert(mesh->indices.end(), {v, up, up + 1, v, up + 1, v + 1});
    }
  }
  // Normals from the height function itself, so that tiles meet without a seam in their shading.
  mesh->normals.reserve(mesh->positions.size());
  mesh->colors.reserve(mesh->positions.size());
  const float h = field.spacing;
  for (const glm::vec3& p : mesh->positions) {
    float dx = field.height(p.x + h, p.z) - field.height(p.x - h, p.z);
    float dz = field.height(p.x, p.z + h) - field.height(p.x, p.z - h);
    glm::vec3 n = glm::normalize(glm::vec3(-dx, 2 * h, -dz));
    mesh->normals.push_back(n);
    float shade = 1.0f - kSteepDarkening * (1.0f - n.y) * 2.0f;
    float patch = 1.0f + (engine::PerlinNoise(p.x / kPatchSize, p.z / kPatchSize) - 0.5f) * 2.0f * kPatchSwing;
    float tone = std::clamp(shade, 0.5f, 1.0f) * patch;
    mesh->colors.emplace_back(tone, tone, tone, 1.0f);
  }
  mesh->RecalculateBounds();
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

int BuildGround(engine::Object& parent, const HeightField& field, int tileCells,
                const std::shared_ptr<engine::Material>& material) {
  if (field.cells < 1 || tileCells < 1 || !(field.spacing > 0)) throw std::invalid_argument("empty height field");
  int tiles = 0;
  for (int j = 0; j < field.cells; j += tileCells) {
    for (int i = 0; i < field.cells; i += tileCells) {
      auto& tile = parent.AddChild("Tile " + std::to_string(i / tileCells) + "," + std::to_string(j / tileCells));
      auto& renderer = tile.Add<engine::MeshRenderer>();
      renderer.mesh = TileMesh(field, i, j, std::min(tileCells, field.cells - i), std::min(tileCells, field.cells - j));
      renderer.SetMaterial(material);
      ++tiles;
    }
  }
  return tiles;
}

}  // namespace borl::content
