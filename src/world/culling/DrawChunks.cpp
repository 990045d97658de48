/*
 * Switches generated objects on and off chunk by chunk. OnCreate derives the grid from the map
 * size and world scale and starts a repeating pass, which does nothing until InitChunks has
 * delivered the lists. A pass takes one viewer position, measures it against the stored chunk
 * centres and gives DrawChunk a visibility and a thinning divisor for each chunk.
 */
#include "world/culling/DrawChunks.h"

#include <cmath>
#include <stdexcept>

#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "player/movement/PlayerMovement.h"
#include "world/map/MapGenerator.h"
#include "world/resources/ResourceGenerator.h"

namespace borl {

void DrawChunks::OnCreate() {
  InvokeRepeating(&DrawChunks::UpdateChunks, 0.0f, updateRate);
  visibleChunks.assign(static_cast<size_t>(std::max(nChunks, 0)), false);
  chunkLOD.assign(static_cast<size_t>(std::max(nChunks, 0)), 0);
  // The grid must be square, so the side is the root of nChunks: 256 gives 16. Zero chunks give 0,
  // which has to be refused before the division that follows.
  chunkLength = static_cast<int32_t>(std::floor(std::sqrt(static_cast<float>(nChunks))));
  if (chunkLength <= 0) throw std::invalid_argument("a chunk grid needs at least one chunk");
  chunkSize = MapGenerator::mapChunkSize / chunkLength;
  topLeftX = static_cast<float>(MapGenerator::mapChunkSize - 1) * -0.5f;
  topLeftZ = static_cast<float>(MapGenerator::mapChunkSize - 1) * 0.5f;
  float scale = resourceGen.Get().worldScale;
  // With 16 chunks a row and a world scale of 1 the step is 16 x 1.25 = 20 units.
  minRenderDistance = std::sqrt(static_cast<float>(chunkLength * chunkLength)) * scale * 1.25f;
  InitChunkCenters();
}

void DrawChunks::InitChunkCenters() {
  float scale = resourceGen.Get().worldScale;
  auto size = static_cast<float>(chunkSize);
  chunkCenters.assign(static_cast<size_t>(nChunks), engine::Vec3(0.0f));
  for (int32_t i = 0; i < nChunks; ++i) {
    int32_t rowIndex = i / chunkLength;
    auto column = static_cast<float>(i % chunkLength);
    auto row = static_cast<float>(rowIndex);
    // Rows run towards negative z from the top left corner, and half a chunk is added to reach the
    // middle. With 16 a row, chunk 17 is column 1, row 1.
    chunkCenters[static_cast<size_t>(i)] =
        engine::Vec3(topLeftX + size * column + size * 0.5f, 0.0f, topLeftZ - size * row - size * 0.5f) * scale;
  }
}

// With a chunk side of 15 cells and 16 chunks a row, cell (20, 31) is column 1, row 2, so chunk 2
// x 16 + 1 = 33. Cells left over by the rounded-down chunk size go to the last column.
int32_t DrawChunks::FindChunk(int32_t x, int32_t y) const {
  int32_t column = x / chunkSize;
  int32_t start = (y / chunkSize) * chunkLength;
  if (start > chunkLength * (chunkLength - 1)) start = chunkLength * chunkLength - 1;
  column = std::min(column, chunkLength - 1);
  return start + column;
}

void DrawChunks::InitChunks(std::vector<ChunkList> lists) {
  chunks = std::move(lists);
}

engine::Vec3 DrawChunks::ViewerPosition(bool& found) const {
  found = true;
  if (player) return player->transform().Position();
  if (PlayerMovement::Instance && PlayerMovement::Instance->playerCam) {
    return PlayerMovement::Instance->playerCam->transform().Position();
  }
  if (engine::Camera* camera = engine::Camera::Main()) return camera->transform().Position();
  // The zero vector returned here is no position; callers tell the two apart by `found`.
  found = false;
  return engine::Vec3(0.0f);
}

float DrawChunks::DistanceFromChunk(int32_t chunk) const {
  bool found = false;
  engine::Vec3 viewer = ViewerPosition(found);
  return glm::length(viewer - chunkCenters.at(static_cast<size_t>(chunk)));
}

// With a step of 20, a distance of 50 is beyond levels 1 (20) and 2 (40) but within 3 (60), so the
// divisor is 9. Past the last level it stays at maxLOD squared.
int32_t DrawChunks::FindLOD(float distanceFromChunk) const {
  for (int32_t k = 1; k <= maxLOD; ++k) {
    if (minRenderDistance * static_cast<float>(k) > distanceFromChunk) return k * k;
  }
  return maxLOD * maxLOD;
}

void DrawChunks::UpdateChunks() {
  bool found = false;
  engine::Vec3 viewer = ViewerPosition(found);
  if (!found || chunks.empty()) return;
  for (int32_t c = 0; c < nChunks; ++c) {
    float distance = glm::length(viewer - chunkCenters[static_cast<size_t>(c)]);
    if (distance < drawDistance) {
      DrawChunk(c, true, FindLOD(distance));
    } else {
      // A hidden chunk has the fixed divisor 1, so moving still farther away changes nothing and
      // DrawChunk returns early.
      DrawChunk(c, false, 1);
    }
  }
}

void DrawChunks::DrawChunk(int32_t c, bool draw, int32_t lod) {
  if (chunks.empty()) return;
  auto index = static_cast<size_t>(c);
  if (index >= chunks.size()) return;
  // The records start as hidden with divisor 0, which no pass asks for, so the first pass with
  // lists goes through every listed chunk, even those to be hidden.
  if (visibleChunks[index] == draw && chunkLOD[index] == lod) return;
  visibleChunks[index] = draw;
  chunkLOD[index] = lod;
  const ChunkList& list = chunks[index];
  auto every = static_cast<size_t>(std::max(lod, 1));  // a divisor below 1 would show nothing sensible
  for (size_t i = 0; i < list.size(); ++i) {
    engine::Object* object = list[i].TryGet();
    // An object that is gone keeps its place in the list, so the thinning picks the same others as
    // before.
    if (object == nullptr) continue;
    bool active = object->ActiveSelf();
    // Divisor 4 shows objects 0, 4, 8 and so on.
    bool show = draw && i % every == 0;
    if (show && !active) {
      object->SetActive(true);
      ++drawnTrees;
    } else if (!show && active) {
      object->SetActive(false);
      --drawnTrees;
    }
  }
}

}  // namespace borl
