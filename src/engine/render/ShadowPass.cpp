#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererState.h"

namespace engine::render {

void RendererState::RenderShadows(Renderer&, const CameraPass&, const Light&, FrameUniforms&) {}

}  // namespace engine::render
