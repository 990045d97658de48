// A grid of chunks that follows this object's position, keeping a record (its level of detail) for each chunk
// centre and reusing a record when the grid moves so that a centre is still covered.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace borl {

class GrassChunks : public engine::Component {
 public:
  struct Chunk {
    int32_t lod = 1;
    glm::vec3 chunkCenter{0.0f};
  };
  struct CenterOrder {
    bool operator()(const glm::vec3& a, const glm::vec3& b) const {
      return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
  };

  int32_t nChunks = 25;
  /// World units along a chunk's side.
  int32_t chunkSize = 5;
  int32_t chunkLength = 0;
  float topLeftX = 0;
  float topLeftZ = 0;
  std::map<glm::vec3, Chunk, CenterOrder> chunks;
  glm::vec2 previousChunk{0.0f};
  engine::Ref<engine::Object> target;
  int32_t maxLOD = 20;

  void UpdateChunkCenters();
  int32_t FindLOD(float distance) const;
  void UpdateChunkLOD();
  /// This object's position snapped to the middle of its chunk, x and z.
  glm::vec2 SnappedPosition() const;

 protected:
  void OnCreate() override;
  void OnUpdate() override;
};

}  // namespace borl
