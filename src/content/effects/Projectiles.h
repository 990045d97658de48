// The templates of the projectiles that players shoot: the arrow, whose model the arrow item brings.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// A flying arrow: a light body with a thin collider along +z, a short white trail, and a little burst of
/// splinters where it stops. The arrow item's model goes into its child "Model".
void MakeArrow(engine::Object& root);

}  // namespace borl::content
