/*
 * Keeps a map of chunk records keyed by their centres. OnUpdate compares the snapped position with
 * the last one and, when it differs, has UpdateChunkCenters build the grid anew around it.
 */
#include "world/culling/GrassChunks.h"

#include <cmath>

#include "engine/scene/Object.h"
#include "engine/system/Log.h"

namespace borl {

void GrassChunks::OnCreate() {
  chunkLength = static_cast<int32_t>(std::floor(std::sqrt(static_cast<float>(nChunks))));
  topLeftX = static_cast<float>(chunkLength * chunkSize) * -0.5f;
  topLeftZ = -topLeftX;
  chunks.clear();
  UpdateChunkCenters();
}

glm::vec2 GrassChunks::SnappedPosition() const {
  auto size = static_cast<float>(chunkSize);
  // With a chunk of 5, 7 gives 5 + 2.5 = 7.5 and -7 gives -7.5, while anything between -5 and 5
  // gives 0.
  auto snap = [size](float v) {
    float s = v - std::fmod(v, size);
    if (s < 0) return s - size / 2;
    if (s > 0) return s + size / 2;
    return s;
  };
  glm::vec3 p = transform().Position();
  return {snap(p.x), snap(p.z)};
}

void GrassChunks::OnUpdate() {
  glm::vec2 snapped = SnappedPosition();
  if (snapped == previousChunk) return;
  glm::vec2 moved = (snapped - previousChunk) / static_cast<float>(chunkSize);
  previousChunk = snapped;
  engine::log::Debug("({}, {})", moved.x, moved.y);
  UpdateChunkCenters();
}

void GrassChunks::UpdateChunkCenters() {
  engine::log::Debug("updaying chunk centers");
  glm::vec2 s = SnappedPosition();
  auto size = static_cast<float>(chunkSize);
  std::map<glm::vec3, Chunk, CenterOrder> next;
  for (int32_t i = 0; i < nChunks; ++i) {
    int32_t row = i / chunkLength;
    glm::vec3 centre(size / 2 + s.x + topLeftX + size * static_cast<float>(i % chunkLength), 0.0f,
                     s.y + topLeftZ - static_cast<float>(row) * size - size / 2);
    // Records are found by exact float equality. With a chunk of 5 the centres are multiples of
    // 2.5, which floats hold exactly; records not carried over are dropped with the old map.
    auto old = chunks.find(centre);
    next[centre] = old != chunks.end() ? old->second : Chunk{1, centre};
  }
  chunks = std::move(next);
}

int32_t GrassChunks::FindLOD(float distance) const {
  for (int32_t k = 1; k <= maxLOD; ++k) {
    // With a chunk of 5 each level reaches 7.5 farther, so a distance of 10 falls in level 2 and
    // gives 4.
    if (static_cast<float>(chunkSize) * 1.5f * static_cast<float>(k) > distance) return k * k;
  }
  return maxLOD * maxLOD;
}

void GrassChunks::UpdateChunkLOD() {
  target = GetObject();
}

}  // namespace borl
