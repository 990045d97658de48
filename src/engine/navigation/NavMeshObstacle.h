// A box or an upright cylinder that cuts a hole into the navigation mesh while it is enabled and carving. The
// hole is the shape grown by the mesh's agent radius and reaching an agent's height below it; it closes again
// when the obstacle is disabled, stops carving or is destroyed, and follows it when it moves or turns. Changes
// are carved in the frames that follow, a few tiles at a time (NavMesh::UpdateObstaclesNow does them at once).
// An obstacle enabled before the mesh is built is carved as the mesh is built.
#pragma once

#include <cstdint>

#include "engine/math/Rotation.h"
#include "engine/scene/Component.h"

namespace engine {

enum class NavObstacleShape { Box, Cylinder };

namespace navdetail {
class ObstacleCarver;
}

class NavMeshObstacle : public Component {
 public:
  NavObstacleShape shape = NavObstacleShape::Box;
  /// In the object's own space, like the sizes, which its scale multiplies.
  Vec3 center{0.0f};
  Vec3 size{1.0f};      ///< the box's edges
  float radius = 0.5f;  ///< the cylinder's
  float height = 2.0f;  ///< the cylinder's, centred on `center`
  bool carve = true;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  /// The carver of the runtime's mesh service; made with the service when `make` is set, else nullptr if none.
  static navdetail::ObstacleCarver* Carver(bool make);
};

}  // namespace engine
