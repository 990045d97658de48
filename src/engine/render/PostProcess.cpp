/*
 * Keeps the renderer's list of volumes matching the ones that are enabled.
 */
#include "engine/render/PostProcess.h"

#include "engine/render/Renderer.h"

namespace engine {

void PostProcessVolume::OnEnable() {
  Renderer::Get().Add(*this);
}
void PostProcessVolume::OnDisable() {
  Renderer::Get().Remove(*this);
}

}  // namespace engine
