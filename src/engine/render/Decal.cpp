/*
 * Adds decals and grass to the renderer's lists when they are enabled and removes them when they
 * are disabled.
 */
#include "engine/render/Decal.h"

#include "engine/render/GrassRenderer.h"
#include "engine/render/Renderer.h"

namespace engine {

void Decal::OnEnable() {
  Renderer::Get().Add(*this);
}
void Decal::OnDisable() {
  Renderer::Get().Remove(*this);
}
void GrassRenderer::OnEnable() {
  Renderer::Get().Add(*this);
}
void GrassRenderer::OnDisable() {
  Renderer::Get().Remove(*this);
}

}  // namespace engine
