// Paint on the ground: a box that colours the scene's surfaces inside it, seen from above (local +y down
// onto the ground). Blob shadows are decals: a soft dark spot under each creature, tree and build.
#pragma once

#include <algorithm>
#include <memory>

#include "engine/scene/Component.h"

namespace engine::render {
class Texture;
}

namespace engine {

class Material;

class Decal : public Component {
 public:
  /// The box, in the object's space: x and z the footprint, y how far up and down it reaches.
  Vec3 size{1.0f, 1.0f, 1.0f};
  Vec4 color{0.0f, 0.0f, 0.0f, 0.45f};
  /// null: the shared decal material (its picture is a soft round spot).
  std::shared_ptr<Material> material;
  /// World units from the camera beyond which it is not drawn; it fades out over the last fifth.
  float drawDistance = 70.0f;

  /// A blob shadow of this footprint diameter.
  void MakeBlobShadow(float diameter, float darkness = 0.45f) {
    size = Vec3(diameter, std::max(diameter * 0.6f, 1.0f), diameter);
    color = Vec4(0, 0, 0, darkness);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
