/*
 * Builds one point mesh of grass from downward rays. A repeating check runs UpdateGrass, which
 * waits until there is a target to follow and that target has entered a new cell. It then clears
 * the shared lists, lets CreateNewMesh append the blades of each surrounding cell, and hands a
 * mesh made from the lists to the renderer. The lists are parallel: entry n of each belongs to
 * blade n.
 */
#include "world/culling/DrawGrass.h"

#include <cmath>
#include <exception>

#include "engine/math/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Object.h"
#include "engine/system/Log.h"
#include "player/movement/PlayerMovement.h"
#include "world/culling/GrassSetting.h"
#include "world/terrain/WorldUtility.h"

namespace borl {
namespace {

constexpr int kBlockReach = 2;   // cells on each side of the camera's cell
constexpr float kRayStart = 50;  // above this object
constexpr float kRayLength = 200;

}  // namespace

void DrawGrass::OnCreate() {
  if (!GrassSettingOn()) {
    RemoveGrass();
    return;
  }
  ClearMesh();
  InvokeRepeating(&DrawGrass::SlowUpdate, 0.0f, updateRate);
}

// Removal is final: this component's own object goes too, so turning the setting on again does not
// bring the grass back from here.
void DrawGrass::RemoveGrass() {
  if (grassObject) grassObject->Destroy();
  GetObject().Destroy();
}

void DrawGrass::SlowUpdate() {
  if (GrassSettingOn()) {
    UpdateGrass();
  } else {
    RemoveGrass();
  }
}

glm::vec3 DrawGrass::posToGridPos(glm::vec3 p) const {
  auto grid = static_cast<float>(gridSize);
  float x = p.x;
  float z = p.z;
  // fmod rounds towards zero, so negative values are first moved one cell down. With a grid of 20,
  // 25 gives 20 + 10 = 30, and -5 becomes -25, then -20, then -10, the middle of the cell from -20
  // to 0.
  if (x < 0) x = x - grid;
  if (z < 0) z = z - grid;
  return glm::vec3(x - std::fmod(x, grid) + grid * 0.5f, 0.0f, z - std::fmod(z, grid) + grid * 0.5f);
}

void DrawGrass::ClearMesh() {
  positions.clear();
  colors.clear();
  normals.clear();
  length.clear();
  indicies.clear();
  mesh.reset();
  i = 0;
}

void DrawGrass::UpdateGrass() {
  if (!target && PlayerMovement::Instance && PlayerMovement::Instance->playerCam) {
    target = PlayerMovement::Instance->playerCam;
  }
  if (!target) return;
  glm::vec3 g = posToGridPos(target->transform().Position());
  // Cell centres are half a cell off the multiples of gridSize, so the initial zero matches none
  // of them and the first call with a target builds the mesh.
  if (g == currentGridPos) return;
  ClearMesh();
  currentGridPos = g;
  for (int x = -kBlockReach; x <= kBlockReach; ++x) {
    for (int z = -kBlockReach; z <= kBlockReach; ++z) {
      bool inner = x >= -1 && x <= 2 && z >= -1 && z <= 2;
      CreateNewMesh(glm::vec3(static_cast<float>(x), 0.0f, static_cast<float>(z)) * static_cast<float>(gridSize),
                    inner ? 1 : 2);
    }
  }
  engine::log::Info("setting grass mesh");
  try {
    auto made = std::make_shared<engine::render::Mesh>();
    made->positions = positions;
    made->colors = colors;
    made->normals = normals;
    made->uvs = length;
    made->indices.assign(indicies.begin(), indicies.end());
    made->RecalculateBounds();
    indi = indicies;
    mesh = made;
    // A missing renderer ends in the log below. The cell is already recorded as current, so the
    // next attempt comes when the target enters another cell.
    if (!filter) throw std::runtime_error("no grass renderer");
    filter->points = mesh;
  } catch (const std::exception& e) {
    engine::log::Error("Failed to draw grass: {}", e.what());
  }
}

void DrawGrass::CreateNewMesh(glm::vec3 offset, int32_t d) {
  // Rays start 50 above the player and are 200 long, so they reach 150 below. Without a player
  // this object's own height counts.
  if (PlayerMovement::Instance) transform().SetPosition(PlayerMovement::Instance->transform().Position());
  // By default d = 1 casts 10 x 10 rays 2 units apart, and d = 2 casts 5 x 5 rays 4 units apart. A
  // density of zero must leave here, before it divides.
  float a = chunkDensity / static_cast<float>(d);
  if (!(a > 0)) return;
  float step = chunkLength / a;
  // The centre is snapped down to the ray spacing: 30 with a spacing of 4 becomes 28.
  float bx = currentGridPos.x - std::fmod(currentGridPos.x, step) + offset.x;
  float bz = currentGridPos.z - std::fmod(currentGridPos.z, step) + offset.z;
  float top = transform().Position().y + kRayStart;
  glm::vec3 base = grassObject ? grassObject->transform().Position() : glm::vec3(0.0f);
  auto& physics = engine::PhysicsWorld::Get();
  auto& random = engine::Random::Global();
  for (int u = 0; static_cast<float>(u) < a; ++u) {
    for (int v = 0; static_cast<float>(v) < a; ++v) {
      glm::vec3 from(bx + (static_cast<float>(u) - a / 2) / a * chunkLength, top,
                     bz + (static_cast<float>(v) - a / 2) / a * chunkLength);
      if (jitter > 0) {
        from.x += random.Range(-0.5f, 0.5f) * jitter * step;
        from.z += random.Range(-0.5f, 0.5f) * jitter * step;
      }
      auto hit = physics.Raycast(from, glm::vec3(0, -1, 0), kRayLength, hitMask);
      // Once the limit is reached the loops run on without storing, so the cells visited last get
      // no more blades.
      if (!hit || i >= grassLimit) continue;
      float up = hit->normal.y;
      // A limit of 0.3 asks for a vertical part of at least 0.7, a slope of about 45 degrees.
      if (up < 1 - normalLimit || up > 1 + normalLimit) continue;
      if (WorldUtility::WorldHeightToBiome(hit->point.y) != TextureData::TerrainType::Grass) continue;
      if (!hit->collider || !hit->GetObject().CompareTag("Terrain")) continue;
      positions.push_back(hit->point - base);
      indicies.push_back(i);
      length.emplace_back(sizeWidth, sizeLength);
      // The random share is only added: with rangeR 0.1 a red of 0.3 varies from 0.3 to 0.4.
      colors.emplace_back(AdjustedColor.r + random.Range(0.0f, 1.0f) * rangeR,
                          AdjustedColor.g + random.Range(0.0f, 1.0f) * rangeG,
                          AdjustedColor.b + random.Range(0.0f, 1.0f) * rangeB, 1.0f);
      normals.push_back(hit->normal);
      ++i;
    }
  }
}

}  // namespace borl
