// The record of one player in a match, the local one included: its id (the lobby slot, the key in
// GameManager::players), account, name, colour and the flags the match counts by. It sits on the player's
// object: the local body, or another player's avatar, which it passes the relayed state on to.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Collider;
namespace ui {
class WorldLabel;
}
}  // namespace engine

namespace borl {

class HitableActor;
class OnlinePlayer;

class PlayerManager : public engine::Component {
 public:
  /// The hp that DamagePlayer measures another player's bar against.
  static constexpr float kFullHp = 100;

  int32_t id = -1;
  int64_t AccountId = 0;
  std::string username;
  glm::vec4 color{1};
  bool dead = false;
  int deaths = 0;
  bool disconnected = false;
  int32_t graveId = -1;
  /// Another player's avatar; none on the local record.
  engine::Ref<OnlinePlayer> onlinePlayer;
  /// The name over the avatar, when it has one.
  engine::Ref<engine::ui::WorldLabel> nameText;
  engine::Ref<HitableActor> hitable;
  engine::Ref<engine::Collider> collider;

  /// Where another player's avatar eases towards; nothing on the local record.
  void SetDesiredPosition(glm::vec3 position);
  /// The yaw and pitch, in degrees, that another player's avatar turns towards; nothing on the local record.
  void SetDesiredRotation(float orientationY, float orientationX);
  /// The share of hit points (0 to 1) that another player's hp bar shows; nothing on the local record.
  void SetHpRatio(float hpRatio);
  /// Shows item `itemId` (-1: none) on armour slot `armorSlot` of another player's avatar.
  void SetArmor(int32_t armorSlot, int32_t itemId);
  engine::Collider* GetCollider() const { return collider.TryGet(); }
  /// Takes the player's grave out of the world, when there is one; called when the player is revived.
  void RemoveGrave();
  /// The avatar's hp share, when this record has an avatar.
  void SetDesiredHpRatio(float ratio) { SetHpRatio(ratio); }
  /// Brings the player to `hpLeft`: the local player through its damage road (protection honoured), another
  /// player's avatar by its bar (hpLeft of 100).
  void DamagePlayer(int hpLeft);

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace borl
