// Draws a mesh with its materials at its object's transform, on its object's layer. Renderers that share a
// mesh and a material are drawn in one instanced call, each with its own tint and emission. A renderer whose
// world bounds are outside a camera's view costs that camera one box test; a disabled one costs nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/scene/Component.h"

namespace engine::render {
class Mesh;
}

namespace engine {

class Material;

class MeshRenderer : public Component {
 public:
  std::shared_ptr<render::Mesh> mesh;
  /// One for each submesh, in order; the last one also serves any submeshes beyond.
  std::vector<std::shared_ptr<Material>> materials;
  /// Multiplies the material's colour for this renderer alone; alpha below 1 draws it translucent.
  Vec4 tint{1.0f};
  /// Added light for this renderer alone (linear).
  Vec3 emission{0.0f};
  struct Outline {
    bool enabled = false;
    Vec4 color{0.05f, 0.05f, 0.05f, 1.0f};
    float width = 2.0f;  ///< pixels
  } outline;
  bool castShadows = true;
  bool receiveShadows = true;

  void SetMaterial(std::shared_ptr<Material> material) {
    materials.clear();
    materials.push_back(std::move(material));
  }
  /// The material of submesh `index`, or null.
  std::shared_ptr<Material> GetMaterial(size_t index = 0) const;

  /// The mesh's bounds moved to the world (empty without a mesh).
  render::Bounds WorldBounds() const;
  /// Whether some camera drew it in the last drawn frame.
  bool WasVisible() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Renderer;
  uint64_t lastDrawnFrame_ = 0;
  // Its place in the renderer's list while enabled: thousands of scattered renderers come and go as chunks
  // are shown and hidden, and each must join or leave without a search.
  static constexpr size_t kNotListed = ~size_t{0};
  size_t listIndex_ = kNotListed;
  // World bounds kept until the transform or the mesh changes.
  mutable uint64_t boundsStamp_ = ~0ull;
  mutable uint64_t boundsMeshVersion_ = 0;
  mutable const render::Mesh* boundsMesh_ = nullptr;
  mutable render::Bounds worldBounds_;
};

}  // namespace engine
