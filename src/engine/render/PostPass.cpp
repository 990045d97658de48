#include "engine/render/RendererState.h"

namespace engine::render {

void RendererState::PostProcess(const PostProcessProfile&, const CameraPass&, glm::ivec2 screen) {
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene.framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, screen.x, screen.y, 0, 0, screen.x, screen.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine::render
