#include "player/PlayerManager.h"

#include "engine/physics/Collider.h"

namespace borl {

void PlayerManager::OnCreate() {
  collider = GetObject().GetInChildren<engine::Collider>(true);
}

void PlayerManager::SetDesiredPosition(glm::vec3) {
  // TODO(OnlinePlayer): another player's avatar eases towards the position.
}

void PlayerManager::SetDesiredRotation(float, float) {
  // TODO(OnlinePlayer): another player's avatar turns towards the yaw and pitch.
}

void PlayerManager::SetHpRatio(float) {
  // TODO(OnlinePlayer): another player's hp bar.
}

}  // namespace borl
