// The record of one player in a match, the local one included: its id (the lobby slot, the key in
// GameManager::players), account, name, colour and the flags the match counts by. It sits on the player's
// object: the local body, or another player's avatar.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
}

namespace borl {

class PlayerManager : public engine::Component {
 public:
  int32_t id = -1;
  int64_t AccountId = 0;
  std::string username;
  glm::vec4 color{1};
  bool dead = false;
  int deaths = 0;
  bool disconnected = false;
  int32_t graveId = -1;
  engine::Ref<engine::Collider> collider;

  /// Where another player's avatar eases towards; nothing on the local record.
  void SetDesiredPosition(glm::vec3 position);
  void SetDesiredRotation(float orientationY, float orientationX);
  void SetHpRatio(float hpRatio);
  engine::Collider* GetCollider() const { return collider.TryGet(); }

 protected:
  void OnCreate() override;
};

}  // namespace borl
