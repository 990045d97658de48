/*
 * Keeps an enabled renderer in the Renderer's list, and answers which material a submesh takes,
 * what box it fills in the world and whether it was just drawn.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

void MeshRenderer::OnEnable() {
  Renderer::Get().Add(*this);
}
void MeshRenderer::OnDisable() {
  Renderer::Get().Remove(*this);
}

std::shared_ptr<Material> MeshRenderer::GetMaterial(size_t index) const {
  if (materials.empty()) return nullptr;
  return materials[std::min(index, materials.size() - 1)];
}

render::Bounds MeshRenderer::WorldBounds() const {
  if (!mesh) return {};
  const uint64_t stamp = transform().Stamp();
  // A change to the positions shows here only once MarkDirty has raised the mesh's version.
  if (stamp == boundsStamp_ && mesh.get() == boundsMesh_ && mesh->Version() == boundsMeshVersion_) {
    return worldBounds_;
  }
  render::Bounds local;
  // Equal corners, as in a mesh whose bounds were never computed, fall back to a walk over the
  // positions.
  if (mesh->boundsMin != mesh->boundsMax) {
    local = render::Bounds::FromMinMax(mesh->boundsMin, mesh->boundsMax);
  } else {
    for (const auto& p : mesh->positions) local.Encapsulate(p);
  }
  worldBounds_ = local.Transformed(transform().LocalToWorld());
  boundsStamp_ = stamp;
  boundsMesh_ = mesh.get();
  boundsMeshVersion_ = mesh->Version();
  return worldBounds_;
}

bool MeshRenderer::WasVisible() const {
  auto* renderer = Runtime::Current().FindService<Renderer>();
  return renderer && lastDrawnFrame_ != 0 && lastDrawnFrame_ == renderer->DrawnFrames();
}

}  // namespace engine
