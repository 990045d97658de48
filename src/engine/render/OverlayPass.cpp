// The interface's triangles over the finished frame, in the window's pixels, each command clipped by the
// scissor. Interface textures are sampled at full detail whatever the mip limit.
#include "engine/render/DrawList2D.h"
#include "engine/render/RendererState.h"
#include "engine/render/ShaderPrelude.h"

namespace engine::render {

namespace {

// Maps canvas units to clip space without turning y over, so y runs up from the bottom edge as it
// does for glScissor: on a 1920 x 1080 canvas (960, 540) lands at (0, 0).
const char* kOverlayVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_UV;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_Canvas;
out vec2 v_UV;
out vec4 v_Color;
void main() {
  v_UV = a_UV;
  v_Color = a_Color;
  gl_Position = vec4(a_Position / u_Canvas * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kOverlayFragment = R"(#version 300 es
precision highp float;
uniform sampler2D u_Texture;
in vec2 v_UV;
in vec4 v_Color;
layout(location = 0) out vec4 o_Color;
void main() { o_Color = v_Color * texture(u_Texture, v_UV); }
)";

}  // namespace

void RendererState::DrawOverlay(const DrawList2D& list, glm::vec2 canvas, glm::ivec2 screen) {
  if (list.commands.empty() || list.vertices.empty()) return;
  // Both the shader and the clip scale divide by the canvas, so an empty one is replaced by the
  // screen and units become pixels.
  if (canvas.x <= 0 || canvas.y <= 0) canvas = glm::vec2(screen);
  if (!overlayProgram) {
    overlayProgram = std::make_unique<GlProgram>("interface", kOverlayVertex, kOverlayFragment);
    glGenVertexArrays(1, &overlayVao);
    glGenBuffers(1, &overlayVertices);
    glGenBuffers(1, &overlayIndices);
    glBindVertexArray(overlayVao);
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
    // The vertex array remembers this index buffer and the attributes below, so later frames only
    // refill the buffers.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, rgba)));
    glBindVertexArray(0);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, screen.x, screen.y);
  // With depth off, the order of the commands alone decides what covers what.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that the window's alpha does not sink: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  glUseProgram(overlayProgram->Id());
  glUniform2f(overlayProgram->Location("u_Canvas"), canvas.x, canvas.y);
  glUniform1i(overlayProgram->Location("u_Texture"), 0);
  glBindVertexArray(overlayVao);
  glBindBuffer(GL_ARRAY_BUFFER, overlayVertices);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)), list.vertices.data(),
               GL_STREAM_DRAW);
  // Indices that point past the vertices are dropped rather than read.
  std::vector<uint32_t> indices(list.indices.size());
  const auto vertexCount = static_cast<uint32_t>(list.vertices.size());
  // A bad index becomes 0 and keeps its place, so each command's firstIndex still points at its
  // own triangles.
  for (size_t i = 0; i < indices.size(); ++i) indices[i] = list.indices[i] < vertexCount ? list.indices[i] : 0;
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STREAM_DRAW);

  const glm::vec2 scale = glm::vec2(screen) / canvas;
  glActiveTexture(GL_TEXTURE0);
  for (const DrawCommand2D& cmd : list.commands) {
    if (cmd.indexCount == 0 || cmd.firstIndex >= indices.size()) continue;
    // The test above keeps this subtraction from wrapping. Of 100 indices, a command for 30 from
    // 90 draws 10.
    const uint32_t count = std::min<uint32_t>(cmd.indexCount, static_cast<uint32_t>(indices.size()) - cmd.firstIndex);
    if (cmd.clipped) {
      glm::vec2 lo = glm::vec2(cmd.clip.x, cmd.clip.y) * scale;
      glm::vec2 hi = glm::vec2(cmd.clip.x + cmd.clip.z, cmd.clip.y + cmd.clip.w) * scale;
      // The two edges are rounded, not the size, so clips that share an edge meet on the same
      // pixel. At scale 1, x 10.4 with width 5.3 runs from 10 to 16.
      glm::ivec2 a = glm::ivec2(glm::floor(lo + 0.5f));
      glm::ivec2 b = glm::ivec2(glm::floor(hi + 0.5f));
      if (b.x <= a.x || b.y <= a.y) continue;
      glEnable(GL_SCISSOR_TEST);
      glScissor(a.x, a.y, b.x - a.x, b.y - a.y);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    std::shared_ptr<Texture> texture = cmd.texture ? cmd.texture : WhiteTexture();
    GLenum target = GL_TEXTURE_2D;
    GLuint name = cache.Texture(texture, &target);
    if (target != GL_TEXTURE_2D) continue;  // a texture array has no one picture to show
    glBindTexture(GL_TEXTURE_2D, name);
    glBindSampler(0, cache.Sampler(texture->filter, texture->repeat, false));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
  }
  // Scissor and sampler would outlive this pass: the one would cut later clears and blits, the
  // other would override the filtering of the next texture on unit 0.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glBindSampler(0, 0);
}

}  // namespace engine::render
