// Triangles in memory: what a model, the terrain or a run-time shape is made of. Like Texture, a mesh lives on
// the CPU side and the renderer uploads it when it is first drawn or after it changed, so meshes can be built
// and tested without a graphics device.
//
// Fronts are the faces whose corners run clockwise seen from outside (left-handed: x right, y up, z forward).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

/// Up to four bones move each vertex of a skinned mesh.
struct BoneWeights {
  std::array<uint8_t, 4> bones{0, 0, 0, 0};
  std::array<float, 4> weights{1, 0, 0, 0};
};

class Mesh {
 public:
  std::vector<glm::vec3> positions;
  std::vector<glm::vec3> normals;  // empty: computed flat by RecalculateNormals
  std::vector<glm::vec4> colors;   // linear RGBA; empty means white
  std::vector<glm::vec2> uvs;
  std::vector<BoneWeights> skin;  // empty unless skinned
  std::vector<uint32_t> indices;  // triangles, clockwise fronts
  /// Index ranges drawn with their own material, in order; empty means one range over all indices.
  struct Submesh {
    uint32_t firstIndex;
    uint32_t indexCount;
  };
  std::vector<Submesh> submeshes;

  size_t VertexCount() const { return positions.size(); }
  size_t TriangleCount() const { return indices.size() / 3; }

  /// Smooth normals averaged over the faces that share a vertex.
  void RecalculateNormals();
  /// Axis-aligned bounds of the positions.
  void RecalculateBounds();
  glm::vec3 boundsMin{0};
  glm::vec3 boundsMax{0};

  /// Tells the renderer to upload again after the arrays changed.
  void MarkDirty() { ++version_; }
  uint64_t Version() const { return version_; }

 private:
  uint64_t version_ = 1;
};

}  // namespace engine::render
