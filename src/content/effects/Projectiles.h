// The templates of projectiles: the arrow that players shoot, whose model the arrow item brings, and the shots of
// mobs (a goblin's thrown spear, a wasp's venom), each with the impact that hurts where it lands.
#pragma once

namespace engine {
class Object;
}

namespace borl::content {

/// A flying arrow: a light body with a thin collider along +z, a short white trail, and a little burst of
/// splinters where it stops. The arrow item's model goes into its child "Model".
void MakeArrow(engine::Object& root);

/// A thrown spear: a light body flying straight, tip first, that bursts into splinters where it strikes.
void MakeThrownSpear(engine::Object& root);
/// A gob of venom flying straight, that splashes green where it lands.
void MakeSpit(engine::Object& root);

}  // namespace borl::content
