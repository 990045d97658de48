/*
 * Registers a light with the renderer while it is enabled.
 */
#include "engine/render/Light.h"

#include "engine/render/Renderer.h"

namespace engine {

void Light::OnEnable() {
  Renderer::Get().Add(*this);
}
void Light::OnDisable() {
  Renderer::Get().Remove(*this);
}

}  // namespace engine
