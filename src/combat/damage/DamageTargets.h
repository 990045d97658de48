// What the damage volumes ask of what they touch: whether it is this peer's own living player, another
// player's body, a build, or something already handled by this arming.
#pragma once

#include <vector>

#include "engine/scene/Ref.h"

namespace engine {
class Collider;
class Object;
}  // namespace engine

namespace borl::damage_targets {

inline constexpr const char* kPlayerLayer = "Player";
inline constexpr const char* kLocalTag = "Local";
inline constexpr const char* kBuildTag = "Build";

/// The collider or its root lies on the layer of players' bodies.
bool OnPlayerLayer(engine::Collider& other);
/// The root is this peer's own body.
bool IsLocalPlayer(const engine::Object& root);
/// This peer's player exists in the match and is not dead.
bool LocalPlayerAlive();
/// This peer's player's body in the match, or nullptr.
engine::Object* LocalPlayerBody();
/// The collider, or the object it belongs to, is a build.
bool IsBuild(engine::Collider& other);
bool Contains(const std::vector<engine::Ref<engine::Object>>& handled, const engine::Object& o);

}  // namespace borl::damage_targets
