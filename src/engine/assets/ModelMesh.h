// Holds the mesh of one piece of an instantiated model on its object, so that whoever draws the scene can find
// it. The mesh is shared by every instance of the model and must not be changed through it.
#pragma once

#include <memory>

#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine::assets {

// TODO(MeshRenderer): the renderer's mesh component takes this one's place once it is on main.
class ModelMesh : public Component {
 public:
  std::shared_ptr<render::Mesh> mesh;
};

}  // namespace engine::assets
