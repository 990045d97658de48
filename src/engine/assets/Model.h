// A model composed of primitives (assets/models/NAME.json), built into meshes when it loads.
//
// A model with bones gives each bone one rigid mesh in the bone's own space: a low-poly creature animates by
// moving its bone objects. A model without bones is static and gives one merged mesh. Vertex colours carry the
// palette colour of each part, a little variation between faces, and darkening baked in: towards the bottom of
// the model, on faces that look down, and towards its vertical axis, where light would reach least.
//
// Build makes the object tree: under the root, one object per bone (named like the bone, in its hierarchy and
// rest pose), and under each bone that has parts a child "Mesh" with a MeshRenderer that draws it. A static
// model puts its "Mesh" child under the root. Every instance shares the model's meshes, so the renderer draws
// a forest of one model in a few instanced calls.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Primitive.h"
#include "engine/math/Rotation.h"
#include "engine/render/Mesh.h"

namespace engine {
class Material;
class Object;
}  // namespace engine

namespace engine::assets {

class Palette;

class Model {
 public:
  struct Bone {
    std::string name;
    int parent = -1;  // index of an earlier bone, or -1 under the root
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    bool active = true;                  // false: built hidden, for pieces that clips or code switch on
    std::shared_ptr<render::Mesh> mesh;  // in the bone's space; empty when no part hangs on it
  };
  struct Shading {
    float bottom = 0.3f;     // darkening at the lowest point, fading out towards the top
    float underside = 0.2f;  // darkening of a face that looks straight down
    float inner = 0.0f;      // darkening on the vertical axis, fading out towards the widest point
  };
  struct Part {
    Primitive primitive;
    int bone = -1;  // -1 in a static model
  };

  /// Reads and builds a model; throws AssetError naming the file, the key and the reason.
  static Model Load(const std::filesystem::path& file, const Palette& palette);
  /// Builds a model from parts; bones must list parents before children.
  static Model Compose(std::string name, std::vector<Bone> bones, const std::vector<Part>& parts, Shading shading);

  const std::string& Name() const { return name_; }
  bool IsStatic() const { return bones_.empty(); }
  const std::vector<Bone>& Bones() const { return bones_; }
  /// The path of a bone from the root, such as "Hips/Spine/Chest": how clips name it.
  std::string BonePath(size_t bone) const;
  /// Every part in one mesh in the model's space, the bones at rest: what a static model draws, and what an icon
  /// or a contact sheet shows of any model.
  const std::shared_ptr<render::Mesh>& MergedMesh() const { return merged_; }

  /// Adds the bone objects and mesh renderers under `root` and returns `root`. Without a material the
  /// library's shared model material draws it.
  Object& Build(Object& root, std::shared_ptr<Material> material = nullptr) const;

 private:
  std::string name_;
  std::vector<Bone> bones_;
  std::shared_ptr<render::Mesh> merged_;
};

}  // namespace engine::assets
