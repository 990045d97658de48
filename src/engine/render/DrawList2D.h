// What the interface hands the renderer each frame: textured, coloured triangles in canvas pixels, grouped into
// commands that share a texture and a clip rectangle. The interface builds it without a graphics device; the
// renderer draws it on top of the scene.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine::render {

class Texture;

struct Vertex2D {
  glm::vec2 position;  // pixels, origin bottom left
  glm::vec2 uv;
  uint32_t rgba;  // 0xAABBGGRR, premultiplied by nothing: plain alpha
};

struct DrawCommand2D {
  std::shared_ptr<Texture> texture;  // null: a white pixel
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  glm::vec4 clip{0};  // x, y, width, height in pixels, origin bottom left
};

struct DrawList2D {
  std::vector<Vertex2D> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand2D> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

}  // namespace engine::render
