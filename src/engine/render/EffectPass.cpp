#include "engine/render/Renderer.h"
#include "engine/render/RendererState.h"

namespace engine {

void Renderer::DrawGrassPass(render::CameraPass&) {}
void Renderer::DrawDecalPass(render::CameraPass&) {}
void Renderer::DrawEffectPass(render::CameraPass&) {}

}  // namespace engine

namespace engine::render {
void RendererState::DrawEffects(std::vector<EffectBatch>&, const CameraPass&, const ShaderValues&) {}
}  // namespace engine::render
