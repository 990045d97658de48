#include "content/gallery/HeightField.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetLibrary.h"
#include "engine/math/PerlinNoise.h"
#include "engine/render/Camera.h"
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

// How far a skirt hangs below its tile's border, in samples of its level: deeper than any step between levels.
constexpr float kSkirtSamples = 1.0f;

/// One tile of `columns` by `rows` cells taking every `step`th sample: rows of samples along +z, two clockwise
/// triangles a cell facing up, and a skirt around the border when `skirt` is above 0.
std::shared_ptr<engine::render::Mesh> TileMesh(const HeightField& field, int firstI, int firstJ, int columns, int rows,
                                               int step, float skirt) {
  auto mesh = std::make_shared<engine::render::Mesh>();
  const int across = columns / step, down = rows / step;
  const int side = across + 1;
  for (int j = 0; j <= down; ++j) {
    for (int i = 0; i <= across; ++i) {
      float x = field.corner.x + static_cast<float>(firstI + i * step) * field.spacing;
      float z = field.corner.y + static_cast<float>(firstJ + j * step) * field.spacing;
      mesh->positions.emplace_back(x, field.height(x, z), z);
    }
  }
  for (int j = 0; j < down; ++j) {
    for (int i = 0; i < across; ++i) {
      auto v = static_cast<uint32_t>(j * side + i);
      auto up = v + static_cast<uint32_t>(side);
      mesh->indices.insert(mesh->indices.end(), {v, up, up + 1, v, up + 1, v + 1});
    }
  }
  // Normals from the height function itself, so that tiles meet without a seam in their shading.
  const float h = field.spacing * static_cast<float>(step);
  mesh->normals.reserve(mesh->positions.size());
  mesh->colors.reserve(mesh->positions.size());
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
  if (skirt > 0) {
    // The border as one ring, then a wall hanging from each of its edges, seen from either side.
    std::vector<uint32_t> ring;
    ring.reserve(2 * static_cast<size_t>(across + down));
    for (int i = 0; i < across; ++i) ring.push_back(static_cast<uint32_t>(i));
    for (int j = 0; j < down; ++j) ring.push_back(static_cast<uint32_t>(j * side + across));
    for (int i = across; i > 0; --i) ring.push_back(static_cast<uint32_t>(down * side + i));
    for (int j = down; j > 0; --j) ring.push_back(static_cast<uint32_t>(j * side));
    const size_t top = ring.size();
    for (size_t k = 0; k < top; ++k) {
      uint32_t a = ring[k], b = ring[(k + 1) % top];
      auto a2 = static_cast<uint32_t>(mesh->positions.size());
      auto b2 = a2 + 1;
      for (uint32_t v : {a, b}) {
        mesh->positions.push_back(mesh->positions[v] - glm::vec3(0, skirt, 0));
        mesh->normals.push_back(mesh->normals[v]);
        mesh->colors.push_back(mesh->colors[v]);
      }
      mesh->indices.insert(mesh->indices.end(), {a, b, b2, a, b2, a2, a, b2, b, a, a2, b2});
    }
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

void GroundTile::OnLateUpdate() {
  if (levels.empty() || !renderer) return;
  size_t level = 0;
  if (detailDistance > 0) {
    if (const engine::Camera* camera = engine::Camera::Main()) {
      const auto& bounds = levels.front()->boundsMin;
      glm::vec3 centre = transform().TransformPoint((bounds + levels.front()->boundsMax) * 0.5f);
      float distance = glm::distance(camera->transform().Position(), centre);
      for (float reach = detailDistance; distance > reach && level + 1 < levels.size(); reach *= 2) ++level;
    }
  }
  if (renderer->mesh != levels[level]) renderer->mesh = levels[level];
}

int BuildGround(engine::Object& parent, const HeightField& field, int tileCells,
                const std::shared_ptr<engine::Material>& material, float detailDistance) {
  if (field.cells < 1 || tileCells < 1 || !(field.spacing > 0)) throw std::invalid_argument("empty height field");
  int tiles = 0;
  for (int j = 0; j < field.cells; j += tileCells) {
    for (int i = 0; i < field.cells; i += tileCells) {
      const int columns = std::min(tileCells, field.cells - i), rows = std::min(tileCells, field.cells - j);
      auto& object = parent.AddChild("Tile " + std::to_string(i / tileCells) + "," + std::to_string(j / tileCells));
      auto& renderer = object.Add<engine::MeshRenderer>();
      renderer.SetMaterial(material);
      auto& tile = object.Add<GroundTile>();
      tile.detailDistance = detailDistance;
      tile.renderer = renderer;
      const bool coarser = detailDistance > 0;
      for (int step = 1; step == 1 || (coarser && columns % step == 0 && rows % step == 0); step *= 2) {
        float skirt = coarser ? kSkirtSamples * field.spacing * static_cast<float>(step) : 0.0f;
        tile.levels.push_back(TileMesh(field, i, j, columns, rows, step, skirt));
      }
      renderer.mesh = tile.levels.front();
      ++tiles;
    }
  }
  return tiles;
}

}  // namespace borl::content
